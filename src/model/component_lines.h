// The components of the decomposition, one per line of the component section, each kept
// as the tableau columns of its attributes, each column once, in the order first written, so
// that a row costs 4 bytes a distinct attribute however often a line repeats a name. Rows are
// numbered from 0 in file order; a line that names no attribute is still a row.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/attribute_registry.h"
#include "model/large_block_allocator.h"

namespace lossless {

class ComponentList {
 public:
  void addRow(std::span<const int32_t> columns);
  // The same a column at a time: the columns added since the last row make the next one.
  void addColumn(int32_t column);
  void endRow();
  // The columns to add next come from a line of these bytes; see
  // AttributeRegistry::expectNamesFrom.
  void expectColumnsFrom(std::string_view line) { expectedBytes_ = line.size(); }

  int64_t rowCount() const { return static_cast<int64_t>(rowEnds_.size()); }
  std::span<const int32_t> row(int64_t index) const;

 private:
  std::vector<int32_t, LargeBlockAllocator<int32_t>> columns_;
  std::vector<size_t> rowEnds_;
  std::vector<uint64_t> inRow_;  // the columns of the row being added, a bit each
  size_t expectedBytes_ = 0;     // of the line the columns come from
};

// Registers the attributes of one component line and appends its row.
void addComponentLine(std::string_view line, AttributeRegistry& registry,
                      ComponentList& components);

}  // namespace lossless

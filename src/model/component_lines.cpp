#include "model/component_lines.h"

#include <algorithm>

#include "model/token_splitter.h"

namespace lossless {

void ComponentList::addRow(std::span<const int32_t> columns) {
  for (int32_t column : columns) addColumn(column);
  endRow();
}

void ComponentList::addColumn(int32_t column) {
  auto word = static_cast<size_t>(column) / 64;
  uint64_t bit = uint64_t{1} << (column % 64);
  if (word >= inRow_.size()) inRow_.resize(word + 1, 0);
  if ((inRow_[word] & bit) != 0) return;
  inRow_[word] |= bit;
  if (columns_.size() == columns_.capacity()) {
    columns_.reserve(grownCapacity(columns_.size(), expectedBytes_ / 2 + 1, sizeof(int32_t)));
  }
  columns_.push_back(column);
}

// Every bit set belongs to the row just ended, so whole words are cleared.
void ComponentList::endRow() {
  size_t begin = rowEnds_.empty() ? 0 : rowEnds_.back();
  for (size_t i = begin; i < columns_.size(); ++i) inRow_[static_cast<size_t>(columns_[i]) / 64] = 0;
  rowEnds_.push_back(columns_.size());
}

std::span<const int32_t> ComponentList::row(int64_t index) const {
  size_t begin = index == 0 ? 0 : rowEnds_[index - 1];
  return std::span<const int32_t>(columns_).subspan(begin, rowEnds_[index] - begin);
}

// A name written again right after itself adds nothing to the row, and is passed over before
// it is looked up.
void addComponentLine(std::string_view line, AttributeRegistry& registry,
                      ComponentList& components) {
  registry.expectNamesFrom(line);
  components.expectColumnsFrom(line);
  auto forEachName = [&](auto take) {
    std::string_view last;
    forEachToken(line, ',', [&](std::string_view name) {
      if (name != last) take(name);
      last = name;
    });
  };
  registry.addEach(forEachName,
                   [&](std::string_view, int32_t column) { components.addColumn(column); });
  components.endRow();
}

}  // namespace lossless

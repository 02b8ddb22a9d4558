#include "model/component_lines.h"

#include "model/token_splitter.h"

namespace lossless {

void ComponentList::addRow(std::span<const int32_t> columns) {
  columns_.insert(columns_.end(), columns.begin(), columns.end());
  endRow();
}

std::span<const int32_t> ComponentList::row(int64_t index) const {
  size_t begin = index == 0 ? 0 : rowEnds_[index - 1];
  return std::span<const int32_t>(columns_).subspan(begin, rowEnds_[index] - begin);
}

void addComponentLine(std::string_view line, AttributeRegistry& registry,
                      ComponentList& components) {
  forEachToken(line, ',',
               [&](std::string_view name) { components.addColumn(registry.addAttribute(name)); });
  components.endRow();
}

}  // namespace lossless

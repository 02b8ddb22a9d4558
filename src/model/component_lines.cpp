#include "model/component_lines.h"

#include "model/token_splitter.h"

namespace lossless {

void ComponentList::addRow(std::span<const int32_t> columns) {
  columns_.insert(columns_.end(), columns.begin(), columns.end());
  rowEnds_.push_back(columns_.size());
}

std::span<const int32_t> ComponentList::row(int64_t index) const {
  size_t begin = index == 0 ? 0 : rowEnds_[index - 1];
  return std::span<const int32_t>(columns_).subspan(begin, rowEnds_[index] - begin);
}

void addComponentLine(std::string_view line, AttributeRegistry& registry,
                      ComponentList& components) {
  std::vector<std::string_view> names;
  splitTokens(line, names, ",");
  std::vector<int32_t> columns;
  columns.reserve(names.size());
  for (std::string_view name : names) columns.push_back(registry.addAttribute(name));
  components.addRow(columns);
}

}  // namespace lossless

// The components as the checks walk them: each one's columns sorted, and per column the use list
// of the components that hold it, so that whatever a new column of a growing set can change is
// found without scanning every component. Both are laid out flat; they cost O(k n) to build and
// 8 bytes a cell.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/component_lines.h"

namespace lossless {

class ComponentIndex {
 public:
  ComponentIndex(const ComponentList& components, int32_t attributeCount);

  int64_t componentCount() const { return static_cast<int64_t>(componentBegin_.size()) - 1; }
  // The component's columns, in increasing order.
  std::span<const int32_t> columns(int64_t component) const {
    return std::span<const int32_t>(columns_).subspan(
        componentBegin_[static_cast<size_t>(component)],
        componentBegin_[static_cast<size_t>(component) + 1] -
            componentBegin_[static_cast<size_t>(component)]);
  }
  // The components that hold the column, in increasing order.
  std::span<const int32_t> holders(int32_t column) const {
    return std::span<const int32_t>(holders_).subspan(
        holderBegin_[static_cast<size_t>(column)],
        holderBegin_[static_cast<size_t>(column) + 1] - holderBegin_[static_cast<size_t>(column)]);
  }
  bool holds(int64_t component, int32_t column) const;

 private:
  std::vector<size_t> componentBegin_;
  std::vector<int32_t> columns_;
  std::vector<size_t> holderBegin_;
  std::vector<int32_t> holders_;  // fewer components than cells, which stay below 2^31
};

}  // namespace lossless

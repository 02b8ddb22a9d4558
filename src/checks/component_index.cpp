/*
 * Builds the index in two passes: each component's columns are copied and sorted into one flat
 * array with start offsets, then a counting sort fills the per-column holder lists, which come out
 * in increasing component order because components are visited in order.
 */
#include "checks/component_index.h"

#include <algorithm>

namespace lossless {

ComponentIndex::ComponentIndex(const ComponentList& components, int32_t attributeCount)
    : holderBegin_(static_cast<size_t>(attributeCount) + 1, 0) {
  const int64_t count = components.rowCount();
  componentBegin_.reserve(static_cast<size_t>(count) + 1);
  componentBegin_.push_back(0);
  for (int64_t i = 0; i < count; ++i) {
    std::span<const int32_t> row = components.row(i);
    columns_.insert(columns_.end(), row.begin(), row.end());
    std::sort(columns_.end() - static_cast<ptrdiff_t>(row.size()), columns_.end());
    componentBegin_.push_back(columns_.size());
    // Counts go one slot ahead, at column + 1, so the prefix sum below turns each slot into the
    // start of that column's list.
    for (int32_t column : row) ++holderBegin_[static_cast<size_t>(column) + 1];
  }
  for (size_t c = 1; c < holderBegin_.size(); ++c) holderBegin_[c] += holderBegin_[c - 1];
  holders_.resize(holderBegin_.back());
  std::vector<size_t> next(holderBegin_.begin(), holderBegin_.end() - 1);
  for (int64_t i = 0; i < count; ++i) {
    for (int32_t column : columns(i)) {
      holders_[next[static_cast<size_t>(column)]++] = static_cast<int32_t>(i);
    }
  }
}

bool ComponentIndex::holds(int64_t component, int32_t column) const {
  std::span<const int32_t> row = columns(component);
  return std::binary_search(row.begin(), row.end(), column);
}

}  // namespace lossless

#include "chase/left_sides.h"

namespace lossless {

LeftSides::LeftSides(const DependencyList& list, int32_t columnCount) : list_(list) {
  groupRuns();
  indexColumns(columnCount);
}

void LeftSides::groupRuns() {
  const auto& dependencies = list_.dependencies;
  auto startsSide = [&](uint32_t k) {
    return k == 0 || dependencies[k].leftBegin != dependencies[k - 1].leftBegin ||
           dependencies[k].leftEnd != dependencies[k - 1].leftEnd;
  };
  size_t sides = 0;
  for (uint32_t k = 0; k < dependencies.size(); ++k) sides += startsSide(k);
  starts_.reserve(sides + 1);
  for (uint32_t k = 0; k < dependencies.size(); ++k) {
    if (startsSide(k)) starts_.push_back({dependencies[k].leftBegin, k});
  }
  uint32_t columnsEnd = dependencies.empty() ? 0 : dependencies.back().leftEnd;
  starts_.push_back({columnsEnd, static_cast<uint32_t>(dependencies.size())});
}

std::span<const int32_t> LeftSides::columns(uint32_t side) const {
  return std::span<const int32_t>(list_.leftColumns)
      .subspan(starts_[side].column, starts_[side + 1].column - starts_[side].column);
}

std::span<const uint32_t> LeftSides::sidesHolding(int32_t column) const {
  return std::span<const uint32_t>(holding_).subspan(
      holdingStart_[column], holdingStart_[column + 1] - holdingStart_[column]);
}

void LeftSides::indexColumns(int32_t columnCount) {
  holdingStart_.assign(static_cast<size_t>(columnCount) + 1, 0);
  forEachColumnOnce(columnCount, [&](int32_t column, uint32_t) { ++holdingStart_[column + 1]; });
  for (size_t column = 1; column < holdingStart_.size(); ++column) {
    holdingStart_[column] += holdingStart_[column - 1];
  }
  holding_.resize(holdingStart_.back());
  std::vector<uint32_t> filled(holdingStart_.begin(), holdingStart_.end() - 1);
  forEachColumnOnce(columnCount,
                    [&](int32_t column, uint32_t side) { holding_[filled[column]++] = side; });
}

template <class Visit>
void LeftSides::forEachColumnOnce(int32_t columnCount, Visit visit) const {
  std::vector<uint32_t> lastSide(static_cast<size_t>(columnCount), UINT32_MAX);
  for (uint32_t side = 0; side < count(); ++side) {
    for (int32_t column : columns(side)) {
      if (lastSide[column] == side) continue;
      lastSide[column] = side;
      visit(column, side);
    }
  }
}

}  // namespace lossless

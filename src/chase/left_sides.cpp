#include "chase/left_sides.h"

namespace lossless {

LeftSides::LeftSides(const DependencyList& list) : list_(list) {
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

}  // namespace lossless

#include "chase/left_sides.h"

namespace lossless {

uint32_t LeftSides::endDependency(uint32_t side) const {
  const auto& dependencies = list_.dependencies;
  uint32_t end = side + 1;
  while (end < dependencies.size() && dependencies[end].leftBegin == dependencies[side].leftBegin &&
         dependencies[end].leftEnd == dependencies[side].leftEnd) {
    ++end;
  }
  return end;
}

}  // namespace lossless

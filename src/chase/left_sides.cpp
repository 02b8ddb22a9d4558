#include "chase/left_sides.h"

namespace lossless {

uint32_t LeftSides::endOfRun(uint32_t from, uint32_t side) const {
  uint32_t end = from;
  while (end < list_.dependencies.size() && sameLeftSide(side, end)) ++end;
  return end;
}

}  // namespace lossless

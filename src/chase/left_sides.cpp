#include "chase/left_sides.h"

namespace lossless {

uint32_t LeftSides::endOfRun(uint32_t from, uint32_t side) const {
  uint32_t end = from;
  while (end < list_.dependencies.size() && sameLeftSide(side, end)) ++end;
  return end;
}

uint32_t LeftSides::previous(uint32_t side) const {
  uint32_t start = side - 1;
  while (start > 0 && sameLeftSide(start - 1, start)) --start;
  return start;
}

}  // namespace lossless

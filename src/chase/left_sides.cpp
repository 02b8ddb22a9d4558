#include "chase/left_sides.h"

namespace lossless {

std::vector<uint32_t> LeftSides::placesByColumn(int32_t columnCount) const {
  std::vector<uint32_t> starts(static_cast<size_t>(columnCount) + 1, 0);
  for (uint32_t side = first(); side < nameBound(); side = next(side)) {
    for (int32_t column : columns(side)) ++starts[column + 1];
  }
  for (size_t column = 1; column < starts.size(); ++column) starts[column] += starts[column - 1];
  return starts;
}

}  // namespace lossless

// The chase of a tableau of 64 rows or fewer for its verdict alone, on labels rather than
// symbols: a byte a cell names the cell's class in its column, by the class's first row, or
// as the distinguished class. Columns lie one after another, so a side is applied by a pass
// over its columns' few bytes, and no tableau of symbols is laid out. A side is applied again
// each time one of its left columns changes, which a column does at most rows - 1 times.
#pragma once

#include <cstdint>

#include "chase/column_bits.h"
#include "chase/left_sides.h"

namespace lossless {

// Whether the label chase costs less than the tableau engine's: true for 64 rows or fewer
// unless sides hold the columns so many times over that applying each again on every change
// of a column could outgrow the tableau engine's layout and index, a cell and a left-side
// column each.
bool labelChasePays(const LeftSides& sides, int64_t rowCount, int32_t columnCount);

// True when the chase of the tableau of `rowCount` rows, at most 64, whose 0s are `zeros` and
// whose other cells are all distinct, ends with some row holding 0 throughout.
bool chaseLabelsToVerdict(const LeftSides& sides, int64_t rowCount, const ColumnBits& zeros);

}  // namespace lossless

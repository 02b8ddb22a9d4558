// The chase of a tableau of 64 rows or fewer for its verdict alone, without a tableau of
// symbols. A column is held as the set of rows in its 0 class, every other cell a class of its
// own, until another class of two rows or more forms there; from then on a byte a cell names
// the cell's class, by the class's first row or as the 0 class, the column's bytes together.
// A side is applied again each time one of its left columns changes, which a column does at
// most rows - 1 times.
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
bool chaseLabelsToVerdict(const LeftSides& sides, int64_t rowCount, ColumnBits zeros);

}  // namespace lossless

// A bound on where the chase can ever put two rows' cells in one class, drawn on bits before it.
// Two rows come to share a column's class only when a side over it finds them agreeing
// throughout its left side, each of them then sharing every left column's class with another
// row; so the rows that may share every left column bound the rows a side can join. At the
// start only a column's rows of 0 share, where there are two of them or more. Cost: a side is
// applied once, then once more for each change of a left column, at most k a column, each
// application O(|side| k/64) words.
#pragma once

#include <cstdint>

#include "chase/column_bits.h"
#include "chase/left_sides.h"

namespace lossless {

// For a tableau of `rowCount` rows holding the 0s `zeros` and otherwise symbols of their own:
// the rows of each column whose cell the chase may ever class with another row's.
ColumnBits sharedRows(const LeftSides& sides, int64_t rowCount, const ColumnBits& zeros);

}  // namespace lossless

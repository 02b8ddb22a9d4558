// The chase's merges into the distinguished class that need no other class, made on sets of
// bits before the chase looks at a single cell. Rows holding 0 throughout a left side agree
// there, so where one of them holds 0 in a right column, all of them come to: a side adds the
// rows in every left column's set of 0s to each right column's set that holds one of them,
// 64 rows a word. Every 0 added is one the chase adds, so its verdict and fixpoint stay.
// Cost: a side is applied once, then once more for each change of a left column or of a right
// column it could not add to (SideWorklist), O(|side| k/64) words each; a column changes at most
// k times, so the closure costs O(k/64 (||F|| + k ||F||)) and adds each 0 once, a word of rows
// counted for its rows in O(log n).
#pragma once

#include <cstdint>

#include "chase/column_bits.h"
#include "chase/left_sides.h"
#include "model/dependency_lines.h"

namespace lossless {

// Adds to `zeros`, the rows holding 0 in each column of a tableau of `rowCount` rows, the 0s
// that rows holding 0 throughout a left side force, on a worklist of sides (SideWorklist) run
// to its end, or until some row holds 0 in every column: true then.
bool closeZeros(const LeftSides& sides, int64_t rowCount, ColumnBits& zeros);

}  // namespace lossless

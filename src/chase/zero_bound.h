// A bound on the 0s the chase can ever reach, drawn before it, that can prove a decomposition
// lossy without a tableau. The chase changes only columns that some dependency has on its
// right; in any other column the symbols stay as numbered, so two rows agree there only where
// both hold 0. Letting rows agree in every column that changes, a side can carry a column's 0
// only among the rows holding 0 throughout its unchanging left columns, a set fixed from the
// start: each column's bound closes over those sets on its own, and holds every 0 the chase adds.
// Cost: a side's agreeing rows, O(|side| k/64) words, are drawn once, then once more for each
// change of a right column it did not meet (at most k changes a column), repeated lines never;
// each 0 of a bound added once.
#pragma once

#include <cstdint>

#include "chase/column_bits.h"
#include "chase/left_sides.h"

namespace lossless {

// For a tableau of `rowCount` rows holding the 0s `zeros` and otherwise symbols of their own:
// the rows of each column that the chase may ever give 0, a superset of the 0s at its fixpoint.
// With `shared` (sharedRows of the same tableau), two rows agree in a changing column only
// where both are in its set, a tighter bound.
ColumnBits zeroBound(const LeftSides& sides, int64_t rowCount, const ColumnBits& zeros,
                     const ColumnBits* shared = nullptr);

// False when no row lies within the bound in every column: the decomposition is lossy, whatever
// the chase would do. True when some row does.
bool someRowMayTurnDistinguished(const LeftSides& sides, int64_t rowCount, const ColumnBits& zeros,
                                 const ColumnBits* shared = nullptr);

}  // namespace lossless

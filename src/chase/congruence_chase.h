// The chase as congruence closure, the tool's engine for tableaux of any size. The symbols of a
// column are classes, rings of rows merged smaller into larger, so a cell is relabelled O(log k)
// times. A left side sleeps until each of its columns has a class of two rows (see SideWatch);
// once awake, only rows whose cells were relabelled are looked up again, in a hash index of
// their left-side classes, and rows meeting there queue the merges of their right sides. A side
// of one column needs no index: its rows meet by class. Rows holding 0 throughout a side meet as
// a set of bits, and a side whose columns hold one class each merges its right sides whole.
// Cost: O(k n log k) relabels, each re-signing the row under the awake sides holding the column
// in O(side length), or O(1) under a side of 4k columns or more, which keeps each row's count
// of classes of one and its signature's hash (LongSideRows); memory, beside the tableau's 4 B a
// cell, 3 bits a cell, 8 B a row of each class of two rows or more and 8 B a row of each such
// long side. Work follows the merges, not passes over the dependencies.
#pragma once

#include "chase/tableau.h"
#include "model/dependency_lines.h"

namespace lossless {

// Leaves every cell holding the smallest symbol of its class, or stops at the first row that
// holds 0 throughout. With `longSideSumBits` below 32, the sums of long sides are cut to that
// many bits, so that rows of other classes share a sum far more often than by chance: the
// result is the same, the rows being told apart cell by cell.
void runCongruenceChase(Tableau& tableau, const DependencyList& dependencies,
                        int longSideSumBits = 32);

// The same chase for its verdict alone: true when some row ends up holding 0 throughout. The
// cells are left as the chase keeps them, not to be read: merged cells hold some symbol of
// their class.
bool chaseToVerdict(Tableau& tableau, const DependencyList& dependencies);

// The same on a tableau just laid out by tableauWithZeros from `zeros`, which the chase takes
// over as its own record of the 0s rather than read the cells again.
bool chaseToVerdict(Tableau& tableau, const DependencyList& dependencies, ZeroCells zeros);

}  // namespace lossless

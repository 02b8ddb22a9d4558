// The chase as congruence closure, for tableaux with many rows. Symbols are classes per
// column, merged smaller into larger, so a cell is relabelled O(log rows) times; only the rows
// whose cells were relabelled are signed anew under the left sides that hold the column, and
// rows meeting under one signature queue the merges of their right sides. Work is driven by
// that queue, not by passes: O(rows x columns + rows x total left-side size x log rows).
#pragma once

#include "chase/tableau.h"
#include "model/dependency_lines.h"

namespace lossless {

// Leaves every cell holding the smallest symbol of its class.
void runCongruenceChase(Tableau& tableau, const DependencyList& dependencies);

}  // namespace lossless

// The chase pass by pass: every dependency applied in list order, over and over, until some
// row is all distinguished or a whole pass changes nothing. Each application groups the rows
// by sorting, so it costs O(rows log rows); the number of passes is not bounded by the number
// of dependencies. Kept as the yardstick for the incremental engine.
#pragma once

#include "chase/tableau.h"
#include "model/dependency_lines.h"
#include "model/model.h"

namespace lossless {

void runPassChase(Tableau& tableau, const DependencyList& dependencies);

// One application of one dependency to the whole tableau; true when a cell changed.
bool applyDependency(Tableau& tableau, const DependencyList& dependencies,
                     const Dependency& dependency);

// The whole test on a model read to its end, chased pass by pass.
bool testLosslessByPasses(const Model& model);

}  // namespace lossless

// The chase: wherever rows agree on a dependency's left side, the symbols they hold under its
// right side are equated, and every cell of that column takes the smallest symbol of its
// group, so the distinguished 0 wins. Runs to a fixpoint: it stops when some row is all
// distinguished or when a whole pass over the dependencies changes nothing.
#pragma once

#include "chase/tableau.h"
#include "model/dependency_lines.h"
#include "model/model.h"

namespace lossless {

void runChase(Tableau& tableau, const DependencyList& dependencies);

// One application of one dependency to the whole tableau; true when a cell changed.
bool applyDependency(Tableau& tableau, const DependencyList& dependencies,
                     const Dependency& dependency);

// The whole test on a model read to its end: lay out, number, chase, look for a
// distinguished row. True when the decomposition is lossless.
bool testLossless(const Model& model);

}  // namespace lossless

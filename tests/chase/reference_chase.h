// The chase done the slow, obvious way: row keys compared pair by pair, an ordered set of
// symbols per row, and the whole right-side column rewritten for each member. It is the
// yardstick that the fast engines are tested against, never the shipped tool's path.
#pragma once

#include "chase/tableau.h"
#include "model/dependency_lines.h"

namespace lossless {

// One application of the dependency numbered `dependency`; true when a cell changed.
bool applyDependencyStepByStep(Tableau& tableau, const DependencyList& dependencies,
                               int64_t dependency);

// Passes, each testing for an all-distinguished row and then applying every dependency in
// order, until the test succeeds or a pass changes nothing.
void runReferenceChase(Tableau& tableau, const DependencyList& dependencies);

}  // namespace lossless

// The chase by applications, for tableaux with few rows. Every dependency is applied once in
// list order; after that a dependency is applied again only when a column of its left side
// has changed since, so a chain listed backwards costs one application a link, not a pass.
// With few rows an application is a handful of comparisons, cheaper than signing rows anew.
#pragma once

#include "chase/tableau.h"
#include "model/dependency_lines.h"

namespace lossless {

void runWorklistChase(Tableau& tableau, const DependencyList& dependencies);

}  // namespace lossless

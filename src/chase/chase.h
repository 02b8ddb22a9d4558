// The chase: wherever rows agree on a dependency's left side, the symbols they hold under its
// right side are equated, and every cell holding an equated symbol takes the smallest of them,
// so the distinguished 0 wins. It runs until some row is all distinguished or no dependency
// can change the tableau any more, so the verdict does not depend on the dependencies' order.
#pragma once

#include "chase/tableau.h"
#include "model/dependency_lines.h"
#include "model/model.h"

namespace lossless {

void runChase(Tableau& tableau, const DependencyList& dependencies);

// The whole test on a model read to its end: lay out, number, chase, look for a
// distinguished row. True when the decomposition is lossless.
bool testLossless(const Model& model);

// The tool's way to the same verdict: on labels where that pays (labelChasePays), from the
// components' 0s. Otherwise an input where no row lies within the bound on its 0s in every
// column (zeroBound) is lossy at once; the 0s that rows of 0s force are found on bits
// (closeZeros); and only if no row holds 0 throughout then, and the bound on 0s drawn with the
// rows that may share a class (sharedRows) leaves some row able to end all 0, is the tableau
// laid out and chased. `chased`, when given, receives that tableau as the chase leaves it (its
// 0s are the fixpoint's where lossy): both bounds and the label chase are then passed over, and
// it is left alone when the bits decide.
bool decideLossless(const Model& model, Tableau* chased);

// The same test with another engine in place of runChase.
using ChaseEngine = void (*)(Tableau&, const DependencyList&);
bool testLosslessWith(const Model& model, ChaseEngine chase);

}  // namespace lossless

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

// The tool's way to the same verdict, a pipeline of stages from the cheapest (see chase.cpp
// and README.md): a bound on 0s that may prove the tableau lossy, the 0s that rows of 0s force
// found on bits, the bound again drawn tighter, and only then the tableau laid out and chased.
// `chased`, when given, receives that tableau as the chase leaves it (its 0s are the
// fixpoint's where lossy): the bounds are then passed over, and it is left alone when the bits
// decide. Cost: O(k n) to lay out and chase the tableau, besides the stages on bits.
bool decideLossless(const Model& model, Tableau* chased);
// The same on the parts of a model, for a caller that tries other components against the same
// dependencies without copying them.
bool decideLossless(const ComponentList& components, int32_t attributeCount,
                    const DependencyList& dependencies, Tableau* chased);

// The same test with another engine in place of runChase.
using ChaseEngine = void (*)(Tableau&, const DependencyList&);
bool testLosslessWith(const Model& model, ChaseEngine chase);

}  // namespace lossless

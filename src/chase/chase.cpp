#include "chase/chase.h"

#include "chase/congruence_chase.h"

namespace lossless {

void runChase(Tableau& tableau, const DependencyList& dependencies) {
  runCongruenceChase(tableau, dependencies);
}

// The symbols left in the cells do not matter here, so they are not rewritten.
bool testLossless(const Model& model) {
  Tableau tableau = numberedTableau(model);
  return chaseToVerdict(tableau, model.dependencies);
}

bool testLosslessWith(const Model& model, ChaseEngine chase) {
  Tableau tableau = numberedTableau(model);
  chase(tableau, model.dependencies);
  return hasDistinguishedRow(tableau);
}

}  // namespace lossless

#include "chase/chase.h"

#include "chase/congruence_chase.h"

namespace lossless {

void runChase(Tableau& tableau, const DependencyList& dependencies) {
  runCongruenceChase(tableau, dependencies);
}

bool testLossless(const Model& model) { return testLosslessWith(model, runChase); }

bool testLosslessWith(const Model& model, ChaseEngine chase) {
  Tableau tableau = numberedTableau(model);
  chase(tableau, model.dependencies);
  return hasDistinguishedRow(tableau);
}

}  // namespace lossless

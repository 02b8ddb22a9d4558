#include "chase/chase.h"

#include "chase/congruence_chase.h"
#include "chase/worklist_chase.h"

namespace lossless {
namespace {

// Up to this many rows an application is cheaper than signing rows anew (see bench/).
constexpr int64_t kFewRows = 64;

}  // namespace

void runChase(Tableau& tableau, const DependencyList& dependencies) {
  if (tableau.rowCount <= kFewRows) {
    runWorklistChase(tableau, dependencies);
  } else {
    runCongruenceChase(tableau, dependencies);
  }
}

bool testLossless(const Model& model) { return testLosslessWith(model, runChase); }

bool testLosslessWith(const Model& model, ChaseEngine chase) {
  Tableau tableau = layOutTableau(model.components, model.attributeCount());
  numberSymbols(tableau);
  chase(tableau, model.dependencies);
  return hasDistinguishedRow(tableau);
}

}  // namespace lossless

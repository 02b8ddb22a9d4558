#include "chase/chase.h"

#include "chase/pass_chase.h"

namespace lossless {

void runChase(Tableau& tableau, const DependencyList& dependencies) {
  runPassChase(tableau, dependencies);
}

bool testLossless(const Model& model) {
  Tableau tableau = layOutTableau(model.components, model.attributeCount());
  numberSymbols(tableau);
  runChase(tableau, model.dependencies);
  return hasDistinguishedRow(tableau);
}

}  // namespace lossless

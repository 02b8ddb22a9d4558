#include "chase/pass_chase.h"

#include "chase/chase.h"
#include "chase/row_grouping.h"

namespace lossless {

bool applyDependency(Tableau& tableau, const DependencyList& dependencies,
                     const Dependency& dependency) {
  RowGrouping grouping(tableau);
  return grouping.apply(dependencies.leftSide(dependency), dependency.rightColumn);
}

void runPassChase(Tableau& tableau, const DependencyList& dependencies) {
  RowGrouping grouping(tableau);
  if (grouping.foundDistinguishedRow()) return;
  for (bool changed = true; changed;) {
    changed = false;
    for (const Dependency& dependency : dependencies.dependencies) {
      changed |= grouping.apply(dependencies.leftSide(dependency), dependency.rightColumn);
      if (grouping.foundDistinguishedRow()) return;
    }
  }
}

bool testLosslessByPasses(const Model& model) { return testLosslessWith(model, runPassChase); }

}  // namespace lossless

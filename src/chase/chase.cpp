#include "chase/chase.h"

#include <optional>
#include <utility>

#include "chase/congruence_chase.h"
#include "chase/shared_rows.h"
#include "chase/zero_bound.h"
#include "chase/zero_closure.h"

namespace lossless {

void runChase(Tableau& tableau, const DependencyList& dependencies) {
  runCongruenceChase(tableau, dependencies);
}

bool testLossless(const Model& model) { return decideLossless(model, nullptr); }

namespace {

// The tighter bound on 0s, drawn once the closure has left the verdict open and a tableau would
// be laid out: the label chase costs about as much as drawing it.
bool mayTurnWithinSharedRows(const Model& model, const LeftSides& sides, const ColumnBits& zeros) {
  ColumnBits shared = sharedRows(sides, model.rowCount(), zeros);
  return someRowMayTurnDistinguished(model.dependencies, model.rowCount(), zeros, &shared);
}

}  // namespace

// The symbols left in the cells do not matter here, so they are not rewritten; nor is the
// tableau laid out at all when the bits decide.
bool decideLossless(const Model& model, Tableau* chased) {
  ZeroCells zeros{zeroCellsOf(model.components, model.attributeCount()), {}};
  LeftSides sides(model.dependencies);
  if (chased == nullptr &&
      !someRowMayTurnDistinguished(model.dependencies, model.rowCount(), zeros.columns)) {
    return false;
  }
  if (closeZeros(sides, model.rowCount(), zeros.columns)) return true;
  if (chased == nullptr && !mayTurnWithinSharedRows(model, sides, zeros.columns)) return false;
  Tableau tableau = tableauWithZeros(zeros, model.rowCount());
  bool lossless = chaseToVerdict(tableau, model.dependencies, std::move(zeros));
  if (chased != nullptr) *chased = std::move(tableau);
  return lossless;
}

bool testLosslessWith(const Model& model, ChaseEngine chase) {
  Tableau tableau = numberedTableau(model);
  chase(tableau, model.dependencies);
  return hasDistinguishedRow(tableau);
}

}  // namespace lossless

#include "chase/chase.h"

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

bool someRowHoldsEveryColumn(const ComponentList& components, int32_t attributeCount) {
  if (attributeCount == 0) return false;
  for (int64_t row = 0; row < components.rowCount(); ++row) {
    if (components.row(row).size() == static_cast<size_t>(attributeCount)) return true;
  }
  return false;
}

}  // namespace

// The stages in order, each able to settle the verdict (their costs in README.md):
//   1. zeroBound: no row may end all 0, so the decomposition is lossy;
//   2. closeZeros: the 0s that rows of 0s force, on bits; a row of 0s, so lossless;
//   3. zeroBound within sharedRows: as 1, two rows agreeing only where both may share a class;
//   4. CongruenceChase on the tableau laid out from the 0s so far, to its verdict.
// The bounds only ever prove a tableau lossy and the closure adds only 0s the chase adds, so
// the verdict is the chase's; with `chased` the bounds are passed over, so that the tableau
// returned is the chase's fixpoint where lossy. The symbols left in the cells do not matter
// here, so they are not rewritten; nor is the tableau laid out at all when the bits decide.
bool decideLossless(const ComponentList& components, int32_t attributeCount,
                    const DependencyList& dependencies, Tableau* chased, Stage* decidedBy) {
  Stage unread;
  Stage& stage = decidedBy != nullptr ? *decidedBy : unread;
  const int64_t rows = components.rowCount();
  const bool verdictOnly = chased == nullptr;
  // A component of every attribute is a row of 0s before any side is read: the closure's
  // verdict, found before a set of rows is made for each column.
  stage = Stage::kZeroClosure;
  if (verdictOnly && someRowHoldsEveryColumn(components, attributeCount)) return true;
  ZeroCells zeros{zeroCellsOf(components, attributeCount), {}};
  LeftSides sides(dependencies);
  stage = Stage::kZeroBound;
  if (verdictOnly && !someRowMayTurnDistinguished(sides, rows, zeros.columns)) return false;
  stage = Stage::kZeroClosure;
  if (closeZeros(sides, rows, zeros.columns)) return true;
  if (verdictOnly) {
    stage = Stage::kSharedRowsBound;
    ColumnBits shared = sharedRows(sides, rows, zeros.columns);
    if (!someRowMayTurnDistinguished(sides, rows, zeros.columns, &shared)) return false;
  }
  stage = Stage::kEngine;
  Tableau tableau = tableauWithZeros(zeros, rows);
  bool lossless = chaseToVerdict(tableau, dependencies, std::move(zeros));
  if (chased != nullptr) *chased = std::move(tableau);
  return lossless;
}

const char* stageName(Stage stage) {
  switch (stage) {
    case Stage::kZeroBound:
      return "bound";
    case Stage::kZeroClosure:
      return "closure";
    case Stage::kSharedRowsBound:
      return "shared";
    case Stage::kEngine:
      break;
  }
  return "engine";
}

bool decideLossless(const Model& model, Tableau* chased, Stage* decidedBy) {
  return decideLossless(model.components, model.attributeCount(), model.dependencies, chased,
                        decidedBy);
}

bool testLosslessWith(const Model& model, ChaseEngine chase) {
  Tableau tableau = numberedTableau(model);
  chase(tableau, model.dependencies);
  return hasDistinguishedRow(tableau);
}

}  // namespace lossless

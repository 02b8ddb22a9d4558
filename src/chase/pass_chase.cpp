/*
 * Runs the chase in passes over the dependency list. It goes either through RowGrouping, which
 * only reports whether a cell changed, or through applyFunctionalStep, whose merges are handed to
 * a recorder as ChaseSteps. inPasses holds the loop both share, and each caller's lambda maps its
 * result to unchanged, changed or stop. A distinguished row ends the chase at once: RowGrouping
 * reports one itself, while the recording path checks first with firstDistinguishedRow and after
 * each step looks only at rows of equations into 0.
 */
#include "chase/pass_chase.h"

#include <utility>

#include "chase/chase.h"
#include "chase/row_grouping.h"

namespace lossless {
namespace {

enum class Application { kUnchanged, kChanged, kStop };

// Calls `apply(pass, dependency)` in the textbook order until it says stop or a whole pass
// changes nothing; the number of passes begun.
template <typename Apply>
int64_t inPasses(size_t dependencyCount, Apply apply) {
  for (int64_t pass = 1;; ++pass) {
    bool changed = false;
    for (size_t k = 0; k < dependencyCount; ++k) {
      Application application = apply(pass, k);
      // A stop ends the chase mid-pass with that pass counted, so a chase stopped in its first
      // pass reports 1; likewise the final pass that changed nothing is counted.
      if (application == Application::kStop) return pass;
      changed |= application == Application::kChanged;
    }
    if (!changed) return pass;
  }
}

// A row can only have become all distinguished where a cell has just become 0.
int64_t newlyDistinguishedRow(const Tableau& tableau, const ChaseStep& step) {
  int64_t first = -1;
  for (const Equation& equation : step.equations) {
    if (equation.into != 0) continue;
    for (int64_t row : equation.rows) {
      // The smallest such row is kept, whatever order the equations list them in.
      if ((first < 0 || row < first) && isDistinguishedRow(tableau, row)) first = row;
    }
  }
  return first;
}

}  // namespace

void runPassChase(Tableau& tableau, const DependencyList& dependencies) {
  RowGrouping grouping(tableau);
  if (grouping.foundDistinguishedRow()) return;
  inPasses(dependencies.dependencies.size(), [&](int64_t, size_t k) {
    const Dependency& dependency = dependencies.dependencies[k];
    bool changed = grouping.apply(dependencies.leftSide(dependency), dependency.rightColumn);
    if (grouping.foundDistinguishedRow()) return Application::kStop;
    return changed ? Application::kChanged : Application::kUnchanged;
  });
}

RecordedChase recordPassChase(Tableau& tableau, const DependencyList& dependencies,
                              const ChaseRecorder& record) {
  RecordedChase chase;
  chase.distinguishedRow = firstDistinguishedRow(tableau);
  if (chase.distinguishedRow >= 0) return chase;
  chase.passes = inPasses(dependencies.dependencies.size(), [&](int64_t pass, size_t k) {
    const Dependency& dependency = dependencies.dependencies[k];
    FunctionalStep applied =
        applyFunctionalStep(tableau, dependencies.leftSide(dependency), dependency.rightColumn);
    // A step with no merges changed no cell, so it is neither recorded nor counted as a change.
    if (applied.merges.empty()) return Application::kUnchanged;
    ChaseStep step{pass, k, std::move(applied.agreeingRows), std::move(applied.merges)};
    chase.distinguishedRow = newlyDistinguishedRow(tableau, step);
    chase.stoppedByRecorder = !record(step);
    bool stop = chase.stoppedByRecorder || chase.distinguishedRow >= 0;
    return stop ? Application::kStop : Application::kChanged;
  });
  return chase;
}

bool testLosslessByPasses(const Model& model) { return testLosslessWith(model, runPassChase); }

}  // namespace lossless

/*
 * Applies every functional dependency, one per right column of each line, through one RowGrouping
 * in passes until a row is all distinguished, a pass changes nothing, or the recorder refuses a
 * step; runPassChase is the same run with no recorder.
 */
#include "recorded_chase/pass_chase.h"

#include "chase/chase.h"

namespace lossless {

void runPassChase(Tableau& tableau, const DependencyList& dependencies) {
  recordPassChase(tableau, dependencies, nullptr);
}

// Without a recorder no application is written down, so the baseline pays for none.
RecordedChase recordPassChase(Tableau& tableau, const DependencyList& dependencies,
                              const ChaseRecorder& record) {
  RecordedChase chase;
  RowGrouping grouping(tableau);
  chase.distinguishedRow = grouping.distinguishedRow();
  ChaseStep step;
  FunctionalStep* written = record ? &step : nullptr;
  // No pass is begun when a row is all distinguished from the start, so passes stays 0.
  for (bool changed = chase.distinguishedRow < 0; changed;) {
    changed = false;
    ++chase.passes;
    size_t next = 0;  // the number of the dependency, in list order
    for (int64_t line = 0; line < dependencies.lineCount(); ++line) {
      std::span<const int32_t> left = dependencies.lineLeftSide(line);
      for (int32_t right : dependencies.lineRightColumns(line)) {
        size_t dependency = next++;
        // An application that changed nothing is neither recorded nor counted as a change; `step`
        // is written only when recording.
        if (!grouping.apply(left, right, written)) continue;
        changed = true;
        chase.distinguishedRow = grouping.distinguishedRow();
        step.pass = chase.passes;
        step.dependency = dependency;
        chase.stoppedByRecorder = written != nullptr && !record(step);
        // The chase ends mid-pass at the first all-distinguished row.
        if (chase.stoppedByRecorder || chase.distinguishedRow >= 0) return chase;
      }
    }
  }
  return chase;
}

bool testLosslessByPasses(const Model& model) { return testLosslessWith(model, runPassChase); }

}  // namespace lossless

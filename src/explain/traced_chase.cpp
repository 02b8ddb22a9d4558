#include "explain/traced_chase.h"

#include <utility>

#include "chase/chase.h"

namespace lossless {

SteppedChase::SteppedChase(Tableau tableau, const DependencyList& dependencies)
    : tableau_(std::move(tableau)), dependencies_(dependencies) {
  distinguishedRow_ = firstDistinguishedRow(tableau_);
  stopped_ = distinguishedRow_ >= 0;
}

bool walkChase(SteppedChase& chase, size_t limit,
               const std::function<void(const ChaseStep&)>& onStep) {
  if (chase.stopped_) return false;
  size_t listed = 0;
  // The recorder is offered one step past the limit: that tells a chase that is over from
  // one that the limit cut short.
  RecordedChase recorded =
      recordPassChase(chase.tableau_, chase.dependencies_, [&](const ChaseStep& step) {
        if (listed == limit) return false;
        ++listed;
        onStep(step);
        return true;
      });
  chase.stopped_ = true;
  chase.passes_ = recorded.passes;
  chase.distinguishedRow_ = recorded.distinguishedRow;
  if (!recorded.stoppedByRecorder) return false;
  chase.unlisted_ = true;
  if (chase.distinguishedRow_ < 0) {
    runChase(chase.tableau_, chase.dependencies_);
    chase.distinguishedRow_ = firstDistinguishedRow(chase.tableau_);
  }
  return true;
}

}  // namespace lossless

// The chase as a report follows it: the pass-by-pass chase in the tool's order, its changing
// applications handed out as they are made, up to a limit past which the tool's own engine
// ends it unlisted. A report is written as the chase goes and never holds more than the
// tableau and the current step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "recorded_chase/pass_chase.h"
#include "chase/tableau.h"
#include "model/dependency_lines.h"

namespace lossless {

// The chase of one tableau, followed once by walkChase.
class SteppedChase {
 public:
  // Takes a numbered tableau; the dependencies must outlive the chase.
  SteppedChase(Tableau tableau, const DependencyList& dependencies);

  // True once the chase is over: before the walk, when a row is all distinguished at once.
  bool stopped() const { return stopped_; }
  bool listedToTheEnd() const { return !unlisted_; }
  const Tableau& tableau() const { return tableau_; }
  int64_t passes() const { return passes_; }  // 0 when a row was all distinguished at once
  int64_t distinguishedRow() const { return distinguishedRow_; }  // -1 at a fixpoint

 private:
  friend bool walkChase(SteppedChase&, size_t, const std::function<void(const ChaseStep&)>&);

  Tableau tableau_;
  const DependencyList& dependencies_;
  int64_t passes_ = 0;
  bool stopped_ = false;
  bool unlisted_ = false;
  int64_t distinguishedRow_ = -1;
};

// Follows the chase for a report: hands its first `limit` changing applications to `onStep`
// and, when there are more, ends it with the tool's own engine, without steps: the verdict is
// the same, and it is fast whatever the input, where the traced order may take passes without
// number. True when applications were left out.
bool walkChase(SteppedChase& chase, size_t limit,
               const std::function<void(const ChaseStep&)>& onStep);

}  // namespace lossless

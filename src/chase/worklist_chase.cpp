#include "chase/worklist_chase.h"

#include <deque>
#include <vector>

#include "chase/left_sides.h"
#include "chase/row_grouping.h"

namespace lossless {

namespace {

// The sides still to apply: those never applied yet, in list order, and those whose left side
// changed since they were last applied, each held once.
class SideQueue {
 public:
  explicit SideQueue(uint32_t sideCount) : waiting_(sideCount, true), sideCount_(sideCount) {}

  // False when no side is left.
  bool next(uint32_t& side) {
    if (!changed_.empty()) {
      side = changed_.front();
      changed_.pop_front();
    } else if (fresh_ < sideCount_) {
      side = fresh_++;
    } else {
      return false;
    }
    waiting_[side] = false;
    return true;
  }

  void addChanged(uint32_t side) {
    if (!waiting_[side]) changed_.push_back(side);
    waiting_[side] = true;
  }

 private:
  std::deque<uint32_t> changed_;
  std::vector<bool> waiting_;  // queued, or never applied yet
  uint32_t fresh_ = 0;
  uint32_t sideCount_;
};

}  // namespace

void runWorklistChase(Tableau& tableau, const DependencyList& dependencies) {
  RowGrouping grouping(tableau);
  if (grouping.foundDistinguishedRow()) return;
  LeftSides sides(dependencies, tableau.attributeCount);
  SideQueue queue(sides.count());
  for (uint32_t side; queue.next(side);) {
    for (uint32_t k = sides.firstDependency(side); k < sides.endDependency(side); ++k) {
      int32_t right = sides.rightColumn(k);
      if (!grouping.apply(sides.columns(side), right)) continue;
      if (grouping.foundDistinguishedRow()) return;
      for (uint32_t next : sides.sidesHolding(right)) queue.addChanged(next);
    }
  }
}

}  // namespace lossless

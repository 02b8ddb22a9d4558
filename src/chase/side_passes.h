// Passes over the sides of a dependency list that go down the list and back up in turn, so
// that a chain listed in either order is followed in one pass. Visits are numbered across the
// passes, and a side's visit in the pass before is known from its place: a side need be looked
// at again only if what it reads changed since that visit.
#pragma once

#include <cstdint>

#include "chase/left_sides.h"

namespace lossless {

class SidePasses {
 public:
  explicit SidePasses(const LeftSides& sides) : sides_(sides) {
    for (uint32_t side = sides.first(); side < sides.nameBound(); side = sides.next(side)) {
      ++sideCount_;
    }
  }

  int64_t sideCount() const { return sideCount_; }
  // The number of the visit under way; between passes, of the next one.
  int64_t visit() const { return visit_; }

  // Calls visit(side, previous) for every side, down the list in even passes and up in odd
  // ones; `previous` numbers the side's visit in the pass before, -1 in the first pass.
  template <class Visit>
  void pass(int64_t pass, Visit visit) {
    if (sideCount_ == 0) return;
    bool down = pass % 2 == 0;
    uint32_t side = down ? sides_.first() : sides_.previous(sides_.nameBound());
    for (int64_t step = 0; step < sideCount_; ++step, ++visit_) {
      if (step > 0) side = down ? sides_.next(side) : sides_.previous(side);
      // Going the other way, the pass before came to this side sideCount - 1 - step visits
      // after its start, sideCount visits before this pass's start.
      visit(side, pass == 0 ? -1 : visit_ - 2 * step - 1);
    }
  }

 private:
  const LeftSides& sides_;
  int64_t sideCount_ = 0;
  int64_t visit_ = 0;
};

}  // namespace lossless

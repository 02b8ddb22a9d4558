#include "chase/worklist_chase.h"

#include <deque>
#include <vector>

#include "chase/left_sides.h"
#include "chase/row_grouping.h"

namespace lossless {

void runWorklistChase(Tableau& tableau, const DependencyList& dependencies) {
  RowGrouping grouping(tableau);
  if (grouping.foundDistinguishedRow()) return;
  LeftSides sides(dependencies, tableau.attributeCount);
  // Sides never applied yet are taken in list order; a side whose left side changed is queued
  // unless it is queued already or still to come.
  std::deque<uint32_t> pending;
  std::vector<bool> queued(sides.count(), true);
  for (uint32_t fresh = 0;;) {
    uint32_t side;
    if (!pending.empty()) {
      side = pending.front();
      pending.pop_front();
    } else if (fresh < sides.count()) {
      side = fresh++;
    } else {
      return;
    }
    queued[side] = false;
    for (uint32_t k = sides.firstDependency(side); k < sides.endDependency(side); ++k) {
      int32_t right = sides.rightColumn(k);
      if (!grouping.apply(sides.columns(side), right)) continue;
      if (grouping.foundDistinguishedRow()) return;
      for (uint32_t next : sides.sidesHolding(right)) {
        if (!queued[next]) pending.push_back(next);
        queued[next] = true;
      }
    }
  }
}

}  // namespace lossless

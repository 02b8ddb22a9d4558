// The natural join of a tableau's rows projected onto components, computed as a database joins
// relations: each projection keeps one row per distinct tuple, and the components are joined one
// at a time, each through a hash index of its tuples on the columns it shares with those joined
// so far. A joined tuple is named by one source row per component; the source rows of any two
// components agree wherever the components overlap.
#pragma once

#include <cstdint>
#include <vector>

#include "chase/tableau.h"

namespace lossless {

struct JoinedTuples {
  bool overflow = false;  // some stage held more than the allowed tuples; `tuples` is then empty
  std::vector<std::vector<int64_t>> tuples;  // source rows by component, in written order; sorted
};

// Joins the projections of the tableau's first `rowCount` rows onto `components`. A stage of the
// join may hold at most `maxTuples` tuples.
JoinedTuples joinProjections(const Tableau& tableau, int64_t rowCount,
                             const std::vector<std::vector<int32_t>>& components,
                             int64_t maxTuples);

}  // namespace lossless

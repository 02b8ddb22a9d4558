// The natural join of a tableau's rows projected onto components, computed as a database joins
// relations: each projection keeps one row per distinct tuple, and the components are joined one
// at a time, each through a hash index of its tuples on the columns it shares with those joined
// so far. A stage keeps, for each tuple, its new row and the tuple it extends, so that joining
// one more component costs the same however many came before. A joined tuple is named by one source
// row per component; the source rows of any two components agree wherever the components overlap.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "chase/tableau.h"

namespace lossless {

struct JoinedTuples {
  bool overflow = false;  // some stage held more than the allowed tuples; `tuples` is then empty
  std::vector<std::vector<int64_t>> tuples;  // source rows by component, in written order; sorted
};

// What becomes of a joined tuple, given by its source rows: left out, kept, or kept as the
// whole result, which ends the join.
enum class TupleChoice { kSkip, kKeep, kKeepAlone };
using TupleFilter = std::function<TupleChoice(std::span<const int64_t>)>;

// Joins the projections of the tableau's first `rowCount` rows onto `components`, keeping the
// tuples as `keep` chooses (all, without it). A stage of the join may hold at most
// `maxTuples` tuples; all stages together, and the kept tuples' source rows, at most 64 times
// as many.
JoinedTuples joinProjections(const Tableau& tableau, int64_t rowCount,
                             const std::vector<std::vector<int32_t>>& components, int64_t maxTuples,
                             const TupleFilter& keep = {});

}  // namespace lossless

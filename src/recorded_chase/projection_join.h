// The natural join of a tableau's rows projected onto components, computed as a database joins
// relations: each projection keeps one row per distinct tuple, and the distinct components are
// joined one at a time, each through a hash index of its tuples on the columns it shares with
// those joined so far; a component written twice is joined once, as it adds nothing. A stage
// keeps, for each tuple, its new row and the tuple it extends. A projection is built only when
// its stage is, so the memory held is the stages' few words a tuple, bounded before each stage
// grows, plus one projection of at most k rows. A joined tuple is named by one source row per
// component; the source rows of any two components agree wherever the components overlap.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "chase/tableau.h"

namespace lossless {

// The components as written, and the distinct ones among them in order of first writing: a
// component written again adds nothing to a join. The written order of source rows follows
// from the distinct one, and sorts the same.
struct DistinctComponents {
  std::vector<std::vector<int32_t>> components;
  std::vector<size_t> of;  // per written component, its index in `components`

  std::vector<int64_t> writtenSources(std::span<const int64_t> sources) const;
};

DistinctComponents distinctComponents(const std::vector<std::vector<int32_t>>& components);

struct JoinedTuples {
  bool overflow = false;  // some stage held more than the allowed tuples; `tuples` is then empty
  std::vector<std::vector<int64_t>> tuples;  // source rows by component, in written order; sorted
};

// What becomes of a joined tuple, given by its source rows: left out, kept, or kept as the
// whole result, which ends the join.
enum class TupleChoice { kSkip, kKeep, kKeepAlone };
using TupleFilter = std::function<TupleChoice(std::span<const int64_t>)>;

// Which rows a projection is made from: all of them, or, for a search that goes for the
// all-distinguished tuple first, only those with the most 0s on the component.
enum class ProjectedRows { kAll, kMostDistinguished };

// Joins the projections of the tableau's first `rowCount` rows onto `components`, keeping the
// tuples as `keep` chooses (all, without it). A stage of the join may hold at most
// `maxTuples` tuples; all stages together, and the kept tuples' source rows, at most 64 times
// as many.
JoinedTuples joinProjections(const Tableau& tableau, int64_t rowCount,
                             const std::vector<std::vector<int32_t>>& components, int64_t maxTuples,
                             const TupleFilter& keep = {},
                             ProjectedRows projected = ProjectedRows::kAll);

// The join's all-distinguished tuple, found without the join: the first row holding 0 across
// each component, which is that projection's row; empty when some component has none.
// O(k * total component width).
std::vector<int64_t> distinguishedSources(const Tableau& tableau, int64_t rowCount,
                                          const std::vector<std::vector<int32_t>>& components);

}  // namespace lossless

#include "chase/projection_join.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "chase/symbol_key.h"

namespace lossless {
namespace {

// One row for each distinct tuple of the first `rowCount` rows on `columns`, in row order.
std::vector<int64_t> distinctRows(const Tableau& tableau, int64_t rowCount,
                                  std::span<const int32_t> columns) {
  std::unordered_set<SymbolKey, SymbolKeyHash> seen;
  std::vector<int64_t> rows;
  for (int64_t row = 0; row < rowCount; ++row) {
    if (seen.insert(keyOf(tableau, row, columns)).second) rows.push_back(row);
  }
  return rows;
}

// A tuple of one stage of the join: the row that gave the component joined at that stage,
// and the tuple of the stage before that it extends. A stage costs a few words a tuple however
// many components came before it.
struct Extension {
  size_t parent;
  int64_t row;
};

class ProjectionJoiner {
 public:
  ProjectionJoiner(const Tableau& tableau, int64_t rowCount,
                   const std::vector<std::vector<int32_t>>& components, int64_t maxTuples)
      : tableau_(tableau),
        components_(components),
        maxTuples_(static_cast<size_t>(maxTuples)),
        owner_(static_cast<size_t>(tableau.attributeCount), -1),
        stageOf_(components.size(), kNotJoined) {
    for (const std::vector<int32_t>& component : components) {
      projections_.push_back(distinctRows(tableau, rowCount, component));
    }
  }

  JoinedTuples join(const TupleFilter& keep) {
    JoinedTuples result;
    for (size_t stage = 0; stage < components_.size(); ++stage) {
      if (!joinComponent(nextComponent())) {
        result.overflow = true;
        return result;
      }
    }
    result.overflow = !materialize(keep, result.tuples);
    if (result.overflow) result.tuples.clear();
    std::sort(result.tuples.begin(), result.tuples.end());
    return result;
  }

 private:
  static constexpr size_t kNotJoined = SIZE_MAX;
  // All stages together hold at most this many times the tuples one stage may hold.
  static constexpr size_t kStagesBudget = 64;

  std::vector<int32_t> sharedColumns(size_t component) const {
    std::vector<int32_t> shared;
    for (int32_t column : components_[component]) {
      if (owner_[column] >= 0) shared.push_back(column);
    }
    return shared;
  }

  // The component sharing the most columns with those joined, so that few tuples dangle; then
  // the one with the fewest tuples.
  size_t nextComponent() const {
    size_t best = components_.size();
    size_t bestShared = 0;
    for (size_t c = 0; c < components_.size(); ++c) {
      if (stageOf_[c] != kNotJoined) continue;
      size_t shared = sharedColumns(c).size();
      if (best == components_.size() || shared > bestShared ||
          (shared == bestShared && projections_[c].size() < projections_[best].size())) {
        best = c;
        bestShared = shared;
      }
    }
    return best;
  }

  size_t tupleCount() const { return stages_.empty() ? 1 : stages_.back().size(); }

  // The row that gave `component` to tuple `index` of the last stage.
  int64_t rowOf(size_t index, size_t component) const {
    size_t target = stageOf_[component];
    for (size_t stage = stages_.size() - 1; stage > target; --stage) {
      index = stages_[stage][index].parent;
    }
    return stages_[target][index].row;
  }

  SymbolKey keyOfTuple(size_t index, std::span<const int32_t> columns) const {
    SymbolKey key;
    for (int32_t column : columns) {
      key.push_back(tableau_.at(rowOf(index, static_cast<size_t>(owner_[column])), column));
    }
    return key;
  }

  // False when the join grows past its limits.
  bool joinComponent(size_t component) {
    const std::vector<int32_t> shared = sharedColumns(component);
    std::unordered_map<SymbolKey, std::vector<int64_t>, SymbolKeyHash> rowsByKey;
    for (int64_t row : projections_[component]) {
      rowsByKey[keyOf(tableau_, row, shared)].push_back(row);
    }
    std::vector<Extension> next;
    for (size_t index = 0, count = tupleCount(); index < count; ++index) {
      auto match = rowsByKey.find(keyOfTuple(index, shared));
      if (match == rowsByKey.end()) continue;
      for (int64_t row : match->second) {
        if (next.size() >= maxTuples_ || stored_ + next.size() >= kStagesBudget * maxTuples_) {
          return false;
        }
        next.push_back({index, row});
      }
    }
    stored_ += next.size();
    stageOf_[component] = stages_.size();
    stages_.push_back(std::move(next));
    for (int32_t column : components_[component]) {
      if (owner_[column] < 0) owner_[column] = static_cast<int32_t>(component);
    }
    return true;
  }

  // The tuples of the last stage that `keep` accepts, as their source rows by component;
  // false past the budget.
  bool materialize(const TupleFilter& keep, std::vector<std::vector<int64_t>>& tuples) const {
    std::vector<size_t> componentAt(stages_.size());
    for (size_t c = 0; c < components_.size(); ++c) componentAt[stageOf_[c]] = c;
    const size_t width = std::max<size_t>(components_.size(), 1);
    std::vector<int64_t> sources(components_.size());
    for (size_t last = 0, count = tupleCount(); last < count; ++last) {
      size_t index = last;
      for (size_t stage = stages_.size(); stage-- > 0;) {
        sources[componentAt[stage]] = stages_[stage][index].row;
        index = stages_[stage][index].parent;
      }
      TupleChoice choice = keep ? keep(sources) : TupleChoice::kKeep;
      if (choice == TupleChoice::kSkip) continue;
      if (choice == TupleChoice::kKeepAlone) {
        tuples.assign(1, sources);
        return true;
      }
      if ((tuples.size() + 1) * width > kStagesBudget * maxTuples_) return false;
      tuples.push_back(sources);
    }
    return true;
  }

  const Tableau& tableau_;
  const std::vector<std::vector<int32_t>>& components_;
  const size_t maxTuples_;
  std::vector<std::vector<int64_t>> projections_;  // per component: a row per distinct tuple
  std::vector<int32_t> owner_;   // per column: the first joined component holding it, or -1
  std::vector<size_t> stageOf_;  // per component: the stage that joined it
  std::vector<std::vector<Extension>> stages_;
  size_t stored_ = 0;  // tuples in all stages
};

}  // namespace

JoinedTuples joinProjections(const Tableau& tableau, int64_t rowCount,
                             const std::vector<std::vector<int32_t>>& components, int64_t maxTuples,
                             const TupleFilter& keep) {
  return ProjectionJoiner(tableau, rowCount, components, maxTuples).join(keep);
}

}  // namespace lossless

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

class ProjectionJoiner {
 public:
  ProjectionJoiner(const Tableau& tableau, int64_t rowCount,
                   const std::vector<std::vector<int32_t>>& components)
      : tableau_(tableau),
        components_(components),
        owner_(static_cast<size_t>(tableau.attributeCount), -1),
        joined_(components.size(), false),
        tuples_(1, std::vector<int64_t>(components.size(), -1)) {
    for (const std::vector<int32_t>& component : components) {
      projections_.push_back(distinctRows(tableau, rowCount, component));
    }
  }

  JoinedTuples join(int64_t maxTuples) {
    JoinedTuples result;
    for (size_t stage = 0; stage < components_.size(); ++stage) {
      if (!joinComponent(nextComponent(), maxTuples)) {
        result.overflow = true;
        return result;
      }
    }
    std::sort(tuples_.begin(), tuples_.end());
    result.tuples = std::move(tuples_);
    return result;
  }

 private:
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
      if (joined_[c]) continue;
      size_t shared = sharedColumns(c).size();
      if (best == components_.size() || shared > bestShared ||
          (shared == bestShared && projections_[c].size() < projections_[best].size())) {
        best = c;
        bestShared = shared;
      }
    }
    return best;
  }

  // The symbols that a partly joined tuple holds in `columns`, each from the row that bound it.
  SymbolKey keyOfTuple(const std::vector<int64_t>& tuple, std::span<const int32_t> columns) const {
    SymbolKey key;
    for (int32_t column : columns) key.push_back(tableau_.at(tuple[owner_[column]], column));
    return key;
  }

  // False when the join grows past `maxTuples`.
  bool joinComponent(size_t component, int64_t maxTuples) {
    const std::vector<int32_t> shared = sharedColumns(component);
    std::unordered_map<SymbolKey, std::vector<int64_t>, SymbolKeyHash> rowsByKey;
    for (int64_t row : projections_[component]) {
      rowsByKey[keyOf(tableau_, row, shared)].push_back(row);
    }
    std::vector<std::vector<int64_t>> next;
    for (const std::vector<int64_t>& tuple : tuples_) {
      auto match = rowsByKey.find(keyOfTuple(tuple, shared));
      if (match == rowsByKey.end()) continue;
      for (int64_t row : match->second) {
        if (static_cast<int64_t>(next.size()) >= maxTuples) return false;
        next.push_back(tuple);
        next.back()[component] = row;
      }
    }
    tuples_ = std::move(next);
    for (int32_t column : components_[component]) {
      if (owner_[column] < 0) owner_[column] = static_cast<int32_t>(component);
    }
    joined_[component] = true;
    return true;
  }

  const Tableau& tableau_;
  const std::vector<std::vector<int32_t>>& components_;
  std::vector<std::vector<int64_t>> projections_;  // per component: a row per distinct tuple
  std::vector<int32_t> owner_;  // per column: the first joined component holding it, or -1
  std::vector<bool> joined_;
  std::vector<std::vector<int64_t>> tuples_;
};

}  // namespace

JoinedTuples joinProjections(const Tableau& tableau, int64_t rowCount,
                             const std::vector<std::vector<int32_t>>& components,
                             int64_t maxTuples) {
  return ProjectionJoiner(tableau, rowCount, components).join(maxTuples);
}

}  // namespace lossless

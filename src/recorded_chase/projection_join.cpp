#include "recorded_chase/projection_join.h"

#include <algorithm>
#include <map>
#include <queue>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "recorded_chase/symbol_key.h"

namespace lossless {
namespace {

int32_t zerosOn(const Tableau& tableau, int64_t row, std::span<const int32_t> columns) {
  int32_t zeros = 0;
  for (int32_t column : columns) zeros += tableau.at(row, column) == 0 ? 1 : 0;
  return zeros;
}

// One row for each distinct tuple of the first `rowCount` rows on `columns`, in row order;
// with kMostDistinguished, of those rows with the most 0s there.
std::vector<int64_t> distinctRows(const Tableau& tableau, int64_t rowCount,
                                  std::span<const int32_t> columns, ProjectedRows projected) {
  int32_t mostZeros = 0;
  if (projected == ProjectedRows::kMostDistinguished) {
    for (int64_t row = 0; row < rowCount; ++row) {
      mostZeros = std::max(mostZeros, zerosOn(tableau, row, columns));
    }
  }
  // Rows stand for their own keys, read from the tableau, so that a wide component costs no
  // copy of its cells.
  auto hash = [&](int64_t row) {
    SymbolKeyHash hasher;
    size_t h = columns.size();
    for (int32_t column : columns) {
      int32_t symbol = tableau.at(row, column);
      h = h * 0x9e3779b97f4a7c15u ^ hasher(std::span<const int32_t>(&symbol, 1));
    }
    return h;
  };
  auto same = [&](int64_t a, int64_t b) {
    return std::all_of(columns.begin(), columns.end(), [&](int32_t column) {
      return tableau.at(a, column) == tableau.at(b, column);
    });
  };
  std::unordered_set<int64_t, decltype(hash), decltype(same)> seen(16, hash, same);
  std::vector<int64_t> rows;
  for (int64_t row = 0; row < rowCount; ++row) {
    if (mostZeros > 0 && zerosOn(tableau, row, columns) < mostZeros) continue;
    if (seen.insert(row).second) rows.push_back(row);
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
                   const std::vector<std::vector<int32_t>>& components, int64_t maxTuples,
                   ProjectedRows projected)
      : tableau_(tableau),
        rowCount_(rowCount),
        projected_(projected),
        written_(distinctComponents(components)),
        components_(written_.components),
        maxTuples_(static_cast<size_t>(maxTuples)),
        owner_(static_cast<size_t>(tableau.attributeCount), -1),
        holders_(static_cast<size_t>(tableau.attributeCount)),
        shared_(components_.size(), 0),
        stageOf_(components_.size(), kNotJoined) {
    for (size_t c = 0; c < components_.size(); ++c) {
      for (int32_t column : components_[c]) holders_[column].push_back(c);
      candidates_.push({0, c});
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

  // A component not yet joined, by the columns it shares with those joined when it was noted;
  // the queue holds stale entries, skipped when they surface.
  struct Candidate {
    size_t shared;
    size_t component;
    bool operator<(const Candidate& other) const {
      return std::tie(shared, other.component) < std::tie(other.shared, component);
    }
  };

  std::vector<int32_t> sharedColumns(size_t component) const {
    std::vector<int32_t> shared;
    for (int32_t column : components_[component]) {
      if (owner_[column] >= 0) shared.push_back(column);
    }
    return shared;
  }

  // The component sharing the most columns with those joined, so that few tuples dangle; then
  // the first written.
  size_t nextComponent() {
    for (;;) {
      Candidate best = candidates_.top();
      candidates_.pop();
      if (stageOf_[best.component] == kNotJoined && best.shared == shared_[best.component]) {
        return best.component;
      }
    }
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
    for (int64_t row : distinctRows(tableau_, rowCount_, components_[component], projected_)) {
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
    // The latest component to hold a column owns it, so that a later stage reads the column a
    // few stages back rather than from the first: along a path of components, one stage back.
    for (int32_t column : components_[component]) {
      const bool joined = owner_[column] >= 0;
      owner_[column] = static_cast<int32_t>(component);
      if (joined) continue;
      for (size_t holder : holders_[column]) {
        if (stageOf_[holder] == kNotJoined) candidates_.push({++shared_[holder], holder});
      }
    }
    return true;
  }

  // The tuples of the last stage that `keep` accepts, as their source rows by written
  // component; false past the budget.
  bool materialize(const TupleFilter& keep, std::vector<std::vector<int64_t>>& tuples) const {
    std::vector<size_t> componentAt(stages_.size());
    for (size_t c = 0; c < components_.size(); ++c) componentAt[stageOf_[c]] = c;
    const size_t width = std::max<size_t>(written_.of.size(), 1);
    std::vector<int64_t> distinct(components_.size());
    std::vector<int64_t> sources(written_.of.size());
    for (size_t last = 0, count = tupleCount(); last < count; ++last) {
      size_t index = last;
      for (size_t stage = stages_.size(); stage-- > 0;) {
        distinct[componentAt[stage]] = stages_[stage][index].row;
        index = stages_[stage][index].parent;
      }
      for (size_t c = 0; c < sources.size(); ++c) sources[c] = distinct[written_.of[c]];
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
  const int64_t rowCount_;
  const ProjectedRows projected_;
  const DistinctComponents written_;
  const std::vector<std::vector<int32_t>>& components_;  // the distinct ones
  const size_t maxTuples_;
  std::vector<int32_t> owner_;  // per column: the last joined component holding it, or -1
  std::vector<std::vector<size_t>> holders_;  // per column: the components holding it
  std::vector<size_t> shared_;                // per component: its columns already joined
  std::priority_queue<Candidate> candidates_;
  std::vector<size_t> stageOf_;  // per component: the stage that joined it
  std::vector<std::vector<Extension>> stages_;
  size_t stored_ = 0;  // tuples in all stages
};

}  // namespace

// Components are sorted column lists, so equal sets are equal lists.
DistinctComponents distinctComponents(const std::vector<std::vector<int32_t>>& components) {
  DistinctComponents distinct;
  std::map<std::vector<int32_t>, size_t> index;
  for (const std::vector<int32_t>& component : components) {
    auto [at, added] = index.emplace(component, distinct.components.size());
    if (added) distinct.components.push_back(component);
    distinct.of.push_back(at->second);
  }
  return distinct;
}

std::vector<int64_t> DistinctComponents::writtenSources(std::span<const int64_t> sources) const {
  std::vector<int64_t> written;
  written.reserve(of.size());
  for (size_t c : of) written.push_back(sources[c]);
  return written;
}

JoinedTuples joinProjections(const Tableau& tableau, int64_t rowCount,
                             const std::vector<std::vector<int32_t>>& components, int64_t maxTuples,
                             const TupleFilter& keep, ProjectedRows projected) {
  return ProjectionJoiner(tableau, rowCount, components, maxTuples, projected).join(keep);
}

std::vector<int64_t> distinguishedSources(const Tableau& tableau, int64_t rowCount,
                                          const std::vector<std::vector<int32_t>>& components) {
  DistinctComponents distinct = distinctComponents(components);
  std::vector<int64_t> rows;
  for (const std::vector<int32_t>& component : distinct.components) {
    int64_t row = 0;
    while (row < rowCount &&
           zerosOn(tableau, row, component) != static_cast<int32_t>(component.size())) {
      ++row;
    }
    if (row == rowCount) return {};
    rows.push_back(row);
  }
  std::vector<int64_t> sources;
  for (size_t of : distinct.of) sources.push_back(rows[of]);
  return sources;
}

}  // namespace lossless

#include "recorded_chase/nearest_row_search.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "recorded_chase/projection_join.h"
#include "recorded_chase/row_set.h"

namespace lossless {
namespace {

// A multivalued or join dependency as the search joins two rows under it.
struct JoinRule {
  size_t dependency = 0;
  DistinctComponents distinct;
  std::vector<int32_t> left;                 // multivalued: X, which the two rows must share
  std::vector<std::vector<size_t>> holders;  // per column: the distinct components holding it
};

class NearestRowSearch {
 public:
  NearestRowSearch(Tableau& tableau, const GeneralDependencyList& dependencies, int64_t maxRows,
                   size_t stepsKept)
      : tableau_(tableau), maxRows_(maxRows), stepsKept_(stepsKept) {
    const int32_t width = tableau.attributeCount;
    const std::vector<GeneralDependency>& all = dependencies.dependencies;
    for (size_t k = 0; k < all.size(); ++k) {
      if (all[k].kind == DependencyKind::kFunctional) continue;
      JoinRule rule{k, distinctComponents(joinedComponents(all[k], width)), {}, {}};
      if (all[k].kind == DependencyKind::kMultivalued) rule.left = all[k].left;
      rule.holders.resize(static_cast<size_t>(width));
      for (size_t c = 0; c < rule.distinct.components.size(); ++c) {
        for (int32_t column : rule.distinct.components[c]) rule.holders[column].push_back(c);
      }
      // A join leaves no column unwritten; one that did would not say what the row holds there.
      if (std::any_of(rule.holders.begin(), rule.holders.end(),
                      [](const auto& holders) { return holders.empty(); })) {
        continue;
      }
      rules_.push_back(std::move(rule));
    }
    int32_t largest = 0;
    for (int32_t symbol : tableau.cells) largest = std::max(largest, symbol);
    zeroKey_ = largest + 1;
    firstRow_.assign(static_cast<size_t>(zeroKey_ + width), -1);
    listLength_.assign(firstRow_.size(), 0);
    cells_.resize(static_cast<size_t>(width));
  }

  std::optional<GeneralChaseTrace> run() {
    trace_.initialRowCount = tableau_.rowCount;
    if (tableau_.rowCount == 0 || rules_.empty()) return std::nullopt;
    int64_t best = 0;
    for (int64_t row = 0; row < tableau_.rowCount; ++row) {
      index(row);
      if (zeros_[row] > zeros_[best]) best = row;
    }
    rows_.rebuild(tableau_);
    trace_.passes = 0;
    if (zeros_[best] < tableau_.attributeCount) addDistinguishedTuple(best);
    while (zeros_[best] < tableau_.attributeCount) {
      if (!extend(best)) return std::nullopt;
    }
    trace_.distinguishedRow = best;
    trace_.end = ChaseEnd::kDistinguishedRow;
    return std::move(trace_);
  }

 private:
  // The use list of `symbol` in `column`: a symbol other than 0 lies in one column only.
  int32_t keyOf(int32_t column, int32_t symbol) const {
    return symbol != 0 ? symbol : zeroKey_ + column;
  }

  void index(int64_t row) {
    int32_t zeros = 0;
    for (int32_t column = 0; column < tableau_.attributeCount; ++column) {
      const int32_t symbol = tableau_.at(row, column);
      zeros += symbol == 0 ? 1 : 0;
      const int32_t key = keyOf(column, symbol);
      nextRow_.push_back(firstRow_[key]);
      firstRow_[key] = static_cast<int32_t>(row);
      ++listLength_[key];
    }
    zeros_.push_back(zeros);
    helpful_.push_back(false);
  }

  template <class Visit>
  bool anyOfList(int32_t column, int32_t symbol, Visit visit) const {
    for (int32_t row = firstRow_[keyOf(column, symbol)]; row >= 0;
         row = nextRow_[static_cast<size_t>(row) * tableau_.attributeCount + column]) {
      if (visit(row)) return true;
    }
    return false;
  }

  // A rule whose join holds the all-distinguished tuple adds it alone, as the chase does,
  // without a climb.
  void addDistinguishedTuple(int64_t& best) {
    for (const JoinRule& rule : rules_) {
      std::vector<int64_t> sources =
          distinguishedSources(tableau_, tableau_.rowCount, rule.distinct.components);
      if (sources.empty()) continue;
      std::fill(cells_.begin(), cells_.end(), 0);
      if (add(rule, sources)) best = tableau_.rowCount - 1;
      return;
    }
  }

  // Adds one row with more 0s than `best` and makes it the best; false when no rule joins one.
  bool extend(int64_t& best) {
    // Only a row with a 0 where `best` has none can give it one.
    std::vector<int64_t> helpful;
    for (int32_t column = 0; column < tableau_.attributeCount; ++column) {
      if (tableau_.at(best, column) == 0) continue;
      anyOfList(column, 0, [&](int64_t row) {
        if (!helpful_[row]) helpful.push_back(row);
        helpful_[row] = true;
        return false;
      });
    }
    bool added = false;
    for (const JoinRule& rule : rules_) {
      if (added || stopped_) break;
      auto tryRow = [&](int64_t other) {
        added = helpful_[other] && sharesLeft(rule, best, other) && join(rule, best, other);
        return added || stopped_;
      };
      // Under X->>Y the other row holds best's symbol in every column of X: the shortest of
      // those use lists, when shorter than the helpful rows, finds it.
      auto shortest = std::min_element(rule.left.begin(), rule.left.end(), [&](int32_t a, int32_t b) {
        return listLength_[keyOf(a, tableau_.at(best, a))] <
               listLength_[keyOf(b, tableau_.at(best, b))];
      });
      if (shortest != rule.left.end() &&
          listLength_[keyOf(*shortest, tableau_.at(best, *shortest))] < std::ssize(helpful)) {
        anyOfList(*shortest, tableau_.at(best, *shortest), tryRow);
      } else {
        std::any_of(helpful.begin(), helpful.end(), tryRow);
      }
    }
    for (int64_t row : helpful) helpful_[row] = false;
    if (added) best = tableau_.rowCount - 1;
    return added;
  }

  bool sharesLeft(const JoinRule& rule, int64_t a, int64_t b) const {
    return std::all_of(rule.left.begin(), rule.left.end(), [&](int32_t column) {
      return tableau_.at(a, column) == tableau_.at(b, column);
    });
  }

  int32_t zerosOn(int64_t row, const std::vector<int32_t>& columns) const {
    return static_cast<int32_t>(std::count_if(columns.begin(), columns.end(), [&](int32_t column) {
      return tableau_.at(row, column) == 0;
    }));
  }

  // Joins `best` and `other` under the rule: each component from `other` where that gives more
  // 0s, unless it disagrees with `best` on a column that a component taken from `best` also
  // holds, as a joined tuple's source rows agree wherever components overlap. Adds the tuple
  // when it has more 0s than `best` and the tableau lacks it.
  bool join(const JoinRule& rule, int64_t best, int64_t other) {
    const std::vector<std::vector<int32_t>>& components = rule.distinct.components;
    fromOther_.assign(components.size(), false);
    bool any = false;
    for (size_t c = 0; c < components.size(); ++c) {
      fromOther_[c] = zerosOn(other, components[c]) > zerosOn(best, components[c]);
      any |= fromOther_[c];
    }
    if (!any) return false;
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t c = 0; c < components.size(); ++c) {
        if (!fromOther_[c] || !conflicts(rule, c, best, other)) continue;
        fromOther_[c] = false;
        changed = true;
      }
    }
    std::copy_n(&tableau_.at(best, 0), tableau_.attributeCount, cells_.begin());
    std::vector<int64_t> sources(components.size(), best);
    for (size_t c = 0; c < components.size(); ++c) {
      if (!fromOther_[c]) continue;
      sources[c] = other;
      for (int32_t column : components[c]) cells_[column] = tableau_.at(other, column);
    }
    const auto zeros = std::count(cells_.begin(), cells_.end(), 0);
    if (zeros <= zeros_[best] || rows_.contains(tableau_, cells_)) return false;
    return add(rule, sources);
  }

  // Adds the row of `cells_`, joined under the rule from one source row per distinct component.
  bool add(const JoinRule& rule, const std::vector<int64_t>& sources) {
    if (tableau_.rowCount >= maxRows_) {
      stopped_ = true;
      return false;
    }
    appendRow(tableau_, cells_);
    const int64_t row = tableau_.rowCount - 1;
    index(row);
    rows_.add(tableau_, row);
    // A pass lists its rules in order: a rule earlier than the last one applied opens the next.
    if (trace_.passes == 0 || rule.dependency < lastDependency_) ++trace_.passes;
    lastDependency_ = rule.dependency;
    ++trace_.stepCount;
    if (trace_.steps.size() < stepsKept_) {
      trace_.steps.push_back(
          {{}, trace_.passes, rule.dependency, rule.distinct.writtenSources(sources), row, cells_});
    }
    return true;
  }

  // True when component `c`, taken from `other`, disagrees with `best` on a column that a
  // component taken from `best` holds.
  bool conflicts(const JoinRule& rule, size_t c, int64_t best, int64_t other) const {
    for (int32_t column : rule.distinct.components[c]) {
      if (tableau_.at(best, column) == tableau_.at(other, column)) continue;
      for (size_t holder : rule.holders[column]) {
        if (!fromOther_[holder]) return true;
      }
    }
    return false;
  }

  Tableau& tableau_;
  const int64_t maxRows_;
  const size_t stepsKept_;
  std::vector<JoinRule> rules_;
  // Use lists threaded through the cells: the last row holding each (column, symbol), and per
  // cell the row before it holding the same.
  int32_t zeroKey_ = 0;
  std::vector<int32_t> firstRow_;
  std::vector<int32_t> listLength_;
  std::vector<int32_t> nextRow_;
  std::vector<int32_t> zeros_;  // per row
  std::vector<char> helpful_;   // per row, during a step: a 0 where the best row has none
  std::vector<char> fromOther_;
  std::vector<int32_t> cells_;
  RowSet rows_;
  bool stopped_ = false;  // at the row limit
  size_t lastDependency_ = 0;
  GeneralChaseTrace trace_;
};

}  // namespace

std::optional<GeneralChaseTrace> searchNearestRow(Tableau& tableau,
                                                  const GeneralDependencyList& dependencies,
                                                  int64_t maxRows, size_t stepsKept) {
  return NearestRowSearch(tableau, dependencies, maxRows, stepsKept).run();
}

}  // namespace lossless

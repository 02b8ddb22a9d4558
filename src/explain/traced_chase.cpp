#include "explain/traced_chase.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "chase/chase.h"

namespace lossless {
namespace {

// The groups of two or more rows that hold the same symbols in every left-side column, in
// order of their first row.
std::vector<std::vector<int64_t>> groupAgreeingRows(const Tableau& tableau,
                                                    std::span<const int32_t> left) {
  std::map<std::vector<int32_t>, size_t> groupOfKey;
  std::vector<std::vector<int64_t>> groups;
  std::vector<int32_t> key;
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    key.clear();
    for (int32_t column : left) key.push_back(tableau.at(row, column));
    auto [found, inserted] = groupOfKey.try_emplace(key, groups.size());
    if (inserted) groups.emplace_back();
    groups[found->second].push_back(row);
  }
  std::erase_if(groups, [](const std::vector<int64_t>& group) { return group.size() < 2; });
  return groups;
}

// Symbols of one column linked by chains of equations; a class is named by its smallest
// symbol, the one that every member becomes.
class SymbolClasses {
 public:
  int32_t find(int32_t symbol) {
    int32_t root = symbol;
    for (auto up = parent_.find(root); up != parent_.end(); up = parent_.find(root)) {
      root = up->second;
    }
    while (symbol != root) symbol = std::exchange(parent_[symbol], root);
    return root;
  }
  void unite(int32_t a, int32_t b) {
    a = find(a);
    b = find(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::unordered_map<int32_t, int32_t> parent_;
};

// Gives every cell of the column the smallest symbol of its class, noting what changed.
std::vector<Equation> rewriteColumn(Tableau& tableau, int32_t column, SymbolClasses& classes) {
  std::map<int32_t, std::set<int32_t>> replaced;
  std::map<int32_t, std::vector<int64_t>> changedRows;
  std::map<int32_t, std::vector<int32_t>> oldSymbols;
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    int32_t& cell = tableau.at(row, column);
    int32_t into = classes.find(cell);
    if (into == cell) continue;
    replaced[into].insert(cell);
    changedRows[into].push_back(row);
    oldSymbols[into].push_back(cell);
    cell = into;
  }
  std::vector<Equation> equations;
  for (auto& [into, symbols] : replaced) {
    equations.push_back({{symbols.begin(), symbols.end()},
                         into,
                         std::move(changedRows[into]),
                         std::move(oldSymbols[into])});
  }
  return equations;
}

bool isDistinguished(const Tableau& tableau, int64_t row) {
  for (int32_t column = 0; column < tableau.attributeCount; ++column) {
    if (tableau.at(row, column) != 0) return false;
  }
  return true;
}

// A row can only have become all distinguished where a cell has just become 0.
int64_t newlyDistinguishedRow(const Tableau& tableau, const ChaseStep& step) {
  int64_t first = -1;
  for (const Equation& equation : step.equations) {
    if (equation.into != 0) continue;
    for (int64_t row : equation.rows) {
      if ((first < 0 || row < first) && isDistinguished(tableau, row)) first = row;
    }
  }
  return first;
}

}  // namespace

ChaseStep applyTraced(Tableau& tableau, std::span<const int32_t> left, int32_t right) {
  ChaseStep step;
  step.agreeingRows = groupAgreeingRows(tableau, left);
  SymbolClasses classes;
  for (const std::vector<int64_t>& group : step.agreeingRows) {
    for (int64_t row : group)
      classes.unite(tableau.at(group.front(), right), tableau.at(row, right));
  }
  step.equations = rewriteColumn(tableau, right, classes);
  return step;
}

SteppedChase::SteppedChase(Tableau tableau, const DependencyList& dependencies)
    : tableau_(std::move(tableau)), dependencies_(dependencies) {
  distinguishedRow_ = firstDistinguishedRow(tableau_);
  stopped_ = distinguishedRow_ >= 0;
}

bool SteppedChase::next(ChaseStep& step) {
  while (!stopped_) {
    if (nextDependency_ == 0) {
      ++passes_;
      changedThisPass_ = false;
    }
    size_t k = nextDependency_;
    nextDependency_ = (k + 1) % std::max<size_t>(dependencies_.dependencies.size(), 1);
    if (k < dependencies_.dependencies.size()) {
      const Dependency& dependency = dependencies_.dependencies[k];
      step = applyTraced(tableau_, dependencies_.leftSide(dependency), dependency.rightColumn);
      step.pass = passes_;
      step.dependency = k;
    } else {
      step = {};
    }
    changedThisPass_ |= !step.equations.empty();
    if (!step.equations.empty()) distinguishedRow_ = newlyDistinguishedRow(tableau_, step);
    stopped_ = distinguishedRow_ >= 0 || (nextDependency_ == 0 && !changedThisPass_);
    if (!step.equations.empty()) return true;
  }
  return false;
}

void SteppedChase::finishUnlisted() {
  unlisted_ = true;
  if (stopped_) return;
  runChase(tableau_, dependencies_);
  distinguishedRow_ = firstDistinguishedRow(tableau_);
  stopped_ = true;
}

bool walkChase(SteppedChase& chase, size_t limit,
               const std::function<void(const ChaseStep&)>& onStep) {
  ChaseStep step;
  for (size_t listed = 0; listed < limit && chase.next(step); ++listed) onStep(step);
  // One more step tells a chase that is over from one that the limit cut short.
  if (chase.stopped() || !chase.next(step)) return false;
  chase.finishUnlisted();
  return true;
}

ChaseTrace traceChase(Tableau& tableau, const DependencyList& dependencies) {
  SteppedChase chase(std::move(tableau), dependencies);
  ChaseTrace trace;
  for (ChaseStep step; chase.next(step);) trace.steps.push_back(std::move(step));
  trace.passes = chase.passes();
  trace.distinguishedRow = chase.distinguishedRow();
  tableau = chase.tableau();
  return trace;
}

int64_t firstDistinguishedRow(const Tableau& tableau) {
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    if (isDistinguished(tableau, row)) return row;
  }
  return -1;
}

}  // namespace lossless

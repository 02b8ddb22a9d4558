#include "chase/general_chase.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "chase/projection_join.h"
#include "chase/row_set.h"
#include "chase/symbol_key.h"

namespace lossless {
namespace {

bool isDistinguished(const Tableau& tableau, int64_t row) {
  std::span<const int32_t> cells = rowCells(tableau, row);
  return std::all_of(cells.begin(), cells.end(), [](int32_t cell) { return cell == 0; });
}

int64_t firstDistinguished(const Tableau& tableau) {
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    if (isDistinguished(tableau, row)) return row;
  }
  return -1;
}

// Symbols of one column linked by the equations of one application; a class is known by its
// smallest symbol, the one every member becomes.
class SymbolUnion {
 public:
  int32_t root(int32_t symbol) {
    for (auto up = parent_.find(symbol); up != parent_.end(); up = parent_.find(symbol)) {
      auto grand = parent_.find(up->second);
      if (grand != parent_.end()) up->second = grand->second;  // halves the path
      symbol = up->second;
    }
    return symbol;
  }
  void merge(int32_t a, int32_t b) {
    a = root(a);
    b = root(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::unordered_map<int32_t, int32_t> parent_;
};

// The groups of two or more rows with the same symbols in `columns`, by first row.
std::vector<std::vector<int64_t>> agreeingGroups(const Tableau& tableau,
                                                 std::span<const int32_t> columns) {
  std::unordered_map<SymbolKey, size_t, SymbolKeyHash> groupOfKey;
  std::vector<std::vector<int64_t>> groups;
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    auto [found, inserted] = groupOfKey.try_emplace(keyOf(tableau, row, columns), groups.size());
    if (inserted) groups.emplace_back();
    groups[found->second].push_back(row);
  }
  std::erase_if(groups, [](const std::vector<int64_t>& group) { return group.size() < 2; });
  return groups;
}

std::vector<SymbolMerge> rewriteColumn(Tableau& tableau, int32_t column, SymbolUnion& classes) {
  std::map<int32_t, SymbolMerge> mergeByTarget;
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    int32_t& cell = tableau.at(row, column);
    int32_t into = classes.root(cell);
    if (into == cell) continue;
    SymbolMerge& merge = mergeByTarget[into];
    merge.into = into;
    merge.symbols.push_back(cell);
    merge.rows.push_back(row);
    merge.from.push_back(cell);
    cell = into;
  }
  std::vector<SymbolMerge> merges;
  for (auto& [into, merge] : mergeByTarget) {
    std::sort(merge.symbols.begin(), merge.symbols.end());
    merge.symbols.erase(std::unique(merge.symbols.begin(), merge.symbols.end()),
                        merge.symbols.end());
    merges.push_back(std::move(merge));
  }
  return merges;
}

GeneralChaseStep applyFunctional(Tableau& tableau, const GeneralDependency& dependency) {
  GeneralChaseStep step;
  step.agreeingRows = agreeingGroups(tableau, dependency.left);
  const int32_t column = dependency.right.front();
  SymbolUnion classes;
  for (const std::vector<int64_t>& group : step.agreeingRows) {
    for (int64_t row : group)
      classes.merge(tableau.at(group.front(), column), tableau.at(row, column));
  }
  step.merges = rewriteColumn(tableau, column, classes);
  return step;
}

class GeneralChase {
 public:
  GeneralChase(Tableau& tableau, const GeneralDependencyList& dependencies,
               const ChaseLimits& limits)
      : tableau_(tableau), dependencies_(dependencies.dependencies), limits_(limits) {}

  GeneralChaseTrace run() {
    trace_.initialRowCount = tableau_.rowCount;
    trace_.distinguishedRow = firstDistinguished(tableau_);
    if (trace_.distinguishedRow >= 0) return finish(ChaseEnd::kDistinguishedRow);
    rows_.rebuild(tableau_);
    for (bool changed = true; changed;) {
      changed = false;
      ++trace_.passes;
      for (size_t k = 0; k < dependencies_.size(); ++k) {
        Progress progress = dependencies_[k].kind == DependencyKind::kFunctional ? equateSymbols(k)
                                                                                 : addJoinedRows(k);
        if (progress == Progress::kEnded) return std::move(trace_);
        changed |= progress == Progress::kChanged;
      }
    }
    return finish(ChaseEnd::kFixpoint);
  }

 private:
  enum class Progress { kUnchanged, kChanged, kEnded };

  GeneralChaseTrace finish(ChaseEnd end) {
    trace_.end = end;
    return std::move(trace_);
  }

  Progress end(ChaseEnd end) {
    trace_.end = end;
    return Progress::kEnded;
  }

  Progress equateSymbols(size_t k) {
    GeneralChaseStep step = applyFunctional(tableau_, dependencies_[k]);
    if (step.merges.empty()) return Progress::kUnchanged;
    step.pass = trace_.passes;
    step.dependency = k;
    trace_.steps.push_back(std::move(step));
    trace_.distinguishedRow = firstDistinguished(tableau_);
    if (trace_.distinguishedRow >= 0) return end(ChaseEnd::kDistinguishedRow);
    rows_.rebuild(tableau_);
    return Progress::kChanged;
  }

  bool roomForRow() const { return tableau_.rowCount < limits_.rowsFor(tableau_.attributeCount); }

  // Every tuple of the join that the tableau lacks, in the order of its source rows.
  Progress addJoinedRows(size_t k) {
    const auto components = joinedComponents(dependencies_[k], tableau_.attributeCount);
    JoinedTuples joined = joinProjections(tableau_, tableau_.rowCount, components,
                                          limits_.rowsFor(tableau_.attributeCount));
    if (joined.overflow) return end(ChaseEnd::kRowLimit);
    Progress progress = Progress::kUnchanged;
    std::vector<int32_t> cells(static_cast<size_t>(tableau_.attributeCount));
    for (std::vector<int64_t>& sources : joined.tuples) {
      for (size_t c = 0; c < components.size(); ++c) {
        for (int32_t column : components[c]) cells[column] = tableau_.at(sources[c], column);
      }
      if (rows_.contains(tableau_, cells)) continue;
      if (!roomForRow()) return end(ChaseEnd::kRowLimit);
      appendRow(tableau_, cells);
      int64_t row = tableau_.rowCount - 1;
      rows_.add(tableau_, row);
      trace_.steps.push_back({trace_.passes, k, {}, {}, std::move(sources), row, cells});
      progress = Progress::kChanged;
      if (isDistinguished(tableau_, row)) {
        trace_.distinguishedRow = row;
        return end(ChaseEnd::kDistinguishedRow);
      }
    }
    return progress;
  }

  Tableau& tableau_;
  const std::vector<GeneralDependency>& dependencies_;
  ChaseLimits limits_;
  RowSet rows_;
  GeneralChaseTrace trace_;
};

// The columns in neither sorted list.
std::vector<int32_t> otherColumns(int32_t attributeCount, const std::vector<int32_t>& a,
                                  const std::vector<int32_t>& b) {
  std::vector<int32_t> rest;
  for (int32_t column = 0; column < attributeCount; ++column) {
    if (!std::binary_search(a.begin(), a.end(), column) &&
        !std::binary_search(b.begin(), b.end(), column)) {
      rest.push_back(column);
    }
  }
  return rest;
}

std::vector<int32_t> sortedUnion(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  std::vector<int32_t> both;
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
  return both;
}

}  // namespace

std::vector<std::vector<int32_t>> joinedComponents(const GeneralDependency& dependency,
                                                   int32_t attributeCount) {
  if (dependency.kind == DependencyKind::kJoin) return dependency.components;
  const std::vector<int32_t>& left = dependency.left;
  return {sortedUnion(left, dependency.right),
          sortedUnion(left, otherColumns(attributeCount, left, dependency.right))};
}

GeneralChaseTrace runGeneralChase(Tableau& tableau, const GeneralDependencyList& dependencies,
                                  const ChaseLimits& limits) {
  return GeneralChase(tableau, dependencies, limits).run();
}

}  // namespace lossless

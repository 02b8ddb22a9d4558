/*
 * Slow chase used as an oracle: each dependency is applied by comparing every pair of rows on its
 * left side. Passes repeat until a row is all distinguished or a pass changes nothing.
 */
#include "chase/reference_chase.h"

#include <set>
#include <vector>

namespace lossless {
namespace {

std::vector<std::vector<int32_t>> rowKeys(const Tableau& tableau, std::span<const int32_t> left) {
  // Left-side cells are copied before any rewrite, so which rows agree stays fixed for the whole
  // application, even when the right column is also on the left.
  std::vector<std::vector<int32_t>> keys(static_cast<size_t>(tableau.rowCount));
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    for (int32_t column : left) keys[row].push_back(tableau.at(row, column));
  }
  return keys;
}

}  // namespace

bool applyDependencyStepByStep(Tableau& tableau, const DependencyList& dependencies,
                               int64_t dependency) {
  const auto keys = rowKeys(tableau, dependencies.leftSide(dependency));
  const int32_t right = dependencies.rightColumn(dependency);
  bool changed = false;
  for (int64_t p = 0; p < tableau.rowCount; ++p) {
    std::set<int32_t> symbols;
    for (int64_t i = 0; i < tableau.rowCount; ++i) {
      if (i == p || keys[i] != keys[p]) continue;
      symbols.insert(tableau.at(p, right));
      symbols.insert(tableau.at(i, right));
    }
    if (symbols.empty()) continue;
    // The set is ordered, so the target is the smallest symbol: for {0, 4, 7}, every cell of the
    // column holding 4 or 7, in any row, becomes 0.
    const int32_t target = *symbols.begin();
    for (int32_t symbol : symbols) {
      for (int64_t r = 0; r < tableau.rowCount; ++r) {
        if (tableau.at(r, right) != symbol || symbol == target) continue;
        tableau.at(r, right) = target;
        changed = true;
      }
    }
  }
  return changed;
}

void runReferenceChase(Tableau& tableau, const DependencyList& dependencies) {
  while (!hasDistinguishedRow(tableau)) {
    bool changed = false;
    for (int64_t k = 0; k < dependencies.dependencyCount(); ++k) {
      changed |= applyDependencyStepByStep(tableau, dependencies, k);
    }
    if (!changed) return;
  }
}

}  // namespace lossless

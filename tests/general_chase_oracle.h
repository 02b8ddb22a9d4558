// The chase under functional, multivalued and join dependencies done the slow, obvious way, as
// a yardstick for the general chase: the tableau is a set of rows; a functional dependency
// equates one pair of disagreeing symbols at a time; a multivalued dependency looks at every
// pair of rows and a join dependency at every choice of one row per component. It also says
// whether a relation satisfies a dependency, to check a counterexample by computation.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "chase/tableau.h"
#include "model/general_dependency_lines.h"

namespace lossless {

using Relation = std::set<std::vector<int32_t>>;

inline Relation relationOf(const Tableau& tableau) {
  Relation relation;
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    auto begin = tableau.cells.begin() + row * tableau.attributeCount;
    relation.emplace(begin, begin + tableau.attributeCount);
  }
  return relation;
}

inline bool agreeOn(const std::vector<int32_t>& a, const std::vector<int32_t>& b,
                    const std::vector<int32_t>& columns) {
  return std::all_of(columns.begin(), columns.end(),
                     [&](int32_t column) { return a[column] == b[column]; });
}

// The components whose symbols a multivalued dependency's new row takes from one row each.
inline std::vector<std::vector<int32_t>> oracleComponents(const GeneralDependency& dependency,
                                                          int32_t attributeCount) {
  if (dependency.kind == DependencyKind::kJoin) return dependency.components;
  std::vector<int32_t> xy = dependency.left, xz = dependency.left;
  for (int32_t column = 0; column < attributeCount; ++column) {
    auto in = [&](const std::vector<int32_t>& side) {
      return std::find(side.begin(), side.end(), column) != side.end();
    };
    if (in(dependency.right) && !in(xy)) xy.push_back(column);
    if (!in(dependency.right) && !in(xz)) xz.push_back(column);
  }
  return {xy, xz};
}

// Every row that a multivalued or join dependency requires of `relation`: each choice of one
// row per component such that the chosen rows agree wherever their components overlap.
inline Relation requiredRows(const Relation& relation, const GeneralDependency& dependency,
                             int32_t attributeCount) {
  const auto components = oracleComponents(dependency, attributeCount);
  const std::vector<std::vector<int32_t>> rows(relation.begin(), relation.end());
  Relation required;
  std::vector<const std::vector<int32_t>*> chosen;
  std::function<void()> choose = [&] {
    size_t k = chosen.size();
    if (k == components.size()) {
      std::vector<int32_t> row(static_cast<size_t>(attributeCount));
      for (size_t c = 0; c < k; ++c) {
        for (int32_t column : components[c]) row[column] = (*chosen[c])[column];
      }
      required.insert(row);
      return;
    }
    for (const auto& candidate : rows) {
      bool fits = true;
      for (size_t c = 0; c < k && fits; ++c) {
        for (int32_t column : components[k]) {
          bool shared = std::count(components[c].begin(), components[c].end(), column) > 0;
          if (shared && (*chosen[c])[column] != candidate[column]) fits = false;
        }
      }
      if (!fits) continue;
      chosen.push_back(&candidate);
      choose();
      chosen.pop_back();
    }
  };
  choose();
  return required;
}

inline bool satisfies(const Relation& relation, const GeneralDependency& dependency,
                      int32_t attributeCount) {
  if (dependency.kind != DependencyKind::kFunctional) {
    Relation required = requiredRows(relation, dependency, attributeCount);
    return std::includes(relation.begin(), relation.end(), required.begin(), required.end());
  }
  for (const auto& a : relation) {
    for (const auto& b : relation) {
      if (agreeOn(a, b, dependency.left) && a[dependency.right[0]] != b[dependency.right[0]]) {
        return false;
      }
    }
  }
  return true;
}

// Equates one pair of symbols that the dependency says are equal; false when there is none.
inline bool equateOnePair(Relation& relation, const GeneralDependency& dependency) {
  const int32_t column = dependency.right[0];
  for (const auto& a : relation) {
    for (const auto& b : relation) {
      if (!agreeOn(a, b, dependency.left) || a[column] == b[column]) continue;
      const int32_t from = std::max(a[column], b[column]), into = std::min(a[column], b[column]);
      Relation renamed;
      for (auto row : relation) {
        if (row[column] == from) row[column] = into;
        renamed.insert(row);
      }
      relation = std::move(renamed);
      return true;
    }
  }
  return false;
}

struct OracleResult {
  bool lossless = false;
  bool gaveUp = false;  // the relation outgrew `maxRows`
  Relation relation;    // at the fixpoint
};

// Chases to the fixpoint, with no early stop, and then looks for an all-distinguished row.
inline OracleResult chaseByOracle(const Tableau& tableau, const GeneralDependencyList& dependencies,
                                  size_t maxRows) {
  OracleResult result;
  result.relation = relationOf(tableau);
  for (bool changed = true; changed;) {
    changed = false;
    for (const GeneralDependency& dependency : dependencies.dependencies) {
      if (dependency.kind == DependencyKind::kFunctional) {
        while (equateOnePair(result.relation, dependency)) changed = true;
        continue;
      }
      for (const auto& row : requiredRows(result.relation, dependency, tableau.attributeCount)) {
        changed |= result.relation.insert(row).second;
      }
      if (result.relation.size() > maxRows) {
        result.gaveUp = true;
        return result;
      }
    }
  }
  result.lossless =
      std::any_of(result.relation.begin(), result.relation.end(), [](const auto& row) {
        return std::all_of(row.begin(), row.end(), [](int32_t cell) { return cell == 0; });
      });
  return result;
}

}  // namespace lossless

// The decomposition checks done the slow, obvious way on a few attributes, as yardsticks: sets
// of columns as bits of one word, closure by the textbook loop, and every subset tried. Only for
// models of at most 16 attributes.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chase/reference_chase.h"
#include "chase/tableau.h"
#include "model/model.h"
#include "random_input.h"

namespace lossless {

using Bits = uint32_t;

struct BitDependency {
  Bits left = 0;
  int32_t right = 0;
};

inline Bits bitsOf(const std::vector<int32_t>& columns) {
  Bits bits = 0;
  for (int32_t column : columns) bits |= Bits{1} << column;
  return bits;
}

inline std::vector<int32_t> columnsOf(Bits bits) {
  std::vector<int32_t> columns;
  for (int32_t column = 0; column < 32; ++column) {
    if ((bits >> column & 1) != 0) columns.push_back(column);
  }
  return columns;
}

inline std::vector<BitDependency> bitDependencies(const DependencyList& list) {
  std::vector<BitDependency> result;
  for (int64_t k = 0; k < list.dependencyCount(); ++k) {
    auto left = list.leftSide(k);
    result.push_back({bitsOf(std::vector<int32_t>(left.begin(), left.end())), list.rightColumn(k)});
  }
  return result;
}

// Applies every dependency whose left side is in, until none adds a column.
inline Bits textbookClosure(Bits start, const std::vector<BitDependency>& dependencies) {
  Bits closure = start;
  for (bool changed = true; changed;) {
    changed = false;
    for (const BitDependency& dependency : dependencies) {
      Bits right = Bits{1} << dependency.right;
      if ((dependency.left & ~closure) == 0 && (closure & right) == 0) {
        closure |= right;
        changed = true;
      }
    }
  }
  return closure;
}

// Every subset of `set`, by size and then by columns.
inline std::vector<Bits> subsetsInOrder(Bits set) {
  std::vector<Bits> subsets;
  for (Bits subset = set;; subset = (subset - 1) & set) {
    subsets.push_back(subset);
    if (subset == 0) break;
  }
  std::sort(subsets.begin(), subsets.end(), [](Bits a, Bits b) {
    if (std::popcount(a) != std::popcount(b)) return std::popcount(a) < std::popcount(b);
    return columnsOf(a) < columnsOf(b);
  });
  return subsets;
}

// The keys of `relation` under the dependencies, in the order above.
inline std::vector<Bits> keysByEverySubset(Bits relation,
                                           const std::vector<BitDependency>& dependencies) {
  std::vector<Bits> keys;
  for (Bits subset : subsetsInOrder(relation)) {
    bool superkey = (textbookClosure(subset, dependencies) & relation) == relation;
    bool holdsKey =
        std::any_of(keys.begin(), keys.end(), [&](Bits key) { return (key & ~subset) == 0; });
    if (superkey && !holdsKey) keys.push_back(subset);
  }
  return keys;
}

inline Bits componentBits(const Model& model, int64_t row) {
  auto columns = model.components.row(row);
  return bitsOf(std::vector<int32_t>(columns.begin(), columns.end()));
}

// The decomposition with one more component, chased by the slow reference chase.
inline bool losslessWith(const Model& model, const std::vector<int32_t>& added) {
  ComponentList components = model.components;
  components.addRow(added);
  Tableau tableau = numberedTableau(components, model.attributeCount());
  runReferenceChase(tableau, model.dependencies);
  return hasDistinguishedRow(tableau);
}

// The columns' names, for messages and expected values.
inline std::string namesOf(const Model& model, const std::vector<int32_t>& columns,
                           std::string_view separator = "") {
  std::string names;
  for (int32_t column : columns) {
    if (!names.empty()) names += separator;
    names += model.registry.name(column);
  }
  return names;
}

// Hands `check` each of `rounds` models of up to 8 attributes drawn from `seed`, with its input
// for the failure message.
template <class Check>
void forSmallModels(uint32_t seed, int rounds, Check check) {
  std::mt19937 random(seed);
  for (int round = 0; round < rounds && !::testing::Test::HasFatalFailure(); ++round) {
    std::string input = randomInput(random, InputShape{5, 7, 10, true, false});
    SCOPED_TRACE(input);
    check(readModel(input));
  }
}

}  // namespace lossless

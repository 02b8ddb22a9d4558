/*
 * Applies one dependency to the whole tableau in four steps that must run in order. sortRows
 * orders the rows, and neighbours that agree on the left side are united in a union-find.
 * linkedRuns can record the groups only before the second sort. Sorting on the right column then
 * unites rows sharing a symbol, and rewriteColumn gives every cell of a set the set's smallest
 * symbol. order_, parent_ and smallest_ are scratch rebuilt by each call, while zeroCounts_ and
 * distinguishedRow_ carry over between calls.
 */
#include "recorded_chase/row_grouping.h"

#include <algorithm>
#include <climits>
#include <map>
#include <numeric>
#include <utility>

namespace lossless {
namespace {

// Each merge with its replaced symbols listed once, ascending.
std::vector<SymbolMerge> mergesOf(std::map<int32_t, SymbolMerge>& byTarget) {
  std::vector<SymbolMerge> merges;
  // The map iterates by ascending target, so the merges come out ordered by `into`; `rows` is
  // already ascending because pendingMerges scans rows in order.
  for (auto& [into, merge] : byTarget) {
    merge.into = into;
    merge.symbols = merge.from;
    std::sort(merge.symbols.begin(), merge.symbols.end());
    merge.symbols.erase(std::unique(merge.symbols.begin(), merge.symbols.end()),
                        merge.symbols.end());
    merges.push_back(std::move(merge));
  }
  return merges;
}

}  // namespace

RowGrouping::RowGrouping(Tableau& tableau) : tableau_(tableau) {
  zeroCounts_.assign(static_cast<size_t>(tableau_.rowCount), 0);
  for (int64_t row = 0; row < tableau_.rowCount; ++row) {
    for (int32_t column = 0; column < tableau_.attributeCount; ++column) {
      if (tableau_.at(row, column) == 0) ++zeroCounts_[row];
    }
    // Only the first qualifying row is kept. With no attributes, every count matches, so row 0 is
    // taken.
    if (zeroCounts_[row] == tableau_.attributeCount && distinguishedRow_ < 0) {
      distinguishedRow_ = row;
    }
  }
}

bool RowGrouping::apply(std::span<const int32_t> left, int32_t right, FunctionalStep* step) {
  sortRows(left);
  // With no two rows agreeing, each set is one row or rows already sharing their right symbol, so
  // nothing could change.
  if (!linkRowsAgreeingOn(left)) return false;
  if (step != nullptr) step->agreeingRows = linkedRuns();
  linkRowsSharingSymbol(right);
  return rewriteColumn(right, step);
}

void RowGrouping::sortRows(std::span<const int32_t> columns) {
  order_.resize(static_cast<size_t>(tableau_.rowCount));
  std::iota(order_.begin(), order_.end(), 0);
  // Ties fall to the row index, so equal keys form runs in ascending rows and the order is fixed.
  std::sort(order_.begin(), order_.end(), [&](int64_t a, int64_t b) {
    for (int32_t column : columns) {
      int32_t x = tableau_.at(a, column), y = tableau_.at(b, column);
      if (x != y) return x < y;
    }
    return a < b;
  });
}

bool RowGrouping::linkRowsAgreeingOn(std::span<const int32_t> left) {
  parent_.resize(order_.size());
  std::iota(parent_.begin(), parent_.end(), 0);
  bool linked = false;
  for (size_t i = 1; i < order_.size(); ++i) {
    int64_t a = order_[i - 1], b = order_[i];
    // After the sort, rows agreeing on all of `left` are adjacent, so linking neighbours joins
    // each whole group. An empty `left` links every row.
    if (std::all_of(left.begin(), left.end(), [&](int32_t column) {
          return tableau_.at(a, column) == tableau_.at(b, column);
        })) {
      unite(a, b);
      linked = true;
    }
  }
  return linked;
}

// Only neighbours in the order are linked so far, so each group is a run of it, in ascending
// rows.
std::vector<std::vector<int64_t>> RowGrouping::linkedRuns() {
  std::vector<std::vector<int64_t>> groups;
  for (size_t begin = 0, end = 0; begin < order_.size(); begin = end) {
    for (end = begin + 1; end < order_.size() && find(order_[end]) == find(order_[begin]);) ++end;
    // Single-row runs are dropped. Sorting the groups lexicographically orders them by first row.
    if (end - begin > 1) groups.emplace_back(order_.begin() + begin, order_.begin() + end);
  }
  std::sort(groups.begin(), groups.end());
  return groups;
}

// Equating a symbol in one group equates it in every row that holds it.
void RowGrouping::linkRowsSharingSymbol(int32_t right) {
  // This overwrites order_, so linkedRuns can no longer read the left-side runs.
  sortRows(std::span<const int32_t>(&right, 1));
  for (size_t i = 1; i < order_.size(); ++i) {
    if (tableau_.at(order_[i - 1], right) == tableau_.at(order_[i], right)) {
      unite(order_[i - 1], order_[i]);
    }
  }
}

// The changes that rewriteColumn is about to make, by target symbol, once the smallest symbol
// of each linked set is known.
std::vector<SymbolMerge> RowGrouping::pendingMerges(int32_t right) {
  std::map<int32_t, SymbolMerge> byTarget;
  for (int64_t row = 0; row < tableau_.rowCount; ++row) {
    // Rows already holding the target are left out. For a set with cells 3, 5, 5, the merge into 3
    // lists both 5-rows, from {5, 5}, symbols {5}.
    int32_t symbol = smallest_[find(row)], cell = tableau_.at(row, right);
    if (cell == symbol) continue;
    byTarget[symbol].rows.push_back(row);
    byTarget[symbol].from.push_back(cell);
  }
  return mergesOf(byTarget);
}

bool RowGrouping::rewriteColumn(int32_t right, FunctionalStep* step) {
  // Indexed by root; INT32_MAX lets any cell lower it.
  smallest_.assign(order_.size(), INT32_MAX);
  for (int64_t row = 0; row < tableau_.rowCount; ++row) {
    int32_t& least = smallest_[find(row)];
    least = std::min(least, tableau_.at(row, right));
  }
  if (step != nullptr) step->merges = pendingMerges(right);
  bool changed = false;
  for (int64_t row = 0; row < tableau_.rowCount; ++row) {
    int32_t symbol = smallest_[find(row)];
    int32_t& cell = tableau_.at(row, right);
    if (cell == symbol) continue;
    cell = symbol;
    changed = true;
    // A cell only becomes 0 from a nonzero symbol here, so each count rises by one at most once
    // per cell.
    if (symbol == 0 && ++zeroCounts_[row] == tableau_.attributeCount && distinguishedRow_ < 0) {
      distinguishedRow_ = row;
    }
  }
  return changed;
}

int64_t RowGrouping::find(int64_t row) {
  while (parent_[row] != row) row = parent_[row] = parent_[parent_[row]];
  return row;
}

void RowGrouping::unite(int64_t a, int64_t b) {
  a = find(a);
  b = find(b);
  // The larger root goes under the smaller, so a set's root is its lowest row.
  if (a != b) parent_[std::max(a, b)] = std::min(a, b);
}

}  // namespace lossless

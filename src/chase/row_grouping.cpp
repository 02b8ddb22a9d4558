/*
 * Applies one dependency to the whole tableau. Rows are sorted on the left-side columns, and
 * neighbours that agree are united in a union-find. Rows holding the same right-column symbol are
 * then united too, and each row's right cell is rewritten to the smallest symbol in its set. The
 * steps must run in that order: the second re-sorts order_, and the rewrite reads the forest that
 * both build. A zero count per row lets the rewrite note the first row that becomes all 0s. A
 * given step records the agreeing runs and the merges.
 */
#include "chase/row_grouping.h"

#include <algorithm>
#include <climits>
#include <map>
#include <numeric>

namespace lossless {
namespace {

// Each merge with its replaced symbols listed once, ascending.
std::vector<SymbolMerge> mergesOf(std::map<int32_t, SymbolMerge>& byTarget) {
  // The map is ordered, so merges come out by ascending target; e.g. a merge whose from is {7, 5,
  // 7} gets symbols {5, 7}.
  std::vector<SymbolMerge> merges;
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
    // Only the first all-0 row is kept, so this is the lowest such row.
    if (zeroCounts_[row] == tableau_.attributeCount && distinguishedRow_ < 0) {
      distinguishedRow_ = row;
    }
  }
}

bool RowGrouping::apply(std::span<const int32_t> left, int32_t right, FunctionalStep* step) {
  sortRows(left);
  // Rows united only by a shared right symbol already hold it, so without an agreeing pair no cell
  // can change.
  if (!linkRowsAgreeingOn(left, step)) return false;
  linkRowsSharingSymbol(right);
  return rewriteColumn(right, step);
}

void RowGrouping::sortRows(std::span<const int32_t> columns) {
  order_.resize(static_cast<size_t>(tableau_.rowCount));
  std::iota(order_.begin(), order_.end(), 0);
  // Lexicographic on the columns in their given order, ties by row index.
  std::sort(order_.begin(), order_.end(), [&](int64_t a, int64_t b) {
    for (int32_t column : columns) {
      int32_t x = tableau_.at(a, column), y = tableau_.at(b, column);
      if (x != y) return x < y;
    }
    return a < b;
  });
}

// Rows that agree stand side by side in the order, each run in ascending rows.
bool RowGrouping::linkRowsAgreeingOn(std::span<const int32_t> left, FunctionalStep* step) {
  parent_.resize(order_.size());
  std::iota(parent_.begin(), parent_.end(), 0);
  bool linked = false, inGroup = false;
  // Agreeing rows are contiguous, so uniting each neighbour pair unites the whole run; e.g. rows
  // 2, 5 and 9 agreeing record the group {2, 5, 9}.
  for (size_t i = 1; i < order_.size(); ++i) {
    int64_t a = order_[i - 1], b = order_[i];
    bool agree = std::all_of(left.begin(), left.end(), [&](int32_t column) {
      return tableau_.at(a, column) == tableau_.at(b, column);
    });
    if (agree) unite(a, b);
    if (agree && step != nullptr) {
      if (!inGroup) step->agreeingRows.push_back({a});
      step->agreeingRows.back().push_back(b);
    }
    linked |= agree;
    inGroup = agree;
  }
  // Groups are ordered by their rows, whatever the symbol order.
  if (step != nullptr) std::sort(step->agreeingRows.begin(), step->agreeingRows.end());
  return linked;
}

// Equating a symbol in one group equates it in every row that holds it.
void RowGrouping::linkRowsSharingSymbol(int32_t right) {
  // Reusing order_ is safe here: the left-side grouping is already held in parent_.
  sortRows(std::span<const int32_t>(&right, 1));
  for (size_t i = 1; i < order_.size(); ++i) {
    if (tableau_.at(order_[i - 1], right) == tableau_.at(order_[i], right)) {
      unite(order_[i - 1], order_[i]);
    }
  }
}

bool RowGrouping::rewriteColumn(int32_t right, FunctionalStep* step) {
  // Indexed by set root; starting at INT32_MAX lets any symbol replace it.
  smallest_.assign(order_.size(), INT32_MAX);
  for (int64_t row = 0; row < tableau_.rowCount; ++row) {
    int32_t& least = smallest_[find(row)];
    least = std::min(least, tableau_.at(row, right));
  }
  std::map<int32_t, SymbolMerge> byTarget;
  bool changed = false;
  for (int64_t row = 0; row < tableau_.rowCount; ++row) {
    int32_t symbol = smallest_[find(row)];
    int32_t& cell = tableau_.at(row, right);
    // Cells already holding their set's symbol are neither changed nor recorded.
    if (cell == symbol) continue;
    if (step != nullptr) {
      SymbolMerge& merge = byTarget[symbol];
      merge.rows.push_back(row);
      merge.from.push_back(cell);
    }
    cell = symbol;
    changed = true;
    // A count grows only when a cell is rewritten to 0.
    if (symbol == 0 && ++zeroCounts_[row] == tableau_.attributeCount && distinguishedRow_ < 0) {
      distinguishedRow_ = row;
    }
  }
  if (step != nullptr) step->merges = mergesOf(byTarget);
  return changed;
}

// Path halving: each row visited is pointed at its grandparent.
int64_t RowGrouping::find(int64_t row) {
  while (parent_[row] != row) row = parent_[row] = parent_[parent_[row]];
  return row;
}

void RowGrouping::unite(int64_t a, int64_t b) {
  a = find(a);
  b = find(b);
  // The smaller root wins, so a set's root is always its lowest row.
  if (a != b) parent_[std::max(a, b)] = std::min(a, b);
}

}  // namespace lossless

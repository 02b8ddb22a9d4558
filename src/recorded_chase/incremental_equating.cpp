/*
 * Applies functional dependencies through use lists threaded through the rows of each column a
 * dependency reads or writes, so an application finds the rows sharing a changed row's left-side
 * key without a pass over the tableau. apply() first catches up on appended rows, gathers the rows
 * changed since that dependency last ran, and unites the right-side symbols of agreeing rows in a
 * SymbolSets. It then rewrites every row of each replaced symbol and splices that symbol's use
 * list into its replacement's.
 */
#include "recorded_chase/incremental_equating.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "recorded_chase/symbol_key.h"

namespace lossless {
namespace {

// A rewritten cell, for a kept step.
struct CellChange {
  int32_t into;
  int64_t row;
  int32_t from;
  bool operator<(const CellChange& other) const {
    return std::tie(into, row) < std::tie(other.into, other.row);
  }
};

// The changes as RowGrouping writes them: by target symbol, rows ascending.
std::vector<SymbolMerge> mergesOf(std::vector<CellChange>& changes) {
  std::sort(changes.begin(), changes.end());
  std::vector<SymbolMerge> merges;
  for (const CellChange& change : changes) {
    if (merges.empty() || merges.back().into != change.into) {
      merges.emplace_back();
      merges.back().into = change.into;
    }
    merges.back().rows.push_back(change.row);
    merges.back().from.push_back(change.from);
  }
  // `from` keeps one replaced symbol per row, aligned with `rows`; `symbols` is the same without
  // repeats, ascending.
  for (SymbolMerge& merge : merges) {
    merge.symbols = merge.from;
    std::sort(merge.symbols.begin(), merge.symbols.end());
    merge.symbols.erase(std::unique(merge.symbols.begin(), merge.symbols.end()),
                        merge.symbols.end());
  }
  return merges;
}

}  // namespace

// The symbols of the right-side column that one application equates, each set named by its
// smallest member, so that the distinguished 0 wins.
class IncrementalEquating::SymbolSets {
 public:
  // An unseen symbol enters as its own root; otherwise each symbol on the path is pointed straight
  // at the root.
  int32_t find(int32_t symbol) {
    auto [at, added] = parent_.try_emplace(symbol, symbol);
    if (added || at->second == symbol) return symbol;
    int32_t root = find(at->second);
    parent_[symbol] = root;
    return root;
  }

  void unite(int32_t a, int32_t b) {
    if (a == b) return;
    a = find(a);
    b = find(b);
    // The larger root points to the smaller, so a set is named by its smallest symbol: uniting 7
    // with 3 names it 3.
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

  // Each replaced symbol and the one it becomes.
  std::vector<std::pair<int32_t, int32_t>> replacements() {
    // Only symbols pointing elsewhere are replaced; each is resolved to its root after the scan.
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const auto& entry : parent_) {
      if (entry.second != entry.first) pairs.emplace_back(entry.first, 0);
    }
    for (auto& pair : pairs) pair.second = find(pair.first);
    return pairs;
  }

 private:
  std::unordered_map<int32_t, int32_t> parent_;
};

IncrementalEquating::IncrementalEquating(Tableau& tableau, size_t dependencyCount)
    : tableau_(tableau),
      seen_(dependencyCount),
      changes_(static_cast<size_t>(tableau.attributeCount)),
      nextRow_(static_cast<size_t>(tableau.attributeCount)),
      listed_(static_cast<size_t>(tableau.attributeCount), false) {}

bool IncrementalEquating::apply(size_t dependency, std::span<const int32_t> left, int32_t right,
                                FunctionalStep* step) {
  // Appended rows are listed in the already listed columns first, so listColumn below, which lists
  // every row of a newly listed column, lists none of them twice.
  noteAddedRows();
  Seen& seen = seen_[dependency];
  for (int32_t column : left) {
    if (!listed_[column]) listColumn(column);
  }
  if (!listed_[right]) listColumn(right);
  SymbolSets sets;
  collectChangedRows(seen, left);
  for (int64_t row : changedRows_) {
    auto held = std::find_if(left.begin(), left.end(),
                             [&](int32_t column) { return tableau_.at(row, column) != 0; });
    if (held == left.end()) {
      // 0 is never replaced, so the row kept for the all-0 key holds it for good.
      if (seen.zeroRow < 0) seen.zeroRow = row;
      sets.unite(tableau_.at(seen.zeroRow, right), tableau_.at(row, right));
      continue;
    }
    // Every row of the key holds this symbol in this column: its use list finds them all.
    int32_t symbol = tableau_.at(row, *held);
    // One walk per symbol in an application covers every changed row of that key, so rows listed
    // twice in changedRows_ cost nothing more.
    if (walked_[symbol]) continue;
    walked_[symbol] = true;
    walkedSymbols_.push_back(symbol);
    uniteRowsOf(*held, symbol, left, right, sets);
  }
  // Only the marks set are cleared, so resetting costs the symbols walked, not the whole symbol
  // range.
  for (int32_t symbol : walkedSymbols_) walked_[symbol] = false;
  walkedSymbols_.clear();
  std::vector<std::pair<int32_t, int32_t>> replacements = sets.replacements();
  if (replacements.empty()) return false;
  std::vector<CellChange> changes;
  // Grouped before the rewrite below, so the groups show the rows as they agreed before the
  // application.
  if (step != nullptr) step->agreeingRows = agreeingGroups(tableau_, left);
  std::vector<int32_t>& next = nextRow_[right];
  int64_t madeDistinguished = -1;
  for (const auto& [from, into] : replacements) {
    int32_t last = -1;
    // A nonzero symbol lies in the right column only, so its use list there holds every row to
    // rewrite. The smallest row this application turns all distinguished is kept.
    for (int32_t row = firstRow_[from]; row >= 0; last = row, row = next[row]) {
      tableau_.at(row, right) = into;
      changes_[right].push_back(row);
      if (step != nullptr) changes.push_back({into, row, from});
      if (into == 0 && ++zeroCounts_[row] == tableau_.attributeCount &&
          (madeDistinguished < 0 || row < madeDistinguished)) {
        madeDistinguished = row;
      }
    }
    // The rows of `from` now hold `into`, so its list goes ahead of into's; 0 has no list, so rows
    // turned to 0 just leave it. `from` is held nowhere after this.
    if (into != 0 && last >= 0) {
      next[last] = firstRow_[into];
      firstRow_[into] = firstRow_[from];
    }
    firstRow_[from] = -1;
  }
  if (madeDistinguished >= 0 && distinguishedRow_ < 0) distinguishedRow_ = madeDistinguished;
  if (step != nullptr) step->merges = mergesOf(changes);
  return true;
}

// Unites the right-side symbols of the rows holding `symbol` in `column` that agree on the
// whole left side.
void IncrementalEquating::uniteRowsOf(int32_t column, int32_t symbol,
                                      std::span<const int32_t> left, int32_t right,
                                      SymbolSets& sets) {
  const std::vector<int32_t>& next = nextRow_[column];
  // With one left column every row on the list shares the key, so each unites with the first row's
  // right symbol.
  if (left.size() == 1) {
    for (int32_t row = firstRow_[symbol]; row >= 0; row = next[row]) {
      sets.unite(tableau_.at(firstRow_[symbol], right), tableau_.at(row, right));
    }
    return;
  }
  // The first row of each left-side key gives the symbol that the key's later rows unite with.
  std::unordered_map<SymbolKey, int32_t, SymbolKeyHash> symbolByKey;
  for (int32_t row = firstRow_[symbol]; row >= 0; row = next[row]) {
    auto [at, added] = symbolByKey.try_emplace(keyOf(tableau_, row, left), tableau_.at(row, right));
    if (!added) sets.unite(at->second, tableau_.at(row, right));
  }
}

void IncrementalEquating::noteAddedRows() {
  // zeroCounts_ holds one entry per row already noted, so its size is the first new row; rows are
  // noted in order, as listRow appends to nextRow_ by row number.
  for (int64_t row = std::ssize(zeroCounts_); row < tableau_.rowCount; ++row) {
    int32_t zeros = 0;
    for (int32_t column = 0; column < tableau_.attributeCount; ++column) {
      int32_t symbol = tableau_.at(row, column);
      if (symbol == 0) ++zeros;
      if (listed_[column]) listRow(column, row);
    }
    zeroCounts_.push_back(zeros);
  }
}

// The rows added since the dependency last ran, and those rewritten since on its left side,
// some perhaps twice.
void IncrementalEquating::collectChangedRows(Seen& seen, std::span<const int32_t> left) {
  changedRows_.clear();
  // Positions in `logged` follow the order of `left`, which must be the same at each application
  // of the dependency.
  seen.logged.resize(left.size(), 0);
  for (size_t i = 0; i < left.size(); ++i) {
    const std::vector<int64_t>& log = changes_[left[i]];
    changedRows_.insert(changedRows_.end(), log.begin() + static_cast<ptrdiff_t>(seen.logged[i]),
                        log.end());
    seen.logged[i] = log.size();
  }
  for (int64_t row = seen.rows; row < tableau_.rowCount; ++row) changedRows_.push_back(row);
  seen.rows = tableau_.rowCount;
}

void IncrementalEquating::listColumn(int32_t column) {
  if (firstRow_.empty()) {
    // Rows are only ever added from symbols already held, so none exceeds today's largest.
    int32_t largest = 0;
    for (int32_t symbol : tableau_.cells) largest = std::max(largest, symbol);
    firstRow_.assign(static_cast<size_t>(largest) + 1, -1);
    walked_.assign(firstRow_.size(), false);
  }
  listed_[column] = true;
  nextRow_[column].reserve(static_cast<size_t>(tableau_.rowCount));
  for (int64_t row = 0; row < tableau_.rowCount; ++row) listRow(column, row);
}

void IncrementalEquating::listRow(int32_t column, int64_t row) {
  std::vector<int32_t>& next = nextRow_[column];
  int32_t symbol = tableau_.at(row, column);
  // A row is pushed onto the front, so a list runs from the latest row back; a 0 is threaded on no
  // list and links to -1.
  next.push_back(symbol == 0 ? -1 : firstRow_[symbol]);
  if (symbol != 0) firstRow_[symbol] = static_cast<int32_t>(row);
}

std::vector<std::vector<int64_t>> agreeingGroups(const Tableau& tableau,
                                                 std::span<const int32_t> columns) {
  std::vector<int64_t> order(static_cast<size_t>(tableau.rowCount));
  std::iota(order.begin(), order.end(), 0);
  auto less = [&](int64_t a, int64_t b) {
    for (int32_t column : columns) {
      int32_t x = tableau.at(a, column), y = tableau.at(b, column);
      if (x != y) return x < y;
    }
    return false;
  };
  // Stable, so each group stays ascending. For one column holding 4,2,4,2,9 in rows 0 to 4, order
  // 1,3,0,2,4 gives {1,3} and {0,2}, row 4 alone is dropped, and sorting yields {0,2},{1,3}. With
  // no columns all rows form one group.
  std::stable_sort(order.begin(), order.end(), less);
  std::vector<std::vector<int64_t>> groups;
  for (size_t begin = 0, end = 0; begin < order.size(); begin = end) {
    for (end = begin + 1; end < order.size() && !less(order[begin], order[end]);) ++end;
    if (end - begin > 1) groups.emplace_back(order.begin() + begin, order.begin() + end);
  }
  std::sort(groups.begin(), groups.end());
  return groups;
}

}  // namespace lossless

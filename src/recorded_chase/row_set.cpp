/*
 * Finds rows by all their cells, mapping a hash of the cells to a row index and resolving
 * collisions by comparing the cells the tableau holds now. rebuild re-adds every row, so of equal
 * rows only the first is kept. appendRow leaves the set alone, so a new row is found only after
 * add.
 */
#include "recorded_chase/row_set.h"

#include <algorithm>

#include "recorded_chase/symbol_key.h"

namespace lossless {

void RowSet::rebuild(const Tableau& tableau) {
  rowsByHash_.clear();
  for (int64_t row = 0; row < tableau.rowCount; ++row) add(tableau, row);
}

void RowSet::add(const Tableau& tableau, int64_t row) {
  std::span<const int32_t> cells = rowCells(tableau, row);
  // A row equal to one already present is not entered, which keeps duplicates out of each bucket.
  if (!contains(tableau, cells)) rowsByHash_.emplace(SymbolKeyHash{}(cells), row);
}

bool RowSet::contains(const Tableau& tableau, std::span<const int32_t> cells) const {
  auto [first, last] = rowsByHash_.equal_range(SymbolKeyHash{}(cells));
  return std::any_of(first, last, [&](const auto& entry) {
    // std::equal rather than std::ranges::equal, which the page's libc++ (emscripten) lacks.
    std::span<const int32_t> other = rowCells(tableau, entry.second);
    return std::equal(other.begin(), other.end(), cells.begin(), cells.end());
  });
}

void appendRow(Tableau& tableau, std::span<const int32_t> cells) {
  tableau.cells.insert(tableau.cells.end(), cells.begin(), cells.end());
  ++tableau.rowCount;
}

}  // namespace lossless

#include "chase/tableau.h"

#include <algorithm>

namespace lossless {

void numberSymbols(Tableau& tableau) {
  int32_t next = 1;
  for (int32_t& cell : tableau.cells) {
    if (cell == -1) cell = next++;
  }
}

ColumnBits zeroCellsOf(const ComponentList& components, int32_t attributeCount) {
  ColumnBits zeros(components.rowCount(), attributeCount);
  for (int64_t row = 0; row < components.rowCount(); ++row) {
    for (int32_t column : components.row(row)) zeros.add(static_cast<int32_t>(row), column);
  }
  return zeros;
}

Tableau numberedTableau(const ComponentList& components, int32_t attributeCount) {
  return tableauWithZeros(zeroCellsOf(components, attributeCount), components.rowCount());
}

// Row by row as the cells lie, each row written while in cache; the columns' words of the
// current 64 rows are gathered first, so each cell costs a shift, not a lookup.
Tableau tableauWithZeros(const ColumnBits& zeros, int64_t rowCount) {
  Tableau tableau;
  tableau.rowCount = rowCount;
  tableau.attributeCount = zeros.columnCount();
  auto columns = static_cast<size_t>(tableau.attributeCount);
  tableau.cells.reserve(static_cast<size_t>(rowCount) * columns);
  std::vector<uint64_t> words(columns);
  int32_t next = 1;
  for (int64_t row = 0; row < rowCount; ++row) {
    if (row % 64 == 0) {
      for (size_t column = 0; column < columns; ++column) {
        words[column] = zeros.column(static_cast<int32_t>(column))[static_cast<size_t>(row / 64)];
      }
    }
    tableau.cells.resize(tableau.cells.size() + columns);
    int32_t* cells = tableau.cells.data() + row * tableau.attributeCount;
    for (size_t column = 0; column < columns; ++column) {
      bool zero = (words[column] >> (row % 64) & 1) != 0;
      cells[column] = zero ? 0 : next;
      next += zero ? 0 : 1;
    }
  }
  return tableau;
}

bool isDistinguishedRow(const Tableau& tableau, int64_t row) {
  auto begin = tableau.cells.begin() + row * tableau.attributeCount;
  return std::all_of(begin, begin + tableau.attributeCount, [](int32_t cell) { return cell == 0; });
}

int64_t firstDistinguishedRow(const Tableau& tableau) {
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    if (isDistinguishedRow(tableau, row)) return row;
  }
  return -1;
}

}  // namespace lossless

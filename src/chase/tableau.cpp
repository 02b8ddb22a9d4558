#include "chase/tableau.h"

#include <algorithm>

namespace lossless {

void numberSymbols(Tableau& tableau) {
  int32_t next = 1;
  for (int32_t& cell : tableau.cells) {
    if (cell == -1) cell = next++;
  }
}

// A row at a time, each laid out, marked and numbered while it is in cache: one pass over
// memory that is written once, with no zero-fill before it.
Tableau numberedTableau(const ComponentList& components, int32_t attributeCount) {
  Tableau tableau;
  tableau.rowCount = components.rowCount();
  tableau.attributeCount = attributeCount;
  tableau.cells.reserve(static_cast<size_t>(tableau.rowCount) * attributeCount);
  int32_t next = 1;
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    tableau.cells.insert(tableau.cells.end(), static_cast<size_t>(attributeCount), -1);
    int32_t* cells = tableau.cells.data() + row * attributeCount;
    for (int32_t column : components.row(row)) cells[column] = 0;
    for (int32_t column = 0; column < attributeCount; ++column) {
      if (cells[column] == -1) cells[column] = next++;
    }
  }
  return tableau;
}

// Row by row as the cells lie; the bits of 64 rows are one word per column, read 64 times.
Tableau tableauWithZeros(const ColumnBits& zeros, int64_t rowCount) {
  Tableau tableau;
  tableau.rowCount = rowCount;
  tableau.attributeCount = zeros.columnCount();
  tableau.cells.reserve(static_cast<size_t>(rowCount) * tableau.attributeCount);
  int32_t next = 1;
  for (int64_t row = 0; row < rowCount; ++row) {
    for (int32_t column = 0; column < tableau.attributeCount; ++column) {
      tableau.cells.push_back(zeros.has(static_cast<int32_t>(row), column) ? 0 : next++);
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

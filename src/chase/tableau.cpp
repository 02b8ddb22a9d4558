#include "chase/tableau.h"

#include <algorithm>

namespace lossless {

void numberSymbols(Tableau& tableau) {
  int32_t next = 1;
  for (int32_t& cell : tableau.cells) {
    if (cell == -1) cell = next++;
  }
}

Tableau numberedTableau(const ComponentList& components, int32_t attributeCount) {
  Tableau tableau;
  tableau.rowCount = components.rowCount();
  tableau.attributeCount = attributeCount;
  tableau.cells.assign(static_cast<size_t>(tableau.rowCount) * attributeCount, -1);
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    for (int32_t column : components.row(row)) tableau.at(row, column) = 0;
  }
  numberSymbols(tableau);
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

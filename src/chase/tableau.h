// The grid of the tableau test: one row per component, one column per attribute, row-major.
// A cell holds 0, the distinguished symbol, or a positive non-distinguished symbol; -1 marks
// a cell not yet numbered. Symbols only ever decrease, so a 0 stays a 0.
#pragma once

#include <cstdint>
#include <vector>

#include "chase/column_bits.h"
#include "model/component_lines.h"
#include "model/model.h"

namespace lossless {

struct Tableau {
  int64_t rowCount = 0;
  int32_t attributeCount = 0;
  std::vector<int32_t> cells;

  int32_t& at(int64_t row, int32_t column) {
    return cells[static_cast<size_t>(row) * attributeCount + column];
  }
  int32_t at(int64_t row, int32_t column) const {
    return cells[static_cast<size_t>(row) * attributeCount + column];
  }
};

// Numbers the cells still holding -1 as 1, 2, 3, ... in row-major order.
void numberSymbols(Tableau& tableau);

// The tableau every chase starts from: a row per component with 0 in its attributes' columns,
// and the other cells numbered.
Tableau numberedTableau(const ComponentList& components, int32_t attributeCount);
inline Tableau numberedTableau(const Model& model) {
  return numberedTableau(model.components, model.attributeCount());
}

// The 0s of the numbered tableau, a set of rows per column, straight from the components.
ColumnBits zeroCellsOf(const ComponentList& components, int32_t attributeCount);

// The tableau of `rowCount` rows holding 0 where `zeros` has a row, and its other cells
// numbered 1, 2, 3, ... in row-major order.
Tableau tableauWithZeros(const ColumnBits& zeros, int64_t rowCount);

// The cells of a tableau holding 0, as a set of rows per column and a count per row.
struct ZeroCells {
  ColumnBits columns;
  std::vector<int32_t> perRow;
};

// The same tableau, laid out from `zeros.columns`; the 0s of each row are counted on the way
// into `zeros.perRow`.
Tableau tableauWithZeros(ZeroCells& zeros, int64_t rowCount);

// True when the row holds 0 in every column (a row of no columns counts).
bool isDistinguishedRow(const Tableau& tableau, int64_t row);

// The first row that holds 0 in every column, or -1.
int64_t firstDistinguishedRow(const Tableau& tableau);

inline bool hasDistinguishedRow(const Tableau& tableau) {
  return firstDistinguishedRow(tableau) >= 0;
}

}  // namespace lossless

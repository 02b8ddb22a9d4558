#include "chase/linked_cells.h"

#include <algorithm>

#include "chase/column_bits.h"

namespace lossless {
namespace {

int32_t linkTo(int32_t row) { return -1 - row; }
int32_t linkedRow(int32_t link) { return -1 - link; }

}  // namespace

// Path halving: each cell passed links to its grandparent, so paths stay short without a rank
// kept per class.
int32_t linkedRoot(Tableau& tableau, int32_t row, int32_t column) {
  for (;;) {
    int32_t& cell = tableau.at(row, column);
    if (cell >= 0) return row;
    int32_t parent = linkedRow(cell);
    int32_t above = tableau.at(parent, column);
    if (above >= 0) return parent;
    cell = above;
    row = linkedRow(above);
  }
}

void linkCells(Tableau& tableau, int32_t column, int32_t row, int32_t intoRow) {
  int32_t root = linkedRoot(tableau, intoRow, column);
  int32_t joined = linkedRoot(tableau, row, column);
  int32_t& symbol = tableau.at(root, column);
  symbol = std::min(symbol, tableau.at(joined, column));
  tableau.at(joined, column) = linkTo(root);
}

// Roots first, so that each class's ring starts at its root; a link overwritten with its
// symbol still leads the cells linked to it to the right symbol.
void listLinkedColumn(Tableau& tableau, int32_t column, std::span<const uint64_t> sharedRows,
                      SymbolClasses& classes) {
  forEachRow(sharedRows, [&](int32_t row) {
    int32_t cell = tableau.at(row, column);
    if (cell > 0) classes.create(cell, row);
  });
  forEachRow(sharedRows, [&](int32_t row) {
    if (tableau.at(row, column) >= 0) return;
    int32_t symbol = linkedSymbol(tableau, row, column);
    tableau.at(row, column) = symbol;
    classes.addRow(symbol, symbol, row);
  });
}

}  // namespace lossless

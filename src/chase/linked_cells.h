// The classes of a tableau column kept in the column's own cells, as union-find: a class's root
// cell holds its smallest symbol, any other cell a link to another row of the class, written
// -1 - row so that links and symbols never meet. A class costs no memory of its own, but its
// rows cannot be listed without a scan of the column; listLinkedColumn turns such a column
// into rings (see SymbolClasses) once its classes must be listed.
#pragma once

#include <cstdint>
#include <span>

#include "chase/symbol_classes.h"
#include "chase/tableau.h"

namespace lossless {

// The root row of the class of the cell, shortening the path on the way.
int32_t linkedRoot(Tableau& tableau, int32_t row, int32_t column);

// The class's smallest symbol: the cell itself unless it is a link.
inline int32_t linkedSymbol(Tableau& tableau, int32_t row, int32_t column) {
  int32_t cell = tableau.at(row, column);
  return cell >= 0 ? cell : tableau.at(linkedRoot(tableau, row, column), column);
}

// Joins the class of `row` into the class of `intoRow`, whose root stays the root; the two must
// be distinct classes of non-distinguished symbols.
void linkCells(Tableau& tableau, int32_t column, int32_t row, int32_t intoRow);

// Rewrites the column so that every cell holds its class's smallest symbol, and enters each
// class of two rows or more (the rows in `sharedRows`, but those holding 0) into `classes`,
// named by that symbol, its root row first.
void listLinkedColumn(Tableau& tableau, int32_t column, std::span<const uint64_t> sharedRows,
                      SymbolClasses& classes);

}  // namespace lossless

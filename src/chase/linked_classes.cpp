/*
 * Union-find over tableau cells, with sizes stored separately only for classes of three rows or
 * more. root follows links written as -1 - row, halving paths as it goes. link joins two roots,
 * keeps the smaller symbol at the surviving root and records the summed size there when it exceeds
 * two. list turns a column's links into rings and drops their size entries. Sizes sit in an
 * open-addressing table keyed by row * attributeCount + column, kept at most half full.
 */
#include "chase/linked_classes.h"

#include <algorithm>

#include "chase/column_bits.h"
#include "chase/probed_slots.h"

namespace lossless {
namespace {

int32_t linkTo(int32_t row) { return -1 - row; }
int32_t linkedRow(int32_t link) { return -1 - link; }

}  // namespace

// Path halving: each cell passed links to its grandparent, which keeps paths short.
int32_t LinkedClasses::root(int32_t row, int32_t column) {
  for (;;) {
    int32_t& cell = tableau_.at(row, column);
    if (cell >= 0) return row;
    int32_t parent = linkedRow(cell);
    int32_t above = tableau_.at(parent, column);
    if (above >= 0) return parent;
    cell = above;
    row = linkedRow(above);
  }
}

int32_t LinkedClasses::size(int32_t root, int32_t column) const {
  // A class of two rows has no entry, so find ends at an empty slot, whose cell is -1, and 2 is
  // the answer.
  const Size& entry = sizes_[find(cellOf(root, column))];
  return entry.cell < 0 ? 2 : entry.size;
}

void LinkedClasses::link(int32_t column, int32_t row, int32_t rowSize, int32_t intoRow,
                         int32_t intoSize) {
  int32_t into = root(intoRow, column);
  int32_t joined = root(row, column);
  int32_t& symbol = tableau_.at(into, column);
  symbol = std::min(symbol, tableau_.at(joined, column));
  tableau_.at(joined, column) = linkTo(into);
  // The joined root is no longer a root; a class of one or two rows had no entry to drop.
  if (rowSize > 2) forget(cellOf(joined, column));
  if (rowSize + intoSize > 2) setSize(cellOf(into, column), rowSize + intoSize);
}

// Roots first, so that each class's ring starts at its root; a link overwritten with its
// symbol still leads the cells linked to it to the right symbol.
void LinkedClasses::list(int32_t column, std::span<const uint64_t> sharedRows,
                         SymbolClasses& classes) {
  forEachRow(sharedRows, [&](int32_t row) {
    int32_t cell = tableau_.at(row, column);
    if (cell <= 0) return;
    classes.create(cell, row);
    forget(cellOf(row, column));
  });
  forEachRow(sharedRows, [&](int32_t row) {
    if (tableau_.at(row, column) >= 0) return;
    int32_t smallest = symbol(row, column);
    tableau_.at(row, column) = smallest;
    classes.addRow(smallest, smallest, row);
  });
}

size_t LinkedClasses::find(int32_t cell) const {
  size_t slot = home(cell);
  while (sizes_[slot].cell >= 0 && sizes_[slot].cell != cell) slot = next(slot);
  return slot;
}

void LinkedClasses::setSize(int32_t cell, int32_t size) {
  size_t slot = find(cell);
  if (sizes_[slot].cell < 0) {
    if (2 * (count_ + 1) > sizes_.size()) {
      grow();
      slot = find(cell);
    }
    ++count_;
  }
  sizes_[slot] = {cell, size};
}

void LinkedClasses::forget(int32_t cell) {
  size_t slot = find(cell);
  if (sizes_[slot].cell < 0) return;
  eraseSlot(
      sizes_, slot, [this](const Size& entry) { return home(entry.cell); },
      [](const Size& entry) { return entry.cell < 0; });
  --count_;
}

void LinkedClasses::grow() {
  // shift_ falls first, as doubleSlots needs home to answer for the doubled size: 16 slots keep
  // the top 4 bits of the product (shift 60), and 32 keep 5.
  --shift_;
  doubleSlots(
      sizes_, [this](const Size& entry) { return home(entry.cell); },
      [](const Size& entry) { return entry.cell < 0; });
}

}  // namespace lossless

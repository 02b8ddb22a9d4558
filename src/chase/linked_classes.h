// The classes of tableau columns kept in the columns' own cells, as union-find: a class's root
// cell holds its smallest symbol, any other cell a link to another row of the class, written
// -1 - row so that links and symbols never meet. A class of two rows costs nothing more, a
// larger one its size in a table by root cell, so that classes are joined smaller into larger
// as rings would be, and a class's root is the row its ring would start with. Rows cannot be
// listed without a scan of the column: `list` turns a column into rings (see SymbolClasses)
// once its classes must be listed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "chase/symbol_classes.h"
#include "chase/tableau.h"

namespace lossless {

class LinkedClasses {
 public:
  explicit LinkedClasses(Tableau& tableau) : tableau_(tableau) { sizes_.resize(kInitialSize); }

  // The root row of the class of the cell, shortening the path on the way.
  int32_t root(int32_t row, int32_t column);
  // The class's smallest symbol: the cell itself unless it is a link.
  int32_t symbol(int32_t row, int32_t column) {
    int32_t cell = tableau_.at(row, column);
    return cell >= 0 ? cell : tableau_.at(root(row, column), column);
  }
  // The number of rows of the class rooted at `root`, which holds two rows or more.
  int32_t size(int32_t root, int32_t column) const;

  // Joins the class of `row`, of `rowSize` rows, into the class of `intoRow`, of `intoSize`,
  // whose root stays the root; both hold non-distinguished symbols.
  void link(int32_t column, int32_t row, int32_t rowSize, int32_t intoRow, int32_t intoSize);

  // Rewrites the column so that every cell holds its class's smallest symbol, and enters each
  // class of two rows or more (the rows in `sharedRows`, but those holding 0) into `classes`,
  // named by that symbol, its root row first. The column's classes are no longer linked.
  void list(int32_t column, std::span<const uint64_t> sharedRows, SymbolClasses& classes);

 private:
  struct Size {
    int32_t cell = -1;  // -1: an empty slot
    int32_t size = 0;
  };
  static constexpr size_t kInitialSize = 16;

  int32_t cellOf(int32_t row, int32_t column) const {
    return static_cast<int32_t>(row * static_cast<int64_t>(tableau_.attributeCount) + column);
  }
  size_t home(int32_t cell) const {
    return (static_cast<uint64_t>(cell) * 0x9E3779B97F4A7C15ull) >> shift_;
  }
  size_t next(size_t slot) const { return (slot + 1) & (sizes_.size() - 1); }
  size_t find(int32_t cell) const;  // the slot of `cell`, or the empty slot that ends its run
  void setSize(int32_t cell, int32_t size);
  void forget(int32_t cell);
  void grow();

  Tableau& tableau_;
  std::vector<Size> sizes_;  // of classes of three rows or more, by root cell
  size_t count_ = 0;
  int shift_ = 64 - 4;  // log2 of kInitialSize
};

}  // namespace lossless

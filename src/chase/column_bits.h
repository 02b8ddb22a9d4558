// A set of rows for every column of a tableau, one bit a cell, each column's bits together, so
// that the rows in the sets of several columns at once are found a word of 64 rows at a time.
// Rows are only ever added.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "model/large_block_allocator.h"

namespace lossless {

class ColumnBits {
 public:
  ColumnBits(int64_t rowCount, int32_t columnCount)
      : wordsPerColumn_(static_cast<size_t>((rowCount + 63) / 64)),
        columnCount_(columnCount),
        words_(wordsPerColumn_ * static_cast<size_t>(columnCount), 0) {}

  void add(int32_t row, int32_t column) { word(row, column) |= bit(row); }
  // Adds the rows of one word, the word-th 64 rows, to the column's set.
  void addWord(int32_t column, size_t word, uint64_t rows) {
    words_[index(0, column) + word] |= rows;
  }
  // Adds the `word`-th 64 rows of every column, one word a column in `block` (gathered a
  // block of rows at a time, as the cells lie), and clears `block` for the next 64.
  void addBlock(size_t word, std::span<uint64_t> block);
  // Adds `rows`, as words of 64 rows, to the column's set; returns how many were not in it.
  inline int64_t addRows(int32_t column, std::span<const uint64_t> rows);
  // The number of rows in the column's set.
  inline int64_t count(int32_t column) const;
  // The last row of the column's set, or -1 when it is empty.
  int32_t lastRow(int32_t column) const;
  // Whether the column's set holds some of `rows`.
  inline bool meets(int32_t column, std::span<const uint64_t> rows) const;
  // Adds the rows of `other`'s set of the column, a tableau of the same size.
  void addColumn(const ColumnBits& other, int32_t column) {
    for (size_t i = index(0, column), end = i + wordsPerColumn_; i < end; ++i) {
      words_[i] |= other.words_[i];
    }
  }
  bool has(int32_t row, int32_t column) const {
    return (words_[index(row, column)] & bit(row)) != 0;
  }
  std::span<const uint64_t> column(int32_t column) const {
    return std::span<const uint64_t>(words_).subspan(column * wordsPerColumn_, wordsPerColumn_);
  }
  size_t wordsPerColumn() const { return wordsPerColumn_; }
  int32_t columnCount() const { return columnCount_; }

 private:
  static uint64_t bit(int32_t row) { return uint64_t{1} << (row & 63); }
  size_t index(int32_t row, int32_t column) const {
    return column * wordsPerColumn_ + static_cast<size_t>(row >> 6);
  }
  uint64_t& word(int32_t row, int32_t column) { return words_[index(row, column)]; }

  size_t wordsPerColumn_;
  int32_t columnCount_;
  // A tall tableau's sets run to megabytes, each stage drawing its own: mapped in huge pages,
  // they are filled without a page fault every 4 KB.
  LargeVector<uint64_t> words_;
};

// The number of bits set in the word. std::popcount is a library call a word where the
// build may not assume the instruction (plain x86-64); this stays inline, and counts a
// column in a few cycles a word.
inline int countBits(uint64_t word) {
  word -= (word >> 1) & 0x5555555555555555ull;
  word = (word & 0x3333333333333333ull) + ((word >> 2) & 0x3333333333333333ull);
  word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((word * 0x0101010101010101ull) >> 56);
}

// Inline: the bounds and the closure call these once a side or a column, a million times on
// inputs of a million lines over a word of rows.
int64_t ColumnBits::addRows(int32_t column, std::span<const uint64_t> rows) {
  uint64_t* words = &words_[index(0, column)];
  int64_t added = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    added += countBits(rows[i] & ~words[i]);
    words[i] |= rows[i];
  }
  return added;
}

int64_t ColumnBits::count(int32_t column) const {
  int64_t rows = 0;
  for (uint64_t word : this->column(column)) rows += countBits(word);
  return rows;
}

bool ColumnBits::meets(int32_t column, std::span<const uint64_t> rows) const {
  auto words = this->column(column);
  for (size_t i = 0; i < rows.size(); ++i) {
    if ((words[i] & rows[i]) != 0) return true;
  }
  return false;
}

// Clears the bits of `rows` past the last of `rowCount` rows, which a filled word or a side of
// no columns sets.
inline void clearPastLastRow(std::vector<uint64_t>& rows, int64_t rowCount) {
  if (int64_t tail = rowCount % 64; tail != 0 && !rows.empty()) {
    rows.back() &= (uint64_t{1} << tail) - 1;
  }
}

// Sets `rows` to the rows in every given column's set, as words of 64 rows.
void rowsInAll(const ColumnBits& bits, std::span<const int32_t> columns,
               std::vector<uint64_t>& rows);

// Calls visit(row) for every row whose bit is set, in increasing order.
template <class Visit>
void forEachRow(std::span<const uint64_t> words, Visit visit) {
  for (size_t i = 0; i < words.size(); ++i) {
    for (uint64_t word = words[i]; word != 0; word &= word - 1) {
      visit(static_cast<int32_t>(i * 64 + std::countr_zero(word)));
    }
  }
}

}  // namespace lossless

#include "chase/column_bits.h"

#include <algorithm>

namespace lossless {

bool ColumnBits::meets(int32_t column, std::span<const uint64_t> rows) const {
  auto words = this->column(column);
  for (size_t i = 0; i < rows.size(); ++i) {
    if ((words[i] & rows[i]) != 0) return true;
  }
  return false;
}

int64_t ColumnBits::count(int32_t column) const {
  int64_t rows = 0;
  for (uint64_t word : this->column(column)) rows += countBits(word);
  return rows;
}

int32_t ColumnBits::lastRow(int32_t column) const {
  auto words = this->column(column);
  for (size_t i = words.size(); i-- > 0;) {
    if (words[i] != 0) return static_cast<int32_t>(i * 64 + 63 - std::countl_zero(words[i]));
  }
  return -1;
}

void ColumnBits::addBlock(size_t word, std::vector<uint64_t>& block) {
  for (int32_t column = 0; column < columnCount(); ++column) {
    if (block[column] == 0) continue;
    addWord(column, word, block[column]);
    block[column] = 0;
  }
}

int64_t ColumnBits::addRows(int32_t column, std::span<const uint64_t> rows) {
  uint64_t* words = &words_[index(0, column)];
  int64_t added = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    added += countBits(rows[i] & ~words[i]);
    words[i] |= rows[i];
  }
  return added;
}

// A million sides of a few columns over a few rows each call this: the first column is
// copied rather than ANDed into a filled vector, and the vector keeps its memory.
void rowsInAll(const ColumnBits& bits, std::span<const int32_t> columns,
               std::vector<uint64_t>& rows) {
  rows.resize(bits.wordsPerColumn());
  if (columns.empty()) {
    std::fill(rows.begin(), rows.end(), ~uint64_t{0});
    return;
  }
  auto first = bits.column(columns[0]);
  std::copy(first.begin(), first.end(), rows.begin());
  for (int32_t column : columns.subspan(1)) {
    auto words = bits.column(column);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] &= words[i];
  }
}

}  // namespace lossless

#include "chase/column_bits.h"

#include <algorithm>

namespace lossless {

int32_t ColumnBits::lastRow(int32_t column) const {
  auto words = this->column(column);
  for (size_t i = words.size(); i-- > 0;) {
    if (words[i] != 0) return static_cast<int32_t>(i * 64 + 63 - std::countl_zero(words[i]));
  }
  return -1;
}

void ColumnBits::addBlock(size_t word, std::span<uint64_t> block) {
  for (int32_t column = 0; column < columnCount(); ++column) {
    if (block[column] == 0) continue;
    addWord(column, word, block[column]);
    block[column] = 0;
  }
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

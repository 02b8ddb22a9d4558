/*
 * Starts counting a side: it gets the next block of rowCount_ rows in rows_, then for each left
 * column every row whose bit in that column's shared words is clear gains one.
 */
#include "chase/long_side_rows.h"

namespace lossless {

void LongSideRows::count(uint32_t side, std::span<const int32_t> left, const ColumnBits& shared) {
  if (slot_.empty()) slot_.assign(sideBound_, -1);
  slot_[side] = countedSides_++;
  rows_.resize(rows_.size() + static_cast<size_t>(rowCount_));
  Row* rows = rows_.data() + at(side, 0);
  for (int32_t column : left) {
    auto words = shared.column(column);
    for (size_t i = 0; i < words.size(); ++i) {
      uint64_t unshared = ~words[i];
      // Bits past the last row in the final word are masked off: with 70 rows, word 1 keeps only
      // its low 6 bits.
      if (i + 1 == words.size() && rowCount_ % 64 != 0) {
        unshared &= (uint64_t{1} << (rowCount_ % 64)) - 1;
      }
      for (; unshared != 0; unshared &= unshared - 1) {
        ++rows[i * 64 + static_cast<size_t>(std::countr_zero(unshared))].link;
      }
    }
  }
  // A row of shared cells only starts as a tree of its own.
  for (int32_t row = 0; row < rowCount_; ++row) {
    if (rows[row].link == 0) rows[row].link = -row;
  }
}

}  // namespace lossless

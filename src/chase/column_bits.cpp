#include "chase/column_bits.h"

namespace lossless {

void rowsInAll(const ColumnBits& bits, std::span<const int32_t> columns,
               std::vector<uint64_t>& rows) {
  rows.assign(bits.wordsPerColumn(), ~uint64_t{0});
  for (int32_t column : columns) {
    auto words = bits.column(column);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] &= words[i];
  }
}

}  // namespace lossless

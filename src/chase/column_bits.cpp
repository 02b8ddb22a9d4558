#include "chase/column_bits.h"

namespace lossless {

bool ColumnBits::meets(int32_t column, std::span<const uint64_t> rows) const {
  auto words = this->column(column);
  for (size_t i = 0; i < rows.size(); ++i) {
    if ((words[i] & rows[i]) != 0) return true;
  }
  return false;
}

bool ColumnBits::holdsAll(int32_t column, std::span<const uint64_t> rows) const {
  auto words = this->column(column);
  for (size_t i = 0; i < rows.size(); ++i) {
    if ((rows[i] & ~words[i]) != 0) return false;
  }
  return true;
}

void rowsInAll(const ColumnBits& bits, std::span<const int32_t> columns,
               std::vector<uint64_t>& rows) {
  rows.assign(bits.wordsPerColumn(), ~uint64_t{0});
  for (int32_t column : columns) {
    auto words = bits.column(column);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] &= words[i];
  }
}

}  // namespace lossless

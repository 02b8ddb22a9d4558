#include "chase/tableau.h"

#include <algorithm>
#include <array>
#include <bit>

namespace lossless {

void numberSymbols(Tableau& tableau) {
  int32_t next = 1;
  for (int32_t& cell : tableau.cells) {
    if (cell == -1) cell = next++;
  }
}

// The 0s of 64 rows at a time are gathered in a word per column, in cache, and each word
// is stored in its column once: far apart in memory, the columns would take a miss a 0.
ColumnBits zeroCellsOf(const ComponentList& components, int32_t attributeCount) {
  ColumnBits zeros(components.rowCount(), attributeCount);
  LargeVector<uint64_t> block(static_cast<size_t>(attributeCount), 0);
  for (int64_t first = 0; first < components.rowCount(); first += 64) {
    int64_t last = std::min(first + 64, components.rowCount());
    for (int64_t row = first; row < last; ++row) {
      for (int32_t column : components.row(row)) block[column] |= uint64_t{1} << (row - first);
    }
    zeros.addBlock(static_cast<size_t>(first / 64), block);
  }
  return zeros;
}

Tableau numberedTableau(const ComponentList& components, int32_t attributeCount) {
  return tableauWithZeros(zeroCellsOf(components, attributeCount), components.rowCount());
}

namespace {

// Turns a square of 64 x 64 bits about its diagonal: bit r of word c becomes bit c of word r.
// Halves, then quarters, ... are swapped across the diagonal, 6 rounds of 32 swaps.
void transpose(std::array<uint64_t, 64>& square) {
  uint64_t mask = 0x00000000FFFFFFFFull;
  for (int width = 32; width != 0; width >>= 1, mask ^= mask << width) {
    for (int k = 0; k < 64; k = ((k | width) + 1) & ~width) {
      uint64_t swapped = ((square[k] >> width) ^ square[k | width]) & mask;
      square[k] ^= swapped << width;
      square[k | width] ^= swapped;
    }
  }
}

// The 0s of the 64 rows from `first` turned to rows: word `chunk` of row `first + r` is
// rowZeros[r * chunks + chunk], holding the row's 0s among columns 64 chunk ... 64 chunk + 63.
void gatherRowZeros(const ColumnBits& zeros, int64_t first, std::vector<uint64_t>& rowZeros) {
  auto columns = static_cast<size_t>(zeros.columnCount());
  size_t chunks = rowZeros.size() / 64, word = static_cast<size_t>(first / 64);
  std::array<uint64_t, 64> square;
  for (size_t chunk = 0; chunk < chunks; ++chunk) {
    for (size_t bit = 0; bit < 64; ++bit) {
      size_t column = chunk * 64 + bit;
      square[bit] = column < columns ? zeros.column(static_cast<int32_t>(column))[word] : 0;
    }
    transpose(square);
    for (size_t row = 0; row < 64; ++row) rowZeros[row * chunks + chunk] = square[row];
  }
}

// Writes the 64 rows of the block from `first` (fewer at the end) while in cache: resized to
// 0, only the other cells are written, a set bit at a time. Returns the next symbol.
int32_t layOutBlock(Tableau& tableau, int64_t first, const std::vector<uint64_t>& rowZeros,
                    int32_t next, int32_t* zerosPerRow) {
  int64_t last = std::min(first + 64, tableau.rowCount);
  auto columns = static_cast<size_t>(tableau.attributeCount);
  size_t chunks = rowZeros.size() / 64;
  tableau.cells.resize(static_cast<size_t>(last) * columns);
  for (int64_t row = first; row < last; ++row) {
    int32_t* cells = tableau.cells.data() + static_cast<size_t>(row) * columns;
    const uint64_t* zeros = rowZeros.data() + static_cast<size_t>(row - first) * chunks;
    int32_t count = 0;
    for (size_t chunk = 0; chunk < chunks; ++chunk) {
      count += countBits(zeros[chunk]);
      size_t width = std::min<size_t>(64, columns - chunk * 64);
      uint64_t others = ~zeros[chunk] & (~uint64_t{0} >> (64 - width));
      for (int32_t* base = cells + chunk * 64; others != 0; others &= others - 1) {
        base[std::countr_zero(others)] = next++;
      }
    }
    if (zerosPerRow != nullptr) zerosPerRow[row] = count;
  }
  return next;
}

Tableau layOut(const ColumnBits& zeros, int64_t rowCount, int32_t* zerosPerRow) {
  Tableau tableau;
  tableau.rowCount = rowCount;
  tableau.attributeCount = zeros.columnCount();
  auto columns = static_cast<size_t>(tableau.attributeCount);
  tableau.cells.reserve(static_cast<size_t>(rowCount) * columns);
  std::vector<uint64_t> rowZeros((columns + 63) / 64 * 64);
  int32_t next = 1;
  for (int64_t first = 0; first < rowCount; first += 64) {
    gatherRowZeros(zeros, first, rowZeros);
    next = layOutBlock(tableau, first, rowZeros, next, zerosPerRow);
  }
  return tableau;
}

}  // namespace

Tableau tableauWithZeros(const ColumnBits& zeros, int64_t rowCount) {
  return layOut(zeros, rowCount, nullptr);
}

Tableau tableauWithZeros(ZeroCells& zeros, int64_t rowCount) {
  zeros.perRow.assign(static_cast<size_t>(rowCount), 0);
  return layOut(zeros.columns, rowCount, zeros.perRow.data());
}

bool isDistinguishedRow(const Tableau& tableau, int64_t row) {
  auto begin = tableau.cells.begin() + row * tableau.attributeCount;
  return std::all_of(begin, begin + tableau.attributeCount, [](int32_t cell) { return cell == 0; });
}

int64_t firstDistinguishedRow(const Tableau& tableau) {
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    if (isDistinguishedRow(tableau, row)) return row;
  }
  return -1;
}

}  // namespace lossless

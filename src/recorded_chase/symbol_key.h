// The symbols a row holds in some columns, as a key for hash tables: rows with equal keys agree
// on those columns. Keys are short vectors, hashed by mixing every symbol in order.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "chase/tableau.h"

namespace lossless {

using SymbolKey = std::vector<int32_t>;

struct SymbolKeyHash {
  size_t operator()(std::span<const int32_t> key) const {
    uint64_t hash = 0x9e3779b97f4a7c15u ^ key.size();
    for (int32_t symbol : key) {
      hash = (hash ^ static_cast<uint32_t>(symbol)) * 0x100000001b3u;
      hash ^= hash >> 29;
    }
    return static_cast<size_t>(hash);
  }
  size_t operator()(const SymbolKey& key) const { return (*this)(std::span<const int32_t>(key)); }
};

// The symbols of `row` in `columns`, in their order.
inline SymbolKey keyOf(const Tableau& tableau, int64_t row, std::span<const int32_t> columns) {
  SymbolKey key;
  key.reserve(columns.size());
  for (int32_t column : columns) key.push_back(tableau.at(row, column));
  return key;
}

// Every symbol of `row`.
inline std::span<const int32_t> rowCells(const Tableau& tableau, int64_t row) {
  return std::span<const int32_t>(tableau.cells)
      .subspan(static_cast<size_t>(row) * tableau.attributeCount,
               static_cast<size_t>(tableau.attributeCount));
}

}  // namespace lossless

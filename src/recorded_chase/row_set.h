// The rows of a tableau found by their symbols, so that a rule adds a row only when the tableau
// lacks it. The set knows each row by the cells it had when it was added: once cells change,
// it must be rebuilt. Rows that became equal count once.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

#include "chase/tableau.h"

namespace lossless {

class RowSet {
 public:
  void rebuild(const Tableau& tableau);
  void add(const Tableau& tableau, int64_t row);
  bool contains(const Tableau& tableau, std::span<const int32_t> cells) const;

 private:
  std::unordered_multimap<size_t, int64_t> rowsByHash_;
};

// Appends a row holding `cells`, which must not lie in the tableau itself.
void appendRow(Tableau& tableau, std::span<const int32_t> cells);

}  // namespace lossless

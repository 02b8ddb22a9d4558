// One application of a functional dependency X->a to a whole tableau, written down: the rows
// that agree on X are grouped, the symbols of each group under a are equated, and every cell
// holding an equated symbol, in any row, takes the smallest of them, so the distinguished 0
// wins. The chase of the explainer and the general chase both apply dependencies so.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "chase/tableau.h"

namespace lossless {

// Symbols of the right-side column merged into the smallest of them, wherever they stood.
struct SymbolMerge {
  std::vector<int32_t> symbols;  // the replaced symbols, ascending
  int32_t into = 0;
  std::vector<int64_t> rows;  // the rows whose cell changed, ascending
  std::vector<int32_t> from;  // the symbol each of those rows held before
};

struct FunctionalStep {
  std::vector<std::vector<int64_t>> agreeingRows;  // groups of two or more rows, by first row
  std::vector<SymbolMerge> merges;                 // by target symbol; empty when nothing changed
};

FunctionalStep applyFunctionalStep(Tableau& tableau, std::span<const int32_t> left, int32_t column);

}  // namespace lossless

// The textbook names of tableau symbols: column j's distinguished symbol is a<j>, and a
// non-distinguished symbol is b<i><j> after the cell (row i, column j) where numbering placed
// it, indexes from 1, written b<i>,<j> once either index passes 9. A symbol never leaves its
// column, so the name holds wherever the chase moves it; and numbering runs in row-major
// order, so a symbol's row follows from where each row's numbers begin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chase/tableau.h"

namespace lossless {

struct SymbolName {
  char letter = 'a';  // 'a' distinguished, 'b' not
  std::string index;  // "3", "14", "10,2"
};

class SymbolNames {
 public:
  // Learns each symbol's cell from a tableau just numbered.
  explicit SymbolNames(const Tableau& numbered);

  SymbolName name(int32_t symbol, int32_t column) const;

 private:
  std::vector<int32_t> firstSymbolOfRow_;  // ascending; a row without one shares the next's
};

// The plain form of a name, "a3" or "b10,2".
std::string plainName(const SymbolName& name);

}  // namespace lossless

#include "explain/symbol_names.h"

#include <algorithm>

namespace lossless {

SymbolNames::SymbolNames(const Tableau& numbered) {
  firstSymbolOfRow_.reserve(numbered.rowCount);
  int32_t next = 1;
  for (int64_t row = 0; row < numbered.rowCount; ++row) {
    firstSymbolOfRow_.push_back(next);
    for (int32_t column = 0; column < numbered.attributeCount; ++column) {
      if (numbered.at(row, column) > 0) ++next;
    }
  }
}

SymbolName SymbolNames::name(int32_t symbol, int32_t column) const {
  if (symbol == 0) return {'a', std::to_string(column + 1)};
  // The last row whose numbers begin at or before the symbol is the one that holds it.
  auto after = std::upper_bound(firstSymbolOfRow_.begin(), firstSymbolOfRow_.end(), symbol);
  int64_t row = after - firstSymbolOfRow_.begin();
  std::string separator = row > 9 || column + 1 > 9 ? "," : "";
  return {'b', std::to_string(row) + separator + std::to_string(column + 1)};
}

std::string plainName(const SymbolName& name) { return name.letter + name.index; }

}  // namespace lossless

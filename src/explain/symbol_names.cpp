#include "explain/symbol_names.h"

namespace lossless {

SymbolNames::SymbolNames(const Tableau& numbered)
    : attributeCount_(numbered.attributeCount), cellOfSymbol_(1, -1) {
  for (size_t cell = 0; cell < numbered.cells.size(); ++cell) {
    int32_t symbol = numbered.cells[cell];
    if (symbol <= 0) continue;
    if (cellOfSymbol_.size() <= static_cast<size_t>(symbol)) cellOfSymbol_.resize(symbol + 1, -1);
    cellOfSymbol_[symbol] = static_cast<int64_t>(cell);
  }
}

SymbolName SymbolNames::name(int32_t symbol, int32_t column) const {
  if (symbol == 0) return {'a', std::to_string(column + 1)};
  int64_t cell = cellOfSymbol_[symbol];
  int64_t row = cell / attributeCount_ + 1;
  int64_t placedColumn = cell % attributeCount_ + 1;
  std::string separator = row > 9 || placedColumn > 9 ? "," : "";
  return {'b', std::to_string(row) + separator + std::to_string(placedColumn)};
}

std::string plainName(const SymbolName& name) { return name.letter + name.index; }

}  // namespace lossless

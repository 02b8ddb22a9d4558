// One application of a functional dependency X->a to a whole tableau, by grouping: the rows
// are sorted on their X symbols, rows that agree are linked, and so are rows that share a
// symbol in column a; each linked set then takes its smallest symbol there, so the
// distinguished 0 wins. O(rows log rows) an application, whatever the symbols. It keeps each
// row's count of distinguished cells, so an all-distinguished row is noticed the moment it
// appears, and can write each application down for the chases that are explained.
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

// One application written down.
struct FunctionalStep {
  std::vector<std::vector<int64_t>> agreeingRows;  // groups of two or more rows, by first row
  std::vector<SymbolMerge> merges;                 // by target symbol; empty when nothing changed
};

class RowGrouping {
 public:
  // The tableau gains no rows while the grouping lives.
  explicit RowGrouping(Tableau& tableau);

  // True when a cell changed; then, with `step`, the groups and merges are written there.
  bool apply(std::span<const int32_t> left, int32_t right, FunctionalStep* step = nullptr);
  // The first all-distinguished row, from the start or from the application that made it, or -1.
  int64_t distinguishedRow() const { return distinguishedRow_; }

 private:
  void sortRows(std::span<const int32_t> columns);
  bool linkRowsAgreeingOn(std::span<const int32_t> left);
  std::vector<std::vector<int64_t>> linkedRuns();
  void linkRowsSharingSymbol(int32_t right);
  std::vector<SymbolMerge> pendingMerges(int32_t right);
  bool rewriteColumn(int32_t right, FunctionalStep* step);
  int64_t find(int64_t row);
  void unite(int64_t a, int64_t b);

  Tableau& tableau_;
  std::vector<int64_t> order_;
  std::vector<int64_t> parent_;
  std::vector<int32_t> smallest_;
  std::vector<int32_t> zeroCounts_;
  int64_t distinguishedRow_ = -1;
};

}  // namespace lossless

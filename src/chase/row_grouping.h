// One application of a dependency to the whole tableau, by grouping: the rows are sorted on
// their left-side symbols, rows that agree are linked, and so are rows that share a symbol in
// the right-side column; each linked set then takes its smallest symbol there. O(rows log
// rows) an application, whatever the symbols. It also keeps each row's count of distinguished
// cells, so an all-distinguished row is noticed the moment it appears.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "chase/tableau.h"

namespace lossless {

class RowGrouping {
 public:
  explicit RowGrouping(Tableau& tableau);

  // True when a cell changed.
  bool apply(std::span<const int32_t> left, int32_t right);
  bool foundDistinguishedRow() const { return distinguishedFound_; }

 private:
  void sortRows(std::span<const int32_t> columns);
  bool linkRowsAgreeingOn(std::span<const int32_t> left);
  void linkRowsSharingSymbol(int32_t right);
  bool rewriteColumn(int32_t right);
  int64_t find(int64_t row);
  void unite(int64_t a, int64_t b);

  Tableau& tableau_;
  std::vector<int64_t> order_;
  std::vector<int64_t> parent_;
  std::vector<int32_t> smallest_;
  std::vector<int32_t> zeroCounts_;
  bool distinguishedFound_ = false;
};

}  // namespace lossless

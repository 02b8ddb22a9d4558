#include "explain/symbol_names.h"

#include <gtest/gtest.h>

namespace lossless {
namespace {

TEST(SymbolNames, NamedAfterTheCellWhereNumberingPlacedThem) {
  // 12 rows by 11 columns; row r holds the distinguished symbol in column r % 11.
  Tableau tableau{12, 11, std::vector<int32_t>(12 * 11, -1)};
  for (int64_t row = 0; row < 12; ++row) tableau.at(row, static_cast<int32_t>(row % 11)) = 0;
  numberSymbols(tableau);
  SymbolNames names(tableau);
  static const struct {
    int64_t row;
    int32_t column;
    const char* name;
  } kCases[] = {
      {0, 0, "a1"},    {0, 1, "b12"},   {8, 0, "b91"},      {8, 9, "b9,10"},
      {9, 8, "b10,9"}, {10, 10, "a11"}, {11, 10, "b12,11"}, {3, 3, "a4"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(plainName(names.name(tableau.at(c.row, c.column), c.column)), c.name)
        << "row " << c.row << " column " << c.column;
  }
}

// Rows that are all distinguished hold no symbol of their own; the rows after them keep their
// numbers.
TEST(SymbolNames, RowsWithoutNonDistinguishedCells) {
  Tableau tableau{5, 2, {0, 0, -1, 0, 0, 0, 0, 0, 0, -1}};
  numberSymbols(tableau);
  SymbolNames names(tableau);
  EXPECT_EQ(plainName(names.name(tableau.at(1, 0), 0)), "b21");
  EXPECT_EQ(plainName(names.name(tableau.at(4, 1), 1)), "b52");
}

TEST(SymbolNames, KeepTheirNameWhereverTheChaseMovesThem) {
  Tableau tableau{2, 2, {0, -1, -1, 0}};
  numberSymbols(tableau);
  SymbolNames names(tableau);
  int32_t symbolOfRow1 = tableau.at(0, 1);
  tableau.at(1, 1) = symbolOfRow1;
  EXPECT_EQ(plainName(names.name(tableau.at(1, 1), 1)), "b12");
}

}  // namespace
}  // namespace lossless

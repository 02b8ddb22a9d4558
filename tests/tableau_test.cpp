/*
 * Checks how a tableau is laid out: cells are numbered from the components or from bits marking 0
 * cells, an all-distinguished row is detected, and the cell limit is tested on the product of rows
 * and columns.
 */
#include "chase/tableau.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model_builder.h"

namespace lossless {
namespace {

using Grid = std::vector<std::vector<int32_t>>;

// Each row has 0 where its component has the attribute, and fresh numbers elsewhere, counted row
// by row from 1. For A,B and B,C, row 0 gets 1 in C and row 1 gets 2 in A.
TEST(Tableau, NumbersEmptyCellsRowByRow) {
  static const struct {
    std::initializer_list<std::string_view> components;
    Grid numbered;
  } kCases[] = {
      {{"A,B", "B,C"}, {{0, 0, 1}, {2, 0, 0}}},
      {{"A", "B"}, {{0, 1}, {2, 0}}},
      {{"A,B,C", "B,D"}, {{0, 0, 0, 1}, {2, 0, 3, 0}}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(rows(numberedTableau(buildModel(c.components, {}))), c.numbered)
        << *c.components.begin();
  }
}

// Laid out a block of 64 rows and 64 columns at a time: sizes on both sides of a block's
// edges, and 0s sparse, dense, and in every cell.
TEST(Tableau, LaysOutZerosGivenAsBits) {
  static const struct {
    int64_t rows;
    int32_t columns;
    int zeroPercent;
  } kCases[] = {{1, 1, 50},     {3, 0, 50},    {63, 63, 30},  {64, 64, 50}, {65, 65, 70},
                {130, 129, 10}, {200, 7, 100}, {70, 200, 90}, {129, 64, 0}};
  std::mt19937 random(3);
  for (const auto& c : kCases) {
    std::string what = std::to_string(c.rows) + " x " + std::to_string(c.columns);
    ZeroCells zeros{ColumnBits(c.rows, c.columns), {}};
    Tableau expected{c.rows, c.columns, {}};
    std::vector<int32_t> perRow(static_cast<size_t>(c.rows), 0);
    for (int64_t row = 0; row < c.rows; ++row) {
      for (int32_t column = 0; column < c.columns; ++column) {
        bool zero = static_cast<int>(random() % 100) < c.zeroPercent;
        if (zero) zeros.columns.add(static_cast<int32_t>(row), column);
        perRow[row] += zero ? 1 : 0;
        // Non-zero cells are pushed as -1, so that numberSymbols numbers them the way the layout
        // is expected to.
        expected.cells.push_back(zero ? 0 : -1);
      }
    }
    numberSymbols(expected);
    EXPECT_EQ(tableauWithZeros(zeros.columns, c.rows).cells, expected.cells) << what;
    EXPECT_EQ(tableauWithZeros(zeros, c.rows).cells, expected.cells) << what;
    EXPECT_EQ(zeros.perRow, perRow) << what;
  }
}

// A tableau with no rows has no distinguished row, while a row with no columns counts as
// distinguished.
TEST(Tableau, DistinguishedRow) {
  static const struct {
    std::initializer_list<std::string_view> components;
    bool distinguished;
  } kCases[] = {
      {{}, false},          // no row
      {{",,", ","}, true},  // rows without columns
      {{"A,B", "B,C"}, false},
      {{"A", "A,B,C"}, true},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(hasDistinguishedRow(numberedTableau(buildModel(c.components, {}))), c.distinguished)
        << c.components.size() << " components";
  }
}

// At the limit itself the check does not fire, but one more row does. With zero columns even
// INT64_MAX rows make no cells and pass.
TEST(Tableau, CellLimit) {
  EXPECT_FALSE(exceedsCellLimit(kMaxTableauCells, 1));
  EXPECT_TRUE(exceedsCellLimit(kMaxTableauCells + 1, 1));
  EXPECT_FALSE(exceedsCellLimit(1 << 14, 1 << 14));
  EXPECT_TRUE(exceedsCellLimit((1 << 14) + 1, 1 << 14));
  EXPECT_FALSE(exceedsCellLimit(INT64_MAX, 0));
}

}  // namespace
}  // namespace lossless

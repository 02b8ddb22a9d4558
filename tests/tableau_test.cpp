#include "chase/tableau.h"

#include <gtest/gtest.h>

#include "model_builder.h"

namespace lossless {
namespace {

using Grid = std::vector<std::vector<int32_t>>;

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

TEST(Tableau, CellLimit) {
  EXPECT_FALSE(exceedsCellLimit(kMaxTableauCells, 1));
  EXPECT_TRUE(exceedsCellLimit(kMaxTableauCells + 1, 1));
  EXPECT_FALSE(exceedsCellLimit(1 << 14, 1 << 14));
  EXPECT_TRUE(exceedsCellLimit((1 << 14) + 1, 1 << 14));
  EXPECT_FALSE(exceedsCellLimit(INT64_MAX, 0));
}

}  // namespace
}  // namespace lossless

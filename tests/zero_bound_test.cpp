#include "chase/zero_bound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "chase/chase.h"
#include "recorded_chase/pass_chase.h"
#include "model_builder.h"
#include "random_input.h"

namespace lossless {
namespace {

bool mayTurnDistinguished(const Model& model) {
  ColumnBits zeros = zeroCellsOf(model.components, model.attributeCount());
  return someRowMayTurnDistinguished(LeftSides(model.dependencies), model.rowCount(), zeros);
}

TEST(ZeroBound, ProvesLossyWhereNoRowCanEndAllZero) {
  static const struct {
    const char* name;
    std::initializer_list<std::string_view> components;
    std::initializer_list<std::string_view> dependencies;
    bool mayTurn;
  } kCases[] = {
      // A and C are on no right side; no row holds both.
      {"key split over the rows", {"A,B", "B,C"}, {"A->B"}, false},
      {"key in one row", {"A,B", "B,C"}, {"B->C"}, true},
      // Guards on rows 0 and 1 that no line hands on, as in a lossy exercise.
      {"two guards", {"W1,K", "W2,K", "K,X"}, {"K->X", "X->K"}, false},
      {"every column on a right side", {"A", "B"}, {"A->B", "B->A"}, true},
      {"no dependencies, a row of every column", {"A,B", "B"}, {}, true},
      {"no dependencies", {"A", "B"}, {}, false},
      // A left side naming an unknown attribute is not stored: its right side counts for nothing.
      {"ignored line", {"A,B", "B,C"}, {"X,B->C"}, false},
      {"rows of no columns", {",", ","}, {}, true},
      // Row 0 holds the unchanging A but can take C's 0 only from a row holding A too.
      {"the 0 held by a row off the key", {"A,B", "B,C"}, {"A->C", "C->B"}, false},
      // The same 0 reaches row 0 along rows 1 and 2, who share the unchanging K and then L.
      {"a 0 carried along two keys", {"A,K", "K,L", "L,C"}, {"K->C", "L->C", "C->L", "A->K"}, true},
      // A changing left column lets any two rows agree: the bound gives every row C's 0.
      {"a changing key", {"A,B", "B,C"}, {"B->C", "C->B"}, true},
      // Each bit of the row number: S on no right side, S->C, and no row holds S and C both.
      {"rows paired by bits",
       {"C0,C1", "S0,C1", "C0,S1", "S0,S1"},
       {"S0->C0", "S1->C1", "C0,C1->X"},
       false},
  };
  for (const auto& c : kCases) {
    Model model = buildModel(c.components, c.dependencies);
    EXPECT_EQ(mayTurnDistinguished(model), c.mayTurn) << c.name;
    if (!c.mayTurn) {
      EXPECT_FALSE(testLossless(model)) << c.name;
    }
  }
}

// Every 0 at the fixpoint lies within the bound, on models of short sides over many columns,
// most of them on no right side.
TEST(ZeroBound, HoldsEveryZeroOfTheFixpoint) {
  std::mt19937 random(29);
  int lossyProved = 0;
  for (int round = 0; round < 3000; ++round) {
    Model model = modelOfShortSides(random, 2 + round % 9, 4 + round % 7, round % 8, 2);
    ColumnBits zeros = zeroCellsOf(model.components, model.attributeCount());
    std::optional<ColumnBits> bound = zeroBound(LeftSides(model.dependencies), model.rowCount(), zeros);
    ASSERT_TRUE(bound.has_value()) << round;
    Tableau chased = numberedTableau(model);
    runPassChase(chased, model.dependencies);
    for (int32_t row = 0; row < chased.rowCount; ++row) {
      for (int32_t column = 0; column < chased.attributeCount; ++column) {
        ASSERT_TRUE(chased.at(row, column) != 0 || bound->has(row, column))
            << "round " << round << " row " << row << " column " << column;
      }
    }
    bool mayTurn = someRowMayTurnDistinguished(LeftSides(model.dependencies), model.rowCount(), zeros);
    ASSERT_TRUE(mayTurn || !hasDistinguishedRow(chased)) << round;
    lossyProved += mayTurn ? 0 : 1;
  }
  EXPECT_GT(lossyProved, 100) << "the models should often be proved lossy";
}

// A chain of keys listed in no order moves a row or two a pass either way: the bound closes
// all the same. C's 0 goes from row to row along the keys, which no line hands on, and no row
// holds them all: the columns on no right side prove it lossy.
TEST(ZeroBound, ClosesOnAChainInNoOrder) {
  const int links = 300;
  std::vector<int> order(links + 1);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(11));
  Model model;
  for (int i = 0; i < links; ++i) {
    std::string key = "K" + std::to_string(i);
    addComponentLine(key + ",K" + std::to_string(i + 1), model.registry, model.components);
  }
  addComponentLine("C,K" + std::to_string(links), model.registry, model.components);
  for (int i : order) {
    addDependencyLine("K" + std::to_string(i) + "->C", model.registry, model.dependencies);
  }
  ColumnBits zeros = zeroCellsOf(model.components, model.attributeCount());
  ColumnBits bound = zeroBound(LeftSides(model.dependencies), model.rowCount(), zeros);
  EXPECT_EQ(bound.count(model.registry.attributeIndex("C")), model.rowCount());
  EXPECT_FALSE(mayTurnDistinguished(model));
}

}  // namespace
}  // namespace lossless

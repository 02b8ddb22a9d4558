#include "chase/zero_closure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "chase/chase.h"
#include "recorded_chase/pass_chase.h"
#include "model_builder.h"

namespace lossless {
namespace {

using Grid = std::vector<std::vector<int32_t>>;

// The tableau's 0s as a grid of 0 and 1 (1: any other symbol).
Grid zeroGrid(const Tableau& tableau) {
  Grid grid = rows(tableau);
  for (auto& row : grid) {
    for (int32_t& cell : row) cell = cell == 0 ? 0 : 1;
  }
  return grid;
}

// The 0s that closeZeros leaves, on the model's numbered tableau, as a grid like zeroGrid's.
Grid closedZeros(const Model& model) {
  ColumnBits zeros = zeroCellsOf(model.components, model.attributeCount());
  closeZeros(LeftSides(model.dependencies), model.rowCount(), zeros);
  return zeroGrid(tableauWithZeros(zeros, model.rowCount()));
}

TEST(ZeroClosure, AddsWhatRowsOfZerosForce) {
  static const struct {
    const char* name;
    std::initializer_list<std::string_view> components;
    std::initializer_list<std::string_view> dependencies;
    Grid zeros;
  } kCases[] = {
      // Rows 0 and 1 agree on A, but neither holds 0 under D: their symbols merge, as no 0.
      {"no 0 to hand on",
       {"A,B", "A,C", "D"},
       {"A->D"},
       {{0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 1, 0}}},
      // C->D hands row 1 its 0, and only then A->D hands it to row 0: a second pass.
      {"a second pass",
       {"A,B", "A,C", "C,D"},
       {"A->D", "C->D"},
       {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}}},
      // Two names on the left: rows 0 and 1 share A and C, so row 1 takes B; rows 0 and 1
      // share B and C too, but neither holds D, and row 2, which does, lacks C.
      {"every left column",
       {"A,B,C", "A,C", "B,D"},
       {"A,C->B", "B,C->D"},
       {{0, 0, 0, 1}, {0, 0, 0, 1}, {1, 0, 1, 0}}},
      {"a side of no columns", {"A,B", "B,C"}, {",->A"}, {{0, 0, 1}, {0, 0, 0}}},
      // A->D waits for D, and its repeat is never applied: the first must be applied again.
      {"a repeated line that waits",
       {"A,B", "A,C", "C,D"},
       {"A->D", "A->D", "C->D"},
       {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}}},
  };
  for (const auto& c : kCases) {
    Model model = buildModel(c.components, c.dependencies);
    EXPECT_EQ(closedZeros(model), c.zeros) << c.name;
  }
}

// Row 1 holds every link of a chain of 1,000, and row 0 takes them one by one, in the order
// the links are listed in `order` (link i is Ai->Ai+1). Returns how many 0s of the fixpoint
// closeZeros left to the chase; fails if it added one the chase does not.
int64_t zerosLeftOnAChain(const std::vector<int>& order) {
  Model model;
  std::string links = "A0";
  for (size_t i = 1; i <= order.size(); ++i) links += ",A" + std::to_string(i);
  addComponentLine("A0,B", model.registry, model.components);
  addComponentLine(links + ",C", model.registry, model.components);
  for (int i : order) {
    std::string line = "A" + std::to_string(i) + "->A" + std::to_string(i + 1);
    addDependencyLine(line, model.registry, model.dependencies);
  }
  Grid closed = closedZeros(model);
  Tableau slow = numberedTableau(model);
  runPassChase(slow, model.dependencies);
  Grid fixpoint = zeroGrid(slow);
  int64_t missing = 0;
  for (size_t row = 0; row < closed.size(); ++row) {
    for (size_t column = 0; column < closed[row].size(); ++column) {
      EXPECT_TRUE(closed[row][column] == 1 || fixpoint[row][column] == 0) << row << " " << column;
      missing += closed[row][column] != fixpoint[row][column] ? 1 : 0;
    }
  }
  return missing;
}

// A chain listed either way is followed to its end.
TEST(ZeroClosure, FollowsAChainListedEitherWay) {
  std::vector<int> order(1000);
  std::iota(order.begin(), order.end(), 0);
  EXPECT_EQ(zerosLeftOnAChain(order), 0) << "first link first";
  std::reverse(order.begin(), order.end());
  EXPECT_EQ(zerosLeftOnAChain(order), 0) << "last link first";
}

// Shuffled, a chain moves a link or two a pass either way; the worklist follows it to its end
// all the same, every 0 it adds one the chase adds.
TEST(ZeroClosure, FollowsAShuffledChainToItsEnd) {
  std::vector<int> order(1000);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  EXPECT_EQ(zerosLeftOnAChain(order), 0);
}

TEST(ZeroClosure, StopsAtARowOfZeros) {
  // Row 0 settles the verdict before any side is looked at: row 1 keeps its symbol under B.
  Model model = buildModel({"A,B", "A"}, {"A->B"});
  EXPECT_EQ(closedZeros(model), (Grid{{0, 0}, {0, 1}}));
  // B->C completes row 0; B->A, which would complete row 1, is not applied.
  model = buildModel({"A,B", "B,C"}, {"B->C", "B->A"});
  EXPECT_EQ(closedZeros(model), (Grid{{0, 0, 0}, {1, 0, 0}}));
}

}  // namespace
}  // namespace lossless

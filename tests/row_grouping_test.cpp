/*
 * Checks RowGrouping, which applies one dependency's left side to one right column of the tableau
 * it is built over, against the step-by-step reference chase. Two random tests run each model's
 * dependencies for three passes and compare the cells after every application; the second also
 * checks that the FunctionalStep it fills lists exactly the cells it changed. A small hand-built
 * tableau checks which row is reported as distinguished.
 */
#include "recorded_chase/row_grouping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "chase/reference_chase.h"
#include "model_builder.h"
#include "random_input.h"

namespace lossless {
namespace {

// The step's merges account for exactly the cells that changed, and nothing else.
void expectStepDescribesChange(const Tableau& before, const Tableau& after, int32_t column,
                               const FunctionalStep& step, const std::string& where) {
  // Expected cells start as a copy of the cells before. Each merged row gets merge.into in the
  // column, and every other cell must stay as it was, so no change can go unreported.
  std::vector<int32_t> expected = before.cells;
  for (const SymbolMerge& merge : step.merges) {
    for (int64_t row : merge.rows) {
      int32_t old = before.at(row, column);
      // The binary search needs merge.symbols to be sorted, and each replaced symbol must be one
      // of them.
      EXPECT_TRUE(std::binary_search(merge.symbols.begin(), merge.symbols.end(), old)) << where;
      // Cells are row-major, so the cell at (row, column) sits at row * attributeCount + column.
      expected[row * before.attributeCount + column] = merge.into;
    }
  }
  EXPECT_EQ(after.cells, expected) << where;
}

// Random decompositions with few attributes to a row, so that rows often agree and many
// non-distinguished symbols get merged before, or instead of, a distinguished row appears.
TEST(RowGrouping, EachApplicationMatchesTheStepByStepOracle) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    Model model = readModel(randomInput(random, {8, 6, 7, false}));
    // Both copies start equal, and the grouping changes fast in place, so fast.cells can be
    // compared with slow after every step.
    Tableau fast = numberedTableau(model), slow = fast;
    RowGrouping grouping(fast);
    // Later passes start from cells already chased, so they also check that apply reports no
    // change once nothing is left to merge.
    for (int pass = 0; pass < 3; ++pass) {
      const DependencyList& list = model.dependencies;
      for (int64_t k = 0; k < list.dependencyCount(); ++k) {
        bool changed = grouping.apply(list.leftSide(k), list.rightColumn(k));
        EXPECT_EQ(changed, applyDependencyStepByStep(slow, list, k));
        ASSERT_EQ(fast.cells, slow.cells) << "round " << round << " pass " << pass;
      }
    }
  }
}

TEST(RowGrouping, EachWrittenApplicationMatchesTheStepByStepOracle) {
  std::mt19937 random(5);
  for (int round = 0; round < 2000; ++round) {
    Model model = readModel(randomInput(random));
    Tableau traced = numberedTableau(model), oracle = traced;
    RowGrouping grouping(traced);
    for (int pass = 0; pass < 3; ++pass) {
      const DependencyList& list = model.dependencies;
      for (int64_t k = 0; k < list.dependencyCount(); ++k) {
        std::string where = "round " + std::to_string(round) + " pass " + std::to_string(pass);
        // The copy made before the application is what the step's merges are checked against.
        Tableau before = traced;
        FunctionalStep step;
        bool changed = grouping.apply(list.leftSide(k), list.rightColumn(k), &step);
        ASSERT_EQ(changed, applyDependencyStepByStep(oracle, list, k)) << where;
        ASSERT_EQ(traced.cells, oracle.cells) << where;
        // A step lists merges exactly when the application changed something.
        EXPECT_EQ(!step.merges.empty(), changed) << where;
        expectStepDescribesChange(before, traced, list.rightColumn(k), step, where);
      }
    }
  }
}

// Of the rows one application makes all distinguished, the first is the one named.
TEST(RowGrouping, NamesTheFirstRowMadeAllDistinguished) {
  // Row-major rows are {0,1,0}, {0,0,2} and {0,0,3}. All three agree on column 0, so column 2's
  // symbols 2 and 3 merge into 0. That makes rows 1 and 2 all 0, and row 1 is named because it
  // comes first.
  Tableau tableau{3, 3, {0, 1, 0, 0, 0, 2, 0, 0, 3}};
  RowGrouping grouping(tableau);
  // No row is all 0 before the first application.
  EXPECT_EQ(grouping.distinguishedRow(), -1);
  const int32_t left[] = {0};
  FunctionalStep step;
  EXPECT_TRUE(grouping.apply(left, 2, &step));
  EXPECT_EQ(grouping.distinguishedRow(), 1);
  EXPECT_EQ(step.agreeingRows, (std::vector<std::vector<int64_t>>{{0, 1, 2}}));
  ASSERT_EQ(step.merges.size(), 1u);
  EXPECT_EQ(step.merges[0].symbols, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(step.merges[0].rows, (std::vector<int64_t>{1, 2}));
}

}  // namespace
}  // namespace lossless

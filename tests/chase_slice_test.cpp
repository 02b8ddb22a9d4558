#include "explain/chase_slice.h"

#include <gtest/gtest.h>

#include <random>

#include "recorded_chase/row_grouping.h"
#include "explain/traced_chase.h"
#include "model_builder.h"
#include "random_input.h"

namespace lossless {
namespace {

struct SlicedChase {
  int64_t distinguishedRow = -1;
  size_t steps = 0;
  std::vector<size_t> dependencies;  // of each step
  std::vector<size_t> slice;
};

SlicedChase sliceChase(const Model& model) {
  Tableau initial = numberedTableau(model);
  ChaseSlice slice(initial);
  SteppedChase chase(initial, model.dependencies);
  SlicedChase sliced;
  walkChase(chase, SIZE_MAX, [&](const ChaseStep& step) {
    slice.add(step, model.dependencies.leftSide(step.dependency),
              model.dependencies.rightColumn(step.dependency));
    sliced.dependencies.push_back(step.dependency);
  });
  sliced.distinguishedRow = chase.distinguishedRow();
  sliced.steps = slice.stepCount();
  if (sliced.distinguishedRow >= 0) sliced.slice = slice.stepsBehind(sliced.distinguishedRow);
  return sliced;
}

// Three steps reach R1; the first, on D->E, changes only R3's E, which no later step looks at.
TEST(ChaseSlice, LeavesOutAStepTheRowDoesNotNeed) {
  Model model = buildModel({"A,B", "B,C", "C,D", "A,E", "D,E"}, {"D->E", "A->E", "B->C", "C->D"});
  SlicedChase sliced = sliceChase(model);
  EXPECT_EQ(sliced.distinguishedRow, 0);
  EXPECT_EQ(sliced.steps, 4u);
  EXPECT_EQ(sliced.slice, (std::vector<size_t>{1, 2, 3}));
}

// The oracle: the slice's dependencies applied once each, in the chase's order, to the tableau
// as laid out, make the same row all distinguished; and the step that finished the row is in it.
TEST(ChaseSlice, ReplayingTheSliceAloneReachesTheRow) {
  std::mt19937 random(17);
  for (int round = 0; round < 3000; ++round) {
    Model model = readModel(randomInput(random));
    SlicedChase sliced = sliceChase(model);
    if (sliced.distinguishedRow < 0) continue;
    ASSERT_EQ(sliced.slice.empty(), sliced.steps == 0) << "round " << round;
    if (sliced.steps > 0) {
      EXPECT_EQ(sliced.slice.back(), sliced.steps - 1) << "round " << round;
    }
    Tableau replay = numberedTableau(model);
    RowGrouping grouping(replay);
    for (size_t step : sliced.slice) {
      const auto applied = static_cast<int64_t>(sliced.dependencies[step]);
      grouping.apply(model.dependencies.leftSide(applied), model.dependencies.rightColumn(applied));
    }
    EXPECT_TRUE(isDistinguishedRow(replay, sliced.distinguishedRow)) << "round " << round;
  }
}

}  // namespace
}  // namespace lossless

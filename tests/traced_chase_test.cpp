#include "explain/traced_chase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "chase/chase.h"
#include "chase/reference_chase.h"
#include "model_builder.h"
#include "random_input.h"

namespace lossless {
namespace {

// Replaying the recorded applications gives the final tableau, and no row is all distinguished
// before the last of them: the trace stops exactly where the tool's test would.
TEST(TracedChase, StopsWhereTheToolDecides) {
  std::mt19937 random(9);
  for (int round = 0; round < 3000; ++round) {
    Model model = readModel(randomInput(random));
    Tableau replay = numberedTableau(model);
    SteppedChase chase(replay, model.dependencies);
    std::vector<size_t> applied;
    bool leftOut = walkChase(chase, SIZE_MAX,
                             [&](const ChaseStep& step) { applied.push_back(step.dependency); });
    const Tableau& final = chase.tableau();
    ASSERT_FALSE(leftOut);
    ASSERT_EQ(chase.distinguishedRow() >= 0, testLossless(model)) << "round " << round;
    for (size_t i = 0; i < applied.size(); ++i) {
      ASSERT_FALSE(hasDistinguishedRow(replay)) << "round " << round << " step " << i;
      applyDependencyStepByStep(replay, model.dependencies, static_cast<int64_t>(applied[i]));
    }
    EXPECT_EQ(replay.cells, final.cells) << "round " << round;
    EXPECT_EQ(chase.distinguishedRow(), firstDistinguishedRow(final)) << "round " << round;
    if (chase.distinguishedRow() < 0) {
      Tableau fixpoint = numberedTableau(model);
      runReferenceChase(fixpoint, model.dependencies);
      EXPECT_EQ(final.cells, fixpoint.cells) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace lossless

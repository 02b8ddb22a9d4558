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

// The step's equations account for exactly the cells that changed, and nothing else.
void expectStepDescribesChange(const Tableau& before, const Tableau& after, int32_t column,
                               const FunctionalStep& step, const std::string& where) {
  std::vector<int32_t> expected = before.cells;
  for (const Equation& equation : step.merges) {
    for (int64_t row : equation.rows) {
      int32_t old = before.at(row, column);
      EXPECT_TRUE(std::binary_search(equation.symbols.begin(), equation.symbols.end(), old))
          << where;
      expected[row * before.attributeCount + column] = equation.into;
    }
  }
  EXPECT_EQ(after.cells, expected) << where;
}

TEST(TracedChase, EachApplicationMatchesTheStepByStepOracle) {
  std::mt19937 random(5);
  for (int round = 0; round < 2000; ++round) {
    Model model = readModel(randomInput(random));
    Tableau traced = numberedTableau(model), oracle = traced;
    for (int pass = 0; pass < 3; ++pass) {
      for (const Dependency& dependency : model.dependencies.dependencies) {
        std::string where = "round " + std::to_string(round) + " pass " + std::to_string(pass);
        Tableau before = traced;
        FunctionalStep step = applyFunctionalStep(traced, model.dependencies.leftSide(dependency),
                                                  dependency.rightColumn);
        bool changed = applyDependencyStepByStep(oracle, model.dependencies, dependency);
        ASSERT_EQ(traced.cells, oracle.cells) << where;
        EXPECT_EQ(!step.merges.empty(), changed) << where;
        expectStepDescribesChange(before, traced, dependency.rightColumn, step, where);
      }
    }
  }
}

// Replaying the recorded applications gives the final tableau, and no row is all distinguished
// before the last of them: the trace stops exactly where the tool's test would.
TEST(TracedChase, StopsWhereTheToolDecides) {
  std::mt19937 random(9);
  for (int round = 0; round < 3000; ++round) {
    Model model = readModel(randomInput(random));
    Tableau replay = numberedTableau(model);
    SteppedChase chase(replay, model.dependencies);
    std::vector<size_t> applied;
    bool leftOut = walkChase(chase, SIZE_MAX, [&](const ChaseStep& step) {
      applied.push_back(step.dependency);
    });
    const Tableau& final = chase.tableau();
    ASSERT_FALSE(leftOut);
    ASSERT_EQ(chase.distinguishedRow() >= 0, testLossless(model)) << "round " << round;
    for (size_t i = 0; i < applied.size(); ++i) {
      ASSERT_FALSE(hasDistinguishedRow(replay)) << "round " << round << " step " << i;
      const Dependency& dependency = model.dependencies.dependencies[applied[i]];
      applyDependencyStepByStep(replay, model.dependencies, dependency);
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

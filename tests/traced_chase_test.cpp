#include "explain/traced_chase.h"

#include <gtest/gtest.h>

#include <random>

#include "chase/chase.h"
#include "chase/reference_chase.h"
#include "model_builder.h"
#include "random_input.h"

namespace lossless {
namespace {

// The step's equations account for exactly the cells that changed, and nothing else.
void expectStepDescribesChange(const Tableau& before, const Tableau& after, int32_t column,
                               const ChaseStep& step, const std::string& where) {
  std::vector<int32_t> expected = before.cells;
  for (const Equation& equation : step.equations) {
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
        ChaseStep step =
            applyTraced(traced, model.dependencies.leftSide(dependency), dependency.rightColumn);
        bool changed = applyDependencyStepByStep(oracle, model.dependencies, dependency);
        ASSERT_EQ(traced.cells, oracle.cells) << where;
        EXPECT_EQ(!step.equations.empty(), changed) << where;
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
    Tableau final = numberedTableau(model), replay = final;
    ChaseTrace trace = traceChase(final, model.dependencies);
    ASSERT_EQ(trace.distinguishedRow >= 0, testLossless(model)) << "round " << round;
    for (size_t i = 0; i < trace.steps.size(); ++i) {
      ASSERT_FALSE(hasDistinguishedRow(replay)) << "round " << round << " step " << i;
      const Dependency& dependency = model.dependencies.dependencies[trace.steps[i].dependency];
      applyDependencyStepByStep(replay, model.dependencies, dependency);
    }
    EXPECT_EQ(replay.cells, final.cells) << "round " << round;
    EXPECT_EQ(trace.distinguishedRow, firstDistinguishedRow(final)) << "round " << round;
    if (trace.distinguishedRow < 0) {
      Tableau fixpoint = numberedTableau(model);
      runReferenceChase(fixpoint, model.dependencies);
      EXPECT_EQ(final.cells, fixpoint.cells) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace lossless

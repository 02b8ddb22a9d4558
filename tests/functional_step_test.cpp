/*
 * Checks applyFunctionalStep against the step-by-step oracle on 2000 random models. Over three
 * passes through each model's dependencies, every application must leave the same cells as the
 * oracle, report merges exactly when the oracle reports a change, and describe every changed cell
 * in its merges.
 */
#include "chase/functional_step.h"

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
  // Rebuilding the new cells from the old ones and the merges alone exposes any changed cell that
  // no merge names.
  std::vector<int32_t> expected = before.cells;
  for (const SymbolMerge& merge : step.merges) {
    for (int64_t row : merge.rows) {
      int32_t old = before.at(row, column);
      // binary_search needs each merge's symbols in ascending order; the cell's old symbol must be
      // among those merged.
      EXPECT_TRUE(std::binary_search(merge.symbols.begin(), merge.symbols.end(), old))
          << where;
      expected[row * before.attributeCount + column] = merge.into;
    }
  }
  EXPECT_EQ(after.cells, expected) << where;
}

TEST(FunctionalStep, EachApplicationMatchesTheStepByStepOracle) {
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

}  // namespace
}  // namespace lossless

#include "chase/shared_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "chase/chase.h"
#include "recorded_chase/pass_chase.h"
#include "chase/zero_bound.h"
#include "chase/zero_closure.h"
#include "model_builder.h"
#include "random_input.h"

namespace lossless {
namespace {

// Whether the row's cell shares its symbol with another row's in the column.
bool sharesWithAnotherRow(const Tableau& tableau, int32_t row, int32_t column) {
  for (int32_t other = 0; other < tableau.rowCount; ++other) {
    if (other != row && tableau.at(other, column) == tableau.at(row, column)) return true;
  }
  return false;
}

// At the fixpoint every cell classed with another row's lies within the bound, and so does
// every 0 within the bound on 0s drawn with it, from the components' 0s and from the closed
// ones alike.
TEST(SharedRows, HoldEveryClassOfTheFixpoint) {
  std::mt19937 random(31);
  int lossyProved = 0;
  for (int round = 0; round < 3000; ++round) {
    Model model = modelOfShortSides(random, 2 + round % 9, 4 + round % 7, round % 10, 2);
    Tableau chased = numberedTableau(model);
    runPassChase(chased, model.dependencies);
    ColumnBits zeros = zeroCellsOf(model.components, model.attributeCount());
    LeftSides sides(model.dependencies);
    if (round % 2 == 1) closeZeros(sides, model.rowCount(), zeros);
    std::optional<ColumnBits> shared = sharedRows(sides, model.rowCount(), zeros);
    ASSERT_TRUE(shared.has_value()) << round;
    std::optional<ColumnBits> bound =
        zeroBound(LeftSides(model.dependencies), model.rowCount(), zeros, &*shared);
    ASSERT_TRUE(bound.has_value()) << round;
    for (int32_t row = 0; row < chased.rowCount; ++row) {
      for (int32_t column = 0; column < chased.attributeCount; ++column) {
        ASSERT_TRUE(!sharesWithAnotherRow(chased, row, column) || shared->has(row, column))
            << "round " << round << " row " << row << " column " << column;
        ASSERT_TRUE(chased.at(row, column) != 0 || bound->has(row, column))
            << "round " << round << " row " << row << " column " << column;
      }
    }
    bool mayTurn =
        someRowMayTurnDistinguished(LeftSides(model.dependencies), model.rowCount(), zeros, &*shared);
    ASSERT_TRUE(mayTurn || !hasDistinguishedRow(chased)) << round;
    lossyProved += mayTurn ? 0 : 1;
  }
  EXPECT_GT(lossyProved, 100) << "the models should often be proved lossy";
}

// Rows 0 and 1 agree on the unchanging X0 and take the chain together; row 2 never agrees with
// either, so neither can take X3's 0 from it. Letting rows agree in every changing column
// cannot see that.
TEST(SharedRows, TightenTheBoundOnZeros) {
  Model model = buildModel({"X0,X2", "X0,X1", "X3"}, {"X0->X1", "X1->X2", "X2->X3"});
  ColumnBits zeros = zeroCellsOf(model.components, model.attributeCount());
  EXPECT_TRUE(someRowMayTurnDistinguished(LeftSides(model.dependencies), model.rowCount(), zeros));
  std::optional<ColumnBits> shared =
      sharedRows(LeftSides(model.dependencies), model.rowCount(), zeros);
  ASSERT_TRUE(shared.has_value());
  int32_t x3 = model.registry.attributeIndex("X3");
  EXPECT_FALSE(shared->has(2, x3));
  EXPECT_TRUE(shared->has(0, x3) && shared->has(1, x3));
  EXPECT_FALSE(someRowMayTurnDistinguished(LeftSides(model.dependencies), model.rowCount(), zeros, &*shared));
  EXPECT_FALSE(testLossless(model));
}

// A chain of 1,000 links listed in no order moves a link or two a pass: the bound closes all
// the same, the first two rows sharing every link down to the last, the third none.
TEST(SharedRows, CloseOnAChainInNoOrder) {
  std::vector<int> order(1000);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  Model model;
  std::string links = "A1";
  for (size_t i = 2; i <= order.size(); ++i) links += ",A" + std::to_string(i);
  addComponentLine("A0,B", model.registry, model.components);
  addComponentLine("A0,C", model.registry, model.components);
  addComponentLine(links, model.registry, model.components);
  for (int i : order) {
    std::string line = "A" + std::to_string(i) + "->A" + std::to_string(i + 1);
    addDependencyLine(line, model.registry, model.dependencies);
  }
  ColumnBits zeros = zeroCellsOf(model.components, model.attributeCount());
  ColumnBits shared = sharedRows(LeftSides(model.dependencies), model.rowCount(), zeros);
  int32_t last = model.registry.attributeIndex("A1000");
  EXPECT_TRUE(shared.has(0, last) && shared.has(1, last));
  EXPECT_FALSE(shared.has(2, last));
}

}  // namespace
}  // namespace lossless

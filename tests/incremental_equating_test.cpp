/*
 * Checks that an IncrementalEquating, built once and kept across calls, does and records what a
 * RowGrouping built afresh over the whole tableau does for the same functional dependency. Two
 * copies of each random model's initial tableau are chased in step, and random mixed rows are
 * appended to both between applications. After each application the return value, the cells and
 * the recorded merges must agree.
 */
#include "recorded_chase/incremental_equating.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "recorded_chase/row_grouping.h"
#include "model_builder.h"
#include "random_input.h"

namespace lossless {
namespace {

// Appends a row whose every cell is copied from some row, as a join's rows are.
void appendMixedRow(Tableau& tableau, std::mt19937& random) {
  std::vector<int32_t> cells(static_cast<size_t>(tableau.attributeCount));
  for (int32_t column = 0; column < tableau.attributeCount; ++column) {
    // Each cell is taken from the same column of some row, so the new row holds only symbols
    // already in that column; this needs rowCount to be above zero.
    cells[column] = tableau.at(static_cast<int64_t>(random() % tableau.rowCount), column);
  }
  tableau.cells.insert(tableau.cells.end(), cells.begin(), cells.end());
  // The row count is kept in step with the cells, which hold rowCount times attributeCount
  // entries.
  ++tableau.rowCount;
}

// Between applications rows are added; each application must do and write down what one over
// the whole tableau does, whatever it has seen before.
TEST(IncrementalEquating, EachApplicationMatchesAWholeTableauGrouping) {
  std::mt19937 random(11);
  for (int round = 0; round < 1000; ++round) {
    Model model = readModel(randomInput(random, {8, 6, 7, false}));
    // A model without components has no rows to copy from.
    if (model.components.rowCount() == 0) continue;
    Tableau incremental = numberedTableau(model);
    Tableau whole = incremental;
    const DependencyList& list = model.dependencies;
    // The equating is sized by the dependency count, as each call names its dependency by index.
    IncrementalEquating equating(incremental, static_cast<size_t>(list.dependencyCount()));
    for (int pass = 0; pass < 4; ++pass) {
      for (int64_t k = 0; k < list.dependencyCount(); ++k) {
        const std::string where = "round " + std::to_string(round) + " pass " +
                                  std::to_string(pass) + " dependency " + std::to_string(k);
        if (random() % 3 == 0) {
          appendMixedRow(whole, random);
          // The same rows are copied into the incremental tableau, and the equating must take them
          // into account on its next call.
          incremental.cells.assign(whole.cells.begin(), whole.cells.end());
          incremental.rowCount = whole.rowCount;
        }
        FunctionalStep expected, step;
        // A fresh grouping on each call is the reference, as it knows nothing of earlier
        // applications.
        RowGrouping grouping(whole);
        const int64_t distinguishedBefore = grouping.distinguishedRow();
        const bool changed = grouping.apply(list.leftSide(k), list.rightColumn(k), &expected);
        ASSERT_EQ(equating.apply(static_cast<size_t>(k), list.leftSide(k), list.rightColumn(k), &step),
                  changed)
            << where;
        ASSERT_EQ(incremental.cells, whole.cells) << where;
        if (!changed) continue;
        EXPECT_EQ(step.agreeingRows, expected.agreeingRows) << where;
        ASSERT_EQ(step.merges.size(), expected.merges.size()) << where;
        for (size_t m = 0; m < step.merges.size(); ++m) {
          EXPECT_EQ(step.merges[m].symbols, expected.merges[m].symbols) << where;
          EXPECT_EQ(step.merges[m].into, expected.merges[m].into) << where;
          EXPECT_EQ(step.merges[m].rows, expected.merges[m].rows) << where;
          EXPECT_EQ(step.merges[m].from, expected.merges[m].from) << where;
        }
        // Once the distinguished row first appears, both must name the same row, and the rest of
        // this pass is skipped.
        if (distinguishedBefore < 0 && grouping.distinguishedRow() >= 0) {
          ASSERT_EQ(equating.distinguishedRow(), grouping.distinguishedRow()) << where;
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lossless

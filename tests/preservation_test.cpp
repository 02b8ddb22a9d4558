/*
 * Tests checkPreservation, which reports the dependencies that the components' own dependencies
 * fail to imply. It checks worked textbook cases, a slow oracle that builds every projection, and
 * a budget too small to finish. preservationOf builds the ComponentIndex and AttributeClosure the
 * check needs from one model. lostLines renders each listed loss as names, so a mismatch prints
 * readably.
 */
#include "checks/preservation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks_oracle.h"
#include "model_builder.h"

namespace lossless {
namespace {

// The budget defaults to kPreservationBudget; only the cut-off test passes a smaller one.
PreservationCheck preservationOf(const Model& model, int64_t budget = kPreservationBudget) {
  ComponentIndex components(model.components, model.attributeCount());
  AttributeClosure closure(model.dependencies, model.attributeCount());
  return checkPreservation(components, closure, budget);
}

// "X->A reaching Z" for each dependency listed as lost.
std::vector<std::string> lostLines(const Model& model, const PreservationCheck& check) {
  std::vector<std::string> lines;
  for (const PreservationCheck::Lost& lost : check.lost) {
    // Each entry becomes left side, arrow, its one right column and the closure reached, so the
    // first textbook case reads "B->C reaching B".
    lines.push_back(namesOf(model, lost.dependency.left, ",") + "->" +
                    std::string(model.registry.name(lost.dependency.right)) + " reaching " +
                    namesOf(model, lost.closureReached, ","));
  }
  return lines;
}

TEST(Preservation, TextbookDecompositions) {
  // In the last case A->B,C,D counts as three one-column dependencies: A->B lies within A,B, but
  // from A the components reach only A,B, so A->C and A->D are each listed.
  static const struct {
    const char* name;
    std::initializer_list<std::string_view> components;
    std::initializer_list<std::string_view> dependencies;
    std::vector<std::string> lost;
  } kCases[] = {
      {"lossless on A, but B->C is lost", {"A,B", "A,C"}, {"A->B", "B->C"}, {"B->C reaching B"}},
      {"the BCNF split of a street, city and zip code loses J,K->L",
       {"J,L", "K,L"},
       {"J,K->L", "L->K"},
       {"J,K->L reaching J,K"}},
      {"C->A is kept through B", {"A,B", "B,C"}, {"A->B", "B->C", "C->A"}, {}},
      {"3NF synthesis keeps every dependency", {"A,B", "B,C", "A,D"}, {"A->B", "B->C", "A->C"}, {}},
      {"implied only across three components",
       {"A,B", "B,C", "C,D"},
       {"A->B", "B->C", "C->D", "A->D"},
       {}},
      {"a lost right side among kept ones",
       {"A,B", "C,D"},
       {"A->B,C,D"},
       {"A->C reaching A,B", "A->D reaching A,B"}},
  };
  for (const auto& c : kCases) {
    Model model = buildModel(c.components, c.dependencies);
    PreservationCheck check = preservationOf(model);
    // Every loss in these cases is listed, so the list, its count and preserved() must agree.
    EXPECT_EQ(lostLines(model, check), c.lost) << c.name;
    EXPECT_EQ(check.lostCount, static_cast<int64_t>(c.lost.size())) << c.name;
    EXPECT_EQ(check.preserved(), c.lost.empty()) << c.name;
  }
}

// The union of the projections, built as the textbook builds it: for every subset X of every
// component, X -> closure(X) ∩ Ri.
std::vector<BitDependency> projectedDependencies(const Model& model) {
  std::vector<BitDependency> dependencies = bitDependencies(model.dependencies);
  std::vector<BitDependency> projected;
  // For every subset X of each row's component, one dependency X->A is added per column A that the
  // full closure of X adds inside that component; the subsets double with each attribute.
  for (int64_t row = 0; row < model.rowCount(); ++row) {
    Bits component = componentBits(model, row);
    for (Bits subset : subsetsInOrder(component)) {
      Bits implied = textbookClosure(subset, dependencies) & component & ~subset;
      for (int32_t column : columnsOf(implied)) projected.push_back({subset, column});
    }
  }
  return projected;
}

TEST(Preservation, MatchesTheProjectedDependencies) {
  forSmallModels(23, 300, [](const Model& model) {
    std::vector<BitDependency> projected = projectedDependencies(model);
    PreservationCheck expected;
    for (const BitDependency& dependency : bitDependencies(model.dependencies)) {
      Bits reached = textbookClosure(dependency.left, projected);
      // A dependency is kept when the closure of its left side under the projections holds its
      // right column; >> binds tighter than &, so this tests that one bit.
      if ((reached >> dependency.right & 1) != 0) continue;
      // Like the check, the oracle lists at most kMaxListed losses yet counts them all.
      if (expected.lost.size() < kMaxListed) {
        expected.lost.push_back(
            {{columnsOf(dependency.left), dependency.right}, columnsOf(reached)});
      }
      ++expected.lostCount;
    }
    PreservationCheck check = preservationOf(model);
    EXPECT_EQ(lostLines(model, check), lostLines(model, expected));
    EXPECT_EQ(check.lostCount, expected.lostCount);
    // The default budget finishes these models, so nothing may go untested.
    EXPECT_EQ(check.uncheckedCount, 0);
  });
}

TEST(Preservation, CountsWhatThePastBudgetLeavesUntested) {
  Model model = buildModel({"A,B", "B,C", "C,D"}, {"A->B", "B->C", "C->D", "A->D", "D->A"});
  // With a budget of 0 only the first of the five dependencies is tested and the rest are counted
  // as unchecked, so the result is neither preserved nor complete though no loss was found.
  PreservationCheck check = preservationOf(model, 0);
  EXPECT_GT(check.uncheckedCount, 0);
  EXPECT_LT(check.uncheckedCount, 5);  // the first is tested whatever the budget
  EXPECT_EQ(check.lostCount, 0);
  EXPECT_FALSE(check.preserved());
  EXPECT_FALSE(check.complete());
  EXPECT_TRUE(preservationOf(model).complete());
}

}  // namespace
}  // namespace lossless

/*
 * Checks that an Explanation read from input text decides and warns as the tool's own run does,
 * that its report holds the tool's verdict block, and that a refusal carries the tool's error
 * text. For lossy inputs, the rows counterexampleRows picks from the chased tableau are checked by
 * computation: they satisfy every dependency, their projections still join to the
 * all-distinguished tuple, and none of them is that tuple.
 */
#include "explain/explanation.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "explain/report.h"
#include "explain/traced_chase.h"
#include "random_input.h"
#include "sample_inputs.h"
#include "text/section_reader.h"
#include "text/text_run.h"

namespace lossless {
namespace {

// The chase of the explanation's tableau followed to its end, as a report follows it.
struct Chased {
  Tableau final;
  bool lossless = false;
};

// The walk gets the largest size_t as its bound and ignores each step, so only the end state
// counts; a negative distinguished row index means none was found, hence lossy.
Chased chaseToTheEnd(const Explanation& explanation) {
  SteppedChase chase(explanation.initial, explanation.model.dependencies);
  walkChase(chase, SIZE_MAX, [](const ChaseStep&) {});
  return {chase.tableau(), chase.distinguishedRow() >= 0};
}

// Cells are row-major, so with 3 attributes row 2 is cells 6 to 8; rows come out in the order
// counterexampleRows lists them.
std::vector<std::vector<int32_t>> counterexample(const Tableau& final) {
  std::vector<std::vector<int32_t>> relation;
  for (int64_t row : counterexampleRows(final)) {
    auto begin = final.cells.begin() + row * final.attributeCount;
    relation.emplace_back(begin, begin + final.attributeCount);
  }
  return relation;
}

std::vector<std::string> warningsOf(const Explanation& explanation) {
  std::vector<std::string> warnings;
  for (const DependencyLineRecord& line : explanation.dependencyLines) {
    for (const std::string& warning : line.warnings) {
      warnings.push_back(std::to_string(line.lineNumber) + ": warning: " + warning);
    }
  }
  return warnings;
}

TEST(Explanation, ReadsAndDecidesAsTheToolDoes) {
  forRandomInputs(3, 3000, [](const std::string& input, const TextRunResult& tool) {
    Explanation explanation = explainInput(input);
    ASSERT_EQ(chaseToTheEnd(explanation).lossless, tool.lossless) << input;
    EXPECT_EQ(warningsOf(explanation), tool.warnings) << input;
    std::string report = writeReport(explanation, {});
    std::string verdict = "Verdict:\n  " + std::string(verdictLine(tool.lossless)) + "\n";
    EXPECT_NE(report.find(verdict), std::string::npos) << input;
  });
}

bool allDistinguished(const std::vector<int32_t>& tuple) {
  return std::all_of(tuple.begin(), tuple.end(), [](int32_t symbol) { return symbol == 0; });
}

// Every ordered pair is tried, a tuple with itself included; with an empty left side every pair
// agrees, so the right column must then be constant.
bool satisfies(const std::vector<std::vector<int32_t>>& relation, const DependencyList& list,
               int64_t dependency) {
  const int32_t right = list.rightColumn(dependency);
  for (const auto& t : relation) {
    for (const auto& u : relation) {
      bool agree = true;
      for (int32_t column : list.leftSide(dependency)) agree &= t[column] == u[column];
      if (agree && t[right] != u[right]) return false;
    }
  }
  return true;
}

// The all-distinguished tuple is in the join of the projections exactly when its projection
// onto every component is in that component's projection of the relation.
bool joinHoldsDistinguishedTuple(const std::vector<std::vector<int32_t>>& relation,
                                 const ComponentList& components) {
  // A component is matched when some tuple holds the distinguished symbol 0 in all of its columns;
  // a single unmatched component keeps the tuple out of the join.
  for (int64_t row = 0; row < components.rowCount(); ++row) {
    bool projected = false;
    for (const auto& tuple : relation) {
      bool match = true;
      for (int32_t column : components.row(row)) match &= tuple[column] == 0;
      projected |= match;
    }
    if (!projected) return false;
  }
  return true;
}

TEST(Explanation, CounterexampleProvesTheJoinLossy) {
  std::mt19937 random(17);
  int lossyInputs = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string input = randomInput(random);
    Explanation explanation = explainInput(input);
    Chased chased = chaseToTheEnd(explanation);
    if (chased.lossless) continue;
    ++lossyInputs;
    auto relation = counterexample(chased.final);
    const DependencyList& dependencies = explanation.model.dependencies;
    for (int64_t k = 0; k < dependencies.dependencyCount(); ++k) {
      ASSERT_TRUE(satisfies(relation, dependencies, k)) << input;
    }
    ASSERT_TRUE(joinHoldsDistinguishedTuple(relation, explanation.model.components)) << input;
    // With the join check, this shows the relation lacks the all-distinguished tuple that its
    // projections rebuild, so the decomposition loses information.
    ASSERT_TRUE(std::none_of(relation.begin(), relation.end(), allDistinguished)) << input;
    std::set<std::vector<int32_t>> distinct(relation.begin(), relation.end());
    ASSERT_EQ(distinct.size(), relation.size()) << input;
  }
  // Keeps the property checks from passing merely because almost no lossy input reached them.
  EXPECT_GT(lossyInputs, 500) << "the generator should give many lossy inputs";
}

TEST(Explanation, RefusesATableauBeyondTheCellLimit) {
  std::string input = beyondTheCellLimit();
  Explanation explanation = explainInput(input);
  EXPECT_EQ(explanation.status.toString(), runOnText(input).error);
  EXPECT_FALSE(explanation.status.ok());
}

}  // namespace
}  // namespace lossless

// The explainer's reading and chase with --dependencies general, as a report shows them.
#include <gtest/gtest.h>

#include <string>

#include "explain/explanation.h"
#include "explain/json_report.h"
#include "explain/report.h"
#include "general_chase_oracle.h"
#include "general_model_builder.h"
#include "random_input.h"

namespace lossless {
namespace {

// The relation that a lossy report shows, its distinct final rows, satisfies every functional,
// multivalued and join dependency, yet the join of its projections holds the all-distinguished
// tuple, which it lacks.
TEST(GeneralExplanation, CounterexampleSatisfiesEveryDependency) {
  std::mt19937 inputs(41);
  InputGenerator generator(inputs, kGeneralShape);
  for (int round = 0; round < 1000; ++round) {
    const std::string input = inputText(generator.next());
    Explanation explanation = explainInput(input, DependencyReading::kGeneral);
    ASSERT_TRUE(explanation.status.ok()) << input;
    const Tableau& final = explanation.generalFinal;
    // The checks try every choice of rows, so they take the smaller relations only.
    if (explanation.generalTrace.end != ChaseEnd::kFixpoint || final.rowCount > 40) continue;
    Relation relation;
    for (int64_t row : counterexampleRows(final)) {
      auto begin = final.cells.begin() + row * final.attributeCount;
      relation.emplace(begin, begin + final.attributeCount);
    }
    ASSERT_EQ(relation, relationOf(final)) << input;
    for (const GeneralDependency& dependency : explanation.model.generalDependencies.dependencies) {
      EXPECT_TRUE(satisfies(relation, dependency, final.attributeCount)) << input;
    }
    GeneralDependency decomposition{DependencyKind::kJoin, {}, {}, {}};
    for (int64_t row = 0; row < explanation.model.rowCount(); ++row) {
      auto columns = explanation.model.components.row(row);
      decomposition.components.emplace_back(columns.begin(), columns.end());
    }
    const std::vector<int32_t> distinguished(static_cast<size_t>(final.attributeCount), 0);
    EXPECT_EQ(requiredRows(relation, decomposition, final.attributeCount).count(distinguished), 1u)
        << input;
    EXPECT_EQ(relation.count(distinguished), 0u) << input;
  }
}

// A chase that keeps only the steps a report lists gives that report byte for byte, in every
// format, however many steps it made.
TEST(GeneralExplanation, KeepsOnlyTheStepsListed) {
  std::mt19937 inputs(43);
  InputGenerator generator(inputs, kGeneralShape);
  static const struct {
    ReportFormat format;
    bool steps;
    size_t maxSteps;
  } kOptions[] = {{ReportFormat::kText, true, 100},    {ReportFormat::kText, true, 2},
                  {ReportFormat::kText, true, 0},      {ReportFormat::kText, false, 100},
                  {ReportFormat::kMarkdown, false, 1}, {ReportFormat::kJson, true, 3},
                  {ReportFormat::kJson, false, 100}};
  for (int round = 0; round < 200; ++round) {
    const std::string input = inputText(generator.next());
    const Explanation everyStep = explainInput(input, DependencyReading::kGeneral);
    for (const auto& o : kOptions) {
      ReportOptions options;
      options.format = o.format;
      options.steps = o.steps;
      options.maxSteps = o.maxSteps;
      options.generalDependencies = true;
      const Explanation listed =
          explainInput(input, DependencyReading::kGeneral, options.stepsListed());
      ASSERT_EQ(listed.generalTrace.stepCount, everyStep.generalTrace.stepCount) << input;
      EXPECT_LE(listed.generalTrace.steps.size(), options.stepsListed()) << input;
      if (o.format == ReportFormat::kJson) {
        EXPECT_EQ(explanationJson("in", listed, options), explanationJson("in", everyStep, options))
            << input;
      } else {
        EXPECT_EQ(writeReport(listed, options), writeReport(everyStep, options)) << input;
      }
    }
  }
}

TEST(GeneralExplanation, LinesAndWarningsInFileOrder) {
  Explanation explanation =
      explainInput("A,B\nB,C\n\nB->>A\nA->>X\n*(A,B|B,C)\nA->B,C\n", DependencyReading::kGeneral);
  ASSERT_EQ(explanation.dependencyLines.size(), 4u);
  const auto& lines = explanation.dependencyLines;
  EXPECT_EQ(lines[0].lineNumber, 4);
  EXPECT_EQ(lines[0].endDependency - lines[0].firstDependency, 1u);
  EXPECT_EQ(lines[1].warnings, std::vector<std::string>{
                                   "'X' is not an attribute of any component; dependency ignored"});
  EXPECT_EQ(lines[1].endDependency, lines[1].firstDependency);
  EXPECT_EQ(lines[3].endDependency - lines[3].firstDependency, 2u);  // A->B and A->C
  EXPECT_EQ(explanation.model.generalDependencies.dependencies.size(), 4u);
  EXPECT_EQ(explanation.model.dependencies.dependencyCount(), 0);
  EXPECT_EQ(explanation.generalTrace.end, ChaseEnd::kDistinguishedRow);
}

}  // namespace
}  // namespace lossless

#include "recorded_chase/nearest_row_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "general_chase_oracle.h"
#include "general_model_builder.h"
#include "random_input.h"

namespace lossless {
namespace {

// Every added row is the tuple of its rule's join that takes each component from its source
// row, and the last of them is all distinguished.
void expectJoinedRows(const Tableau& tableau, const GeneralChaseTrace& trace,
                      const GeneralModel& model, const std::string& where) {
  ASSERT_EQ(trace.end, ChaseEnd::kDistinguishedRow) << where;
  EXPECT_TRUE(isDistinguishedRow(tableau, trace.distinguishedRow)) << where;
  ASSERT_EQ(std::ssize(trace.steps), tableau.rowCount - trace.initialRowCount) << where;
  for (const GeneralChaseStep& step : trace.steps) {
    const auto joined =
        joinedComponents(model.dependencies.dependencies[step.dependency], model.attributeCount());
    ASSERT_EQ(step.sourceRows.size(), joined.size()) << where;
    for (size_t c = 0; c < joined.size(); ++c) {
      ASSERT_LT(step.sourceRows[c], step.addedRow) << where;
      for (int32_t column : joined[c]) {
        EXPECT_EQ(tableau.at(step.addedRow, column), tableau.at(step.sourceRows[c], column))
            << where << ", row " << step.addedRow;
      }
    }
  }
}

std::vector<std::string> chainLinks(int links, bool lastFirst, std::vector<std::string>& rules) {
  std::vector<std::string> components;
  for (int i = 0; i < links; ++i) {
    const std::string a = "A" + std::to_string(i), b = "A" + std::to_string(i + 1);
    components.push_back(a + "," + b);
    rules.insert(lastFirst ? rules.begin() : rules.end(), a + "->>" + b);
  }
  return components;
}

// Chains of multivalued dependencies, listed either way: a row more each link, whatever the
// order of the lines, in the passes a pass-by-pass chase would list.
TEST(NearestRowSearch, ClimbsAChainOneLinkAStep) {
  static const struct {
    int links;
    bool lastFirst;
  } kCases[] = {{1, true}, {2, true}, {3, false}, {4, true}, {4, false}, {12, true}};
  for (const auto& c : kCases) {
    const std::string where =
        std::to_string(c.links) + " links" + (c.lastFirst ? ", last first" : "");
    std::vector<std::string> rules;
    const std::vector<std::string> components = chainLinks(c.links, c.lastFirst, rules);
    GeneralModel model = buildGeneralModel(components, rules);
    // The oracle follows the short chains to their end; past them the rows speak for themselves.
    OracleResult expected = chaseByOracle(initialTableau(model), model.dependencies, 400);
    ASSERT_TRUE(expected.gaveUp || expected.lossless) << where;
    Tableau tableau = initialTableau(model);
    std::optional<GeneralChaseTrace> trace =
        searchNearestRow(tableau, model.dependencies, kMaxChaseRows, SIZE_MAX);
    ASSERT_TRUE(trace.has_value()) << where;
    expectJoinedRows(tableau, *trace, model, where);
    EXPECT_EQ(tableau.rowCount, 2 * c.links - 1) << where;
    EXPECT_EQ(trace->passes, c.links == 1 ? 0 : c.lastFirst ? c.links - 1 : 1) << where;
  }
}

// A row limit below the rows the climb needs stops it with no answer, holding no more.
TEST(NearestRowSearch, StopsAtItsRowLimit) {
  std::vector<std::string> rules;
  GeneralModel model = buildGeneralModel(chainLinks(5, true, rules), rules);
  Tableau tableau = initialTableau(model);
  EXPECT_FALSE(searchNearestRow(tableau, model.dependencies, 8, SIZE_MAX).has_value());
  EXPECT_LE(tableau.rowCount, 8);
}

// What the search answers, the chase to its fixpoint answers too, and every row it adds is
// a tuple of a rule's join.
TEST(NearestRowSearch, AnswersOnlyWhatTheStepByStepOracleAnswers) {
  std::mt19937 inputs(20261216);
  InputGenerator generator(inputs, kGeneralShape);
  for (int i = 0; i < 2000; ++i) {
    const GeneratedInput input = generator.next();
    const std::string where = inputText(input);
    GeneralModel model = buildGeneralModel(input.components, input.dependencies);
    Tableau tableau = initialTableau(model);
    std::optional<GeneralChaseTrace> trace =
        searchNearestRow(tableau, model.dependencies, kMaxChaseRows, SIZE_MAX);
    if (!trace) continue;
    OracleResult expected = chaseByOracle(initialTableau(model), model.dependencies, 400);
    if (!expected.gaveUp) {
      EXPECT_TRUE(expected.lossless) << where;
    }
    expectJoinedRows(tableau, *trace, model, where);
  }
}

}  // namespace
}  // namespace lossless

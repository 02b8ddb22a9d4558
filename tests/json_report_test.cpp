/*
 * Checks the explainer's JSON report against the tool and against the chase it describes. Random
 * inputs are explained, and their listed steps are replayed cell by cell on the initial tableau,
 * which must then equal the final one. Fixed inputs pin down names, numbering, the caps on steps,
 * columns and warnings, errors, text encoding and the optional check sections.
 */
#include "explain/json_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "recorded_chase/general_chase.h"
#include "general_model_builder.h"
#include "random_input.h"
#include "text/text_run.h"

namespace lossless {
namespace {

using Json = nlohmann::json;

// Parses the report of the input under the name in.txt, so that tests can look up its members
// directly.
Json explained(std::string_view input, const ReportOptions& options = {}) {
  return Json::parse(explainJson("in.txt", input, options));
}

// Replaying the listed changes on the initial tableau gives the final one: each change names
// the symbol its cell held, and together they account for every cell that differs.
void replayChanges(Json& tableau, const Json& step, const std::string& input) {
  EXPECT_EQ(step["kind"], "equate") << input;
  for (const Json& change : step["changes"]) {
    // Rows and columns in the document count from 1.
    Json& cell = tableau[change["row"].get<int>() - 1][change["column"].get<int>() - 1];
    // Each change must name the symbol its cell holds at that point, so the changes are checked in
    // the order listed.
    ASSERT_EQ(cell, change["old"]) << input;
    cell = change["new"];
  }
}

void expectStepsReplayToTheFinalTableau(const Json& document, const std::string& input) {
  Json tableau = document["initialTableau"];
  for (const Json& step : document["steps"]) replayChanges(tableau, step, input);
  EXPECT_EQ(tableau, document["finalTableau"]) << input;
}

TEST(JsonReport, DecidesAsTheToolAndListsEveryChange) {
  forRandomInputs(29, 2000, [](const std::string& input, const TextRunResult& tool) {
    Json document = explained(input);
    ASSERT_EQ(document["lossless"], tool.lossless) << input;
    EXPECT_EQ(document["verdict"], verdictLine(tool.lossless)) << input;
    EXPECT_EQ(document["warnings"].size(), tool.warnings.size()) << input;
    // With default options, nothing is reported as left out for these inputs.
    EXPECT_EQ(document["leftOut"], Json::object()) << input;
    // A counterexample is present exactly when the join is lossy.
    EXPECT_EQ(document.contains("counterexample"), !tool.lossless) << input;
    expectStepsReplayToTheFinalTableau(document, input);
  });
}

// Replaying the steps of the general chase, equations and added rows, on the initial tableau
// gives the final one, and the added rows are the ones listed.
void expectGeneralStepsReplay(const Json& document, const std::string& input) {
  Json tableau = document["initialTableau"];
  Json added = Json::array();
  for (const Json& step : document["steps"]) {
    if (step["kind"] == "addRow") {
      // An added row is numbered one past the rows so far, so rows are only ever appended at the
      // end.
      EXPECT_EQ(step["row"], tableau.size() + 1) << input;
      tableau.push_back(step["cells"]);
      added.push_back(step["row"]);
    } else {
      replayChanges(tableau, step, input);
    }
  }
  EXPECT_EQ(tableau, document["finalTableau"]) << input;
  EXPECT_EQ(added, document["addedRows"]) << input;
}

TEST(JsonReport, GeneralDependenciesDecideAsTheGeneralChase) {
  std::mt19937 inputs(31);
  InputGenerator generator(inputs, kGeneralShape);
  ReportOptions options;
  options.generalDependencies = true;
  // No step cap is set, so the replay sees every equation and every added row.
  options.maxSteps = kNoLimit;
  for (int round = 0; round < 500; ++round) {
    GeneratedInput generated = generator.next();
    std::string input = inputText(generated);
    // The test's own builder reads the same generated input and chases it directly, to serve as
    // the reference for the report.
    GeneralModel model = buildGeneralModel(generated.components, generated.dependencies);
    Tableau tableau = initialTableau(model);
    GeneralChaseTrace trace = runGeneralChase(tableau, model.dependencies);
    Json document = explained(input, options);
    // The join is lossless exactly when the chase ended by making a distinguished row.
    ASSERT_EQ(document["lossless"], trace.end == ChaseEnd::kDistinguishedRow) << input;
    EXPECT_EQ(document["warnings"].size(), model.warnings.size()) << input;
    EXPECT_EQ(document["dependencies"].size(), model.dependencies.dependencies.size()) << input;
    expectGeneralStepsReplay(document, input);
  }
}

TEST(JsonReport, NamesAndNumbersAsTheReportDoes) {
  Json document = explained("A,B\nB,C\n\nB->C\n");
  EXPECT_EQ(document["schema"], kJsonSchemaVersion);
  EXPECT_EQ(document["input"], "in.txt");
  EXPECT_EQ(document["initialTableau"], Json::parse(R"([["a1","a2","b13"],["b21","a2","a3"]])"));
  EXPECT_EQ(document["dependencies"],
            Json::parse(R"([{"number":1,"line":4,"left":["B"],"right":"C"}])"));
  EXPECT_EQ(document["steps"], Json::parse(R"([{"kind":"equate","pass":1,"dependency":1,
      "agreeingRows":[[1,2]],"changes":[{"row":1,"column":3,"old":"b13","new":"a3"}]}])"));
  EXPECT_EQ(document["verdict"], "vesztesegmentes");
  EXPECT_EQ(document["distinguishedRow"], 1);
}

TEST(JsonReport, CounterexampleOfALossyJoin) {
  // A->C never applies, because the rows hold a1 and b21 under A. The final tableau stays the
  // initial one and is the counterexample relation, and the all-a tuple it lacks is the tuple
  // shown.
  Json document = explained("A,B\nB,C\n\nA->C\n");
  EXPECT_EQ(document["lossless"], false);
  EXPECT_EQ(document["counterexample"]["relation"],
            Json::parse(R"([["a1","a2","b13"],["b21","a2","a3"]])"));
  EXPECT_EQ(document["counterexample"]["tuple"], Json::parse(R"(["a1","a2","a3"])"));
  EXPECT_FALSE(document.contains("distinguishedRow"));
}

// Five attributes in a chain listed last link first: one pass a link.
constexpr std::string_view kReversedChain =
    "A1,A2\nA2,A3\nA3,A4\nA4,A5\n\nA4->A5\nA3->A4\nA2->A3\nA1->A2\n";

TEST(JsonReport, CapsSayWhatTheyLeftOut) {
  ReportOptions options;
  // Two steps and three of the five columns are shown, while the verdict still comes from the
  // whole chase.
  options.maxSteps = 2;
  options.maxColumns = 3;
  Json capped = explained(kReversedChain, options);
  EXPECT_EQ(capped["steps"].size(), 2u);
  // With the steps cut after two, no pass count is given, while the uncapped run below gives 3.
  EXPECT_FALSE(capped.contains("passes"));
  EXPECT_EQ(capped["leftOut"],
            Json::parse(R"({"steps":{"after":2},"columns":{"shown":3,"total":5}})"));
  EXPECT_EQ(capped["initialTableau"][0].size(), 3u);
  EXPECT_EQ(capped["lossless"], true);
  Json whole = explained(kReversedChain, {ReportFormat::kJson, true, false, kNoLimit, kNoLimit});
  // The kNoLimit values leave nothing out, so leftOut is empty and every step can be replayed.
  EXPECT_EQ(whole["leftOut"], Json::object());
  EXPECT_EQ(whole["passes"], 3);
  expectStepsReplayToTheFinalTableau(whole, std::string(kReversedChain));
}

// A file of ignored lines must not make the report hold a warning for each.
TEST(JsonReport, WarningsPastTheCapAreCounted) {
  std::string input = "A,B\nB,C\n\n";
  for (int64_t line = 0; line < kMaxWarningsListed + 500; ++line) input += "X->A\nB->C\n";
  Json document = explained(input);
  EXPECT_EQ(document["warnings"].size(), static_cast<size_t>(kMaxWarningsListed));
  EXPECT_EQ(document["warnings"].back()["line"], 4 + 2 * (kMaxWarningsListed - 1));
  // Dependencies are not capped: every B->C is listed.
  EXPECT_EQ(document["dependencies"].size(), static_cast<size_t>(kMaxWarningsListed + 500));
  EXPECT_EQ(document["leftOut"]["warnings"],
            Json({{"listed", kMaxWarningsListed}, {"total", kMaxWarningsListed + 500}}));
}

// The cap counts warnings, not lines: with two a line it falls half way through the lines.
TEST(JsonReport, TheCapCountsWarnings) {
  std::string input = "A,B\nB,C\n\n";
  for (int64_t line = 0; line < kMaxWarningsListed + 5; ++line) input += "B->X,Y\n";
  Json document = explained(input);
  ASSERT_EQ(document["warnings"].size(), static_cast<size_t>(kMaxWarningsListed));
  EXPECT_EQ(document["warnings"].back()["line"], 4 + kMaxWarningsListed / 2 - 1);
  EXPECT_EQ(document["leftOut"]["warnings"],
            Json({{"listed", kMaxWarningsListed}, {"total", 2 * (kMaxWarningsListed + 5)}}));
}

TEST(JsonReport, StepsCanBeLeftOut) {
  ReportOptions options;
  options.steps = false;
  Json document = explained(kReversedChain, options);
  EXPECT_FALSE(document.contains("steps"));
  // Leaving the steps out still keeps the pass count.
  EXPECT_EQ(document["passes"], 3);
}

TEST(JsonReport, AnInputThatCannotBeExplainedGivesItsError) {
  std::string input = "A,B\n" + std::string(kMaxLineBytes + 1, 'A') + "\n";
  Json document = explained(input);
  EXPECT_EQ(document["line"], 2);
  EXPECT_EQ(document["input"], "in.txt");
  EXPECT_TRUE(document.contains("error"));
  EXPECT_FALSE(document.contains("verdict"));
}

TEST(JsonReport, OneLineOfUtf8WhateverTheNames) {
  std::string document = explainJson("n\xe9v\n", "\xc3\x84,\x1b,\xff\n\n", {});
  // The document stays on one line even though the input name ends in a newline.
  EXPECT_EQ(document.find('\n'), std::string::npos);
  Json parsed = Json::parse(document);
  // Bytes that are not valid UTF-8, in the input name and in the attribute names, come out as
  // U+FFFD, and the control character is escaped.
  EXPECT_EQ(parsed["input"], "n\xef\xbf\xbdv\n");
  EXPECT_EQ(parsed["attributes"], Json::parse(R"(["\u00c4","\u001b","\ufffd"])"));
}

// The slice is a list of step numbers into "steps"; not available when the listing stopped.
TEST(JsonReport, WhyLosslessListsStepNumbers) {
  ReportOptions options;
  options.checks.why = true;
  const char* input = "A,B\nB,C\nC,D\nA,E\nD,E\n\nD->E\nA->E\nB->C\nC->D\n";
  Json document = explained(input, options);
  EXPECT_EQ(document["whyLossless"], Json::parse(R"({"available":true,"steps":[2,3,4]})"));
  EXPECT_EQ(document["steps"].size(), 4u);
  options.maxSteps = 3;
  // The slice names steps 2, 3 and 4, so with maxSteps 3 step 4 is not listed and no slice is
  // available.
  EXPECT_EQ(explained(input, options)["whyLossless"], Json::parse(R"({"available":false})"));
  // A lossy join has no slice at all, and without checks.why the member is absent.
  EXPECT_FALSE(explained("A,B\nB,C\n\nA->C\n", options).contains("whyLossless"));
  EXPECT_FALSE(explained(input).contains("whyLossless"));
}

// The checks as members, names as read: the textbook cases.
TEST(JsonReport, ChecksOfTheTextbookCases) {
  static const struct {
    const char* input;
    const char* member;
    const char* expected;
  } kCases[] = {
      {"A,C\nB,C\n\nA,B->C\nC->B\n", "preservation",
       R"({"preserved":false,"lost":[{"left":["A","B"],"right":"C","closure":["A","B"]}],
           "lostCount":1})"},
      {"A,C\nB,C\n\nA,B->C\nC->B\n", "keys",
       R"({"keys":[["A","C"],["A","B"]],"count":2,"complete":true})"},
      {"A,C\nB,C\n\nA,B->C\nC->B\n", "whyLossless", R"({"available":true,"steps":[1]})"},
      {"A,B,C\nA,D\n\nA,B->C\nC->B\nB->D\n", "normalForms",
       R"([{"row":1,"form":"3NF","bcnfViolation":{"left":["C"],"right":"B"}},
           {"row":2,"form":"BCNF"}])"},
      {"A,B\nB,C\n\nA->C\n", "repair",
       R"({"row":3,"added":["A","C"],"twoComponentDependency":{"left":["B"],"right":["A"]},
           "steps":[{"kind":"equate","pass":1,"dependency":1,"agreeingRows":[[1,3]],
                     "changes":[{"row":1,"column":3,"old":"b13","new":"a3"}]}],
           "allStepsListed":true,"distinguishedRow":1})"},
  };
  ReportOptions options;
  // Every check section is on, and each case compares one member of the document.
  options.checks = CheckSections::all();
  for (const auto& c : kCases) {
    Json document = explained(c.input, options);
    EXPECT_EQ(document[c.member], Json::parse(c.expected)) << c.input << " " << c.member;
  }
}

// A lossy join has no slice and a lossless one no repair; with general dependencies the
// document says that the checks read the functional ones alone.
TEST(JsonReport, ChecksThatDoNotApply) {
  ReportOptions options;
  options.checks = CheckSections::all();
  EXPECT_FALSE(explained("A,B\nB,C\n\nA->C\n", options).contains("whyLossless"));
  EXPECT_FALSE(explained("A,B\nB,C\n\nB->C\n", options).contains("repair"));
  // functionalOnly appears only when general dependencies are read.
  EXPECT_FALSE(explained("A,B\nB,C\n\nB->C\n", options).contains("functionalOnly"));
  options.generalDependencies = true;
  Json general = explained("A,B\nB,C\n\nB->>A\n", options);
  EXPECT_EQ(general["functionalOnly"], true);
  // With general dependencies read, the slice is reported as not available.
  EXPECT_EQ(general["whyLossless"], Json::parse(R"({"available":false})"));
}

}  // namespace
}  // namespace lossless

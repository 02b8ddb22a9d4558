#include "page_run.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "explain/json_report.h"
#include "text/section_reader.h"
#include "text/text_run.h"

namespace lossless {
namespace {

using Json = nlohmann::json;

Json pageRun(std::string_view input, std::string_view options = "{}") {
  return Json::parse(runPage(input, options));
}

TEST(PageRun, HoldsTheToolsRunAndTheExplainersReport) {
  static const struct {
    const char* input;
  } kCases[] = {{"A,B\nB,C\n\nA->B\nB->C\n"}, {"A,B\nA,C\nC,D\n\nA->D\nC->D\n"}, {""}};
  for (const auto& c : kCases) {
    Json document = pageRun(c.input, R"({"inputName": "mine.txt"})");
    TextRunResult tool = runOnText(c.input);
    EXPECT_EQ(document["run"]["output"], tool.output) << c.input;
    EXPECT_EQ(document["run"]["verdict"], verdictLine(tool.lossless)) << c.input;
    EXPECT_EQ(document["run"]["lossless"], tool.lossless) << c.input;
    EXPECT_EQ(document["report"],
              Json::parse(explainJson("mine.txt", c.input, {.format = ReportFormat::kJson})))
        << c.input;
  }
}

TEST(PageRun, LeavesTheReportOutWhenAskedTo) {
  Json document = pageRun("A,B\n\nA->B\n", R"({"report": false})");
  EXPECT_TRUE(document.contains("run"));
  EXPECT_FALSE(document.contains("report"));
}

TEST(PageRun, OptionsThatAreNotAnObjectMeanTheDefaults) {
  EXPECT_TRUE(pageRun("A,B\n", "not json").contains("report"));
  EXPECT_TRUE(pageRun("A,B\n", "[]").contains("report"));
  Json odd = pageRun("A,B\n", R"({"report": "no", "generalDependencies": 1, "inputName": 2})");
  EXPECT_EQ(odd["report"]["input"], "input");
  EXPECT_FALSE(odd["report"]["dependencies"].is_null());
}

// The page lists the run's warnings; they must be the report's, line for line.
TEST(PageRun, WarningsByLineAsTheReportHasThem) {
  Json document = pageRun("A,B\n\nA->\nA->Q\nA->B\n");
  Json expected = {
      {{"line", 3}, {"text", "no right side; line ignored"}},
      {{"line", 4}, {"text", "'Q' is not an attribute of any component; dependency ignored"}}};
  EXPECT_EQ(document["run"]["warnings"], expected);
  EXPECT_EQ(document["report"]["warnings"], expected);
}

TEST(PageRun, AnErrorNamesItsLineAndGivesNoVerdict) {
  std::string input = "A,B\n\n" + std::string(kMaxLineBytes + 1, 'A') + "\n";
  Json run = pageRun(input, R"({"report": false})")["run"];
  EXPECT_EQ(run["error"]["line"], 3);
  EXPECT_FALSE(run.contains("verdict"));
  EXPECT_EQ(run["output"], "A,B\n\n");
}

// With general dependencies the run's verdict and output file are the general chase's, the same
// as the report's: the examples' own verdicts differ between the two readings.
TEST(PageRun, GeneralDependenciesDecideTheRunAsTheReport) {
  static const struct {
    const char* input;
    const char* verdict;
  } kCases[] = {
      {"A,B\nB,C\nA,C\n\n*(A,B|B,C|A,C)\n", "vesztesegmentes"},
      {"A,B,C\nA,D\n\nA->>B,C\n", "vesztesegmentes"},
      {"A,B\nA,C\n\nB->>C\n", "nem vesztesegmentes"},
  };
  for (const auto& c : kCases) {
    Json document = pageRun(c.input, R"({"generalDependencies": true})");
    EXPECT_EQ(document["run"]["verdict"], c.verdict) << c.input;
    EXPECT_EQ(document["report"]["verdict"], c.verdict) << c.input;
    std::string copied = runOnText(c.input).output;
    copied.erase(copied.rfind('\n', copied.size() - 2) + 1);
    EXPECT_EQ(document["run"]["output"], copied + c.verdict + "\n") << c.input;
    ReportOptions general{.format = ReportFormat::kJson, .generalDependencies = true};
    EXPECT_EQ(document["report"], Json::parse(explainJson("input", c.input, general))) << c.input;
  }
}

TEST(PageRun, WithoutTheSwitchAnArrowOfTwoHeadsIsTheToolsFunctionalArrow) {
  std::string input = "A,B\nA,C\n\nA->>B\n";
  Json document = pageRun(input);
  EXPECT_EQ(document["run"]["verdict"], verdictLine(runOnText(input).lossless));
  EXPECT_EQ(document["report"]["dependencies"][0]["right"], "B");
  EXPECT_FALSE(document["report"]["dependencies"][0].contains("kind"));
}

TEST(PageRun, GeneralReadingWarnsByItsOwnRules) {
  std::string input = "A,B\n\n*(A,B|Q)\nA->>Q\n";
  Json run = pageRun(input, R"({"generalDependencies": true, "report": false})")["run"];
  Json report = pageRun(input, R"({"generalDependencies": true})")["report"];
  EXPECT_EQ(run["warnings"], report["warnings"]);
  EXPECT_EQ(run["warnings"].size(), 2u);
}

// A chase past its row limit gives no verdict, in the run as in the report.
TEST(PageRun, AChaseThatOutgrowsItsLimitIsTheRunsError) {
  std::string input;
  // Beside the star, B takes no part in any split: no row becomes all distinguished, and the
  // splits mix the star's rows past the limit.
  for (int k = 0; k < 17; ++k) input += "K,X" + std::to_string(k) + "\n";
  input += "B\n\n";
  for (int k = 0; k < 17; ++k) input += "K->>X" + std::to_string(k) + "\n";
  Json document = pageRun(input, R"({"generalDependencies": true})");
  EXPECT_FALSE(document["run"].contains("verdict")) << document["run"];
  EXPECT_EQ(document["run"]["error"]["text"], document["report"]["error"]);
}

}  // namespace
}  // namespace lossless

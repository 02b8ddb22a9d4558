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
              Json::parse(explainJson("mine.txt", c.input,
                                      {.format = ReportFormat::kJson,
                                       .checks = CheckSections::all()})))
        << c.input;
  }
}

// The report holds every check, and the closure of each set the page asks for; an entry that
// is not a string is passed over.
TEST(PageRun, ChecksAndClosuresAsked) {
  Json report = pageRun("A,B\nB,C\n\nB->C\n", R"({"closures": ["B", 3, "A,Q"]})")["report"];
  for (const char* section : {"preservation", "keys", "normalForms", "whyLossless"}) {
    EXPECT_TRUE(report.contains(section)) << section;
  }
  ASSERT_EQ(report["closures"].size(), 2u);
  EXPECT_EQ(report["closures"][0]["closure"], Json::parse(R"(["B","C"])"));
  EXPECT_EQ(report["closures"][1]["of"], Json::parse(R"(["A"])"));
  EXPECT_FALSE(pageRun("A,B\n")["report"].contains("closures"));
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
    ReportOptions general{.format = ReportFormat::kJson,
                          .generalDependencies = true,
                          .checks = CheckSections::all()};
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

// The output file copies the input's lines byte for byte; a byte that is not UTF-8 cannot be
// in JSON text, so the run carries the file's bytes beside it, one character for each byte.
TEST(PageRun, AnOutputThatIsNotUtf8ComesWithItsBytes) {
  static const struct {
    const char* input;
    bool bytes;
  } kCases[] = {{"A,B\xE9\n\nA->B\xE9\n", true},
                {"A,\xC3\xA9\n\nA->\xC3\xA9\n", false},
                {"A,\xED\xA0\x80\n", true},  // a surrogate's encoding
                {"\xEF\xBB\xBF" "A,B\r\r\n", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.input);
    Json run = pageRun(c.input, R"({"report": false})")["run"];
    std::string output = runOnText(c.input).output;
    ASSERT_EQ(run.contains("outputBytes"), c.bytes);
    if (!c.bytes) {
      EXPECT_EQ(run["output"], output);
      continue;
    }
    std::string bytes;
    std::string characters = run["outputBytes"];
    for (size_t at = 0; at < characters.size(); ++at) {
      auto lead = static_cast<unsigned char>(characters[at]);
      if (lead < 0x80) {
        bytes.push_back(static_cast<char>(lead));
      } else {
        ASSERT_LE(lead, 0xC3);
        bytes.push_back(static_cast<char>(((lead & 0x03) << 6) | (characters[++at] & 0x3F)));
      }
    }
    EXPECT_EQ(bytes, output);
  }
}

// The page draws a few rows of any tableau; the report it asks for lists only those, with counts
// of the rest, so a file of a million components does not make a report of a million rows.
TEST(PageRun, TheReportListsTheRowsAskedForAndCountsTheRest) {
  static const struct {
    int components;
    const char* dependencies;
  } kCases[] = {{40, "A->C\n"}, {40, ""}, {3, "A->C\n"}};
  for (const auto& c : kCases) {
    std::string input = "A,C\n";
    for (int k = 1; k < c.components; ++k) input += "A,B" + std::to_string(k) + "\n";
    input += std::string("\n") + c.dependencies;
    SCOPED_TRACE(input);
    Json whole = pageRun(input)["report"];
    Json cut = pageRun(input, R"({"rows": 5})")["report"];
    size_t shown = std::min(5, c.components);
    for (const char* member : {"components", "initialTableau", "finalTableau"}) {
      Json first(whole[member].begin(), whole[member].begin() + static_cast<long>(shown));
      EXPECT_EQ(cut[member], first) << member;
    }
    EXPECT_EQ(cut["verdict"], whole["verdict"]);
    if (c.components <= 5) {
      EXPECT_EQ(cut, whole);
      continue;
    }
    EXPECT_EQ(cut["leftOut"]["rows"],
              Json({{"shown", 5}, {"total", c.components}, {"finalTotal", c.components}}));
    ASSERT_EQ(cut["steps"].size(), whole["steps"].size());
    for (size_t k = 0; k < whole["steps"].size(); ++k) {
      const Json& all = whole["steps"][k];
      const Json& listed = cut["steps"][k];
      EXPECT_EQ(listed["changeCount"], all["changes"].size());
      Json firstChanges = Json::array();
      for (const Json& change : all["changes"]) {
        if (change["row"] <= 5) firstChanges.push_back(change);
      }
      EXPECT_EQ(listed["changes"], firstChanges);
      size_t agreeing = 0;
      for (const Json& group : all["agreeingRows"]) agreeing += group.size();
      EXPECT_EQ(listed["agreeingRowCount"], agreeing);
    }
    if (whole.contains("counterexample")) {
      EXPECT_EQ(cut["counterexample"]["rowCount"], whole["counterexample"]["relation"].size());
      EXPECT_EQ(cut["counterexample"]["relation"].size(), 5u);
    }
  }
}

}  // namespace
}  // namespace lossless

#include "explain/report.h"

#include <gtest/gtest.h>

namespace lossless {
namespace {

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

TEST(Report, StepsCanBeLeftOut) {
  Explanation explanation = explainInput("A,B\nB,C\n\nB->C\n");
  std::string withSteps = writeReport(explanation, {ReportFormat::kText, true, false});
  std::string without = writeReport(explanation, {ReportFormat::kText, false, false});
  EXPECT_TRUE(contains(withSteps, "b13 becomes a3 in R1"));
  EXPECT_FALSE(contains(without, "becomes"));
  EXPECT_FALSE(contains(without, "Chase:"));
  EXPECT_TRUE(contains(without, "R1  a1   a2  a3*"));
}

TEST(Report, ColourOnlyWhenAskedFor) {
  Explanation explanation = explainInput("A,B\nB,C\n\nB->C\n");
  EXPECT_FALSE(contains(writeReport(explanation, {ReportFormat::kText, true, false}), "\x1b["));
  std::string coloured = writeReport(explanation, {ReportFormat::kText, true, true});
  EXPECT_TRUE(contains(coloured, "\x1b[32mvesztesegmentes\x1b[0m"));
  // Colour codes take no room: the marked cell keeps its column.
  EXPECT_TRUE(contains(coloured, "R1  a1   a2  \x1b[1;33ma3*\x1b[0m\n"));
}

// Inputs at the edges still give a whole report, with the verdict that the tool gives.
TEST(Report, EdgeInputs) {
  static const struct {
    const char* name;
    const char* input;
    const char* expectedPart;
  } kCases[] = {
      {"empty input", "", "no rows"},
      {"no dependencies", "A,B\nB,C\n", "There is no dependency to apply."},
      {"distinguished from the start", "A,B\n\nA->B\n", "R1 is all distinguished from the start"},
      {"components without attributes", ",\n,,\n\n", "R1: no attribute"},
      {"left side without names", "A,B\nB,C\nA,C\n\n,->B\n", "R1, R2, R3 agree on {}"},
      {"two groups", "A\nA\nB\nB\nC\n\nB->A\nA->C\n",
       "A->C: R1, R2 agree on A, as do R3, R4; b23 becomes b13 in R2; b43 becomes b33 in R4"},
  };
  for (const auto& c : kCases) {
    std::string report = writeReport(explainInput(c.input), {});
    EXPECT_TRUE(contains(report, c.expectedPart)) << c.name << "\n" << report;
  }
}

TEST(Report, EscapesNamesForEachFormat) {
  Explanation explanation = explainInput("a|b,c_d\\\n\n");
  std::string markdown = writeReport(explanation, {ReportFormat::kMarkdown, true, false});
  EXPECT_TRUE(contains(markdown, "| a\\|b | c\\_d\\\\ |"));
  std::string latex = writeReport(explanation, {ReportFormat::kLatex, true, false});
  EXPECT_TRUE(contains(latex, " & a\\textbar{}b & c\\_d\\textbackslash{} \\\\"));
  std::string text = writeReport(explainInput("a\x1b[31m\n\n"), {});
  EXPECT_TRUE(contains(text, "a\\x1b[31m")) << text;
}

}  // namespace
}  // namespace lossless

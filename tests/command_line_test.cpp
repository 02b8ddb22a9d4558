#include "explain/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace lossless {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, Arguments) {
  static const struct {
    std::vector<std::string_view> arguments;
    Action action;
    ReportFormat format;
    bool steps;
    const char* input;
    const char* error;
  } kCases[] = {
      {{"in.txt"}, Action::kReport, ReportFormat::kText, true, "in.txt", ""},
      {{"-"}, Action::kReport, ReportFormat::kText, true, "-", ""},
      {{"--format", "markdown", "in"}, Action::kReport, ReportFormat::kMarkdown, true, "in", ""},
      {{"in", "--format=latex", "--no-steps"},
       Action::kReport,
       ReportFormat::kLatex,
       false,
       "in",
       ""},
      {{"--no-steps", "--steps", "--format=latex", "--format", "text", "in"},
       Action::kReport,
       ReportFormat::kText,
       true,
       "in",
       ""},
      {{"--", "--steps"}, Action::kReport, ReportFormat::kText, true, "--steps", ""},
      {{"in", "--help", "--bogus"}, Action::kHelp, ReportFormat::kText, true, "in", ""},
      {{"--version"}, Action::kVersion, ReportFormat::kText, true, "", ""},
      {{}, Action::kError, ReportFormat::kText, true, "", "missing INPUT"},
      {{"--steps"}, Action::kError, ReportFormat::kText, true, "", "missing INPUT"},
      {{"a", "b"}, Action::kError, ReportFormat::kText, true, "a", "unexpected argument 'b'"},
      {{"--bogus", "in"},
       Action::kError,
       ReportFormat::kText,
       true,
       "",
       "unknown option '--bogus'"},
      {{"-x", "in"}, Action::kError, ReportFormat::kText, true, "", "unknown option '-x'"},
      {{"a", "b\nc"},
       Action::kError,
       ReportFormat::kText,
       true,
       "a",
       "unexpected argument 'b\\x0ac'"},
      {{"--it's\x1b"},
       Action::kError,
       ReportFormat::kText,
       true,
       "",
       "unknown option '--it\\'s\\x1b'"},
      {{"in", "--format"},
       Action::kError,
       ReportFormat::kText,
       true,
       "in",
       "option '--format' needs a value"},
      {{"--format", "pdf", "in"},
       Action::kError,
       ReportFormat::kText,
       true,
       "",
       "unknown format 'pdf' (expected text, markdown or latex)"},
      {{"--format=", "in"},
       Action::kError,
       ReportFormat::kText,
       true,
       "",
       "unknown format '' (expected text, markdown or latex)"},
  };
  for (const auto& c : kCases) {
    std::string where;
    for (std::string_view argument : c.arguments) where += " " + std::string(argument);
    CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << where;
    EXPECT_EQ(line.error, c.error) << where;
    if (c.action != Action::kReport) continue;
    EXPECT_EQ(line.format, c.format) << where;
    EXPECT_EQ(line.steps, c.steps) << where;
    EXPECT_EQ(line.input, c.input) << where;
  }
}

}  // namespace
}  // namespace lossless

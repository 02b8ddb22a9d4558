/*
 * Tests the command-line parser and the colour decision with tables of cases. Each table row gives
 * an argument list and the expected result. Each loop runs `parseCommandLine` (or `colourWanted`)
 * on every row and compares the fields the row names. Every expectation streams the row's
 * arguments joined by spaces, so a failure names its row. The first four tests cover actions,
 * formats and inputs, usage errors, step and column caps, and check sections with closures.
 */
#include "explain/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace lossless {
namespace {

using Action = CommandLine::Action;

// Puts a space before every argument, so {"a", "b"} gives " a b"; only the Checks test uses it,
// and the others repeat the same loop inline.
std::string argumentsText(const std::vector<std::string_view>& arguments) {
  std::string text;
  for (std::string_view argument : arguments) text += " " + std::string(argument);
  return text;
}

// The last setting of an option wins: the fifth row ends with text output and steps on. `--` makes
// every later argument an input, and `-` is an ordinary input. `--help` is still a successful
// parse even with an unknown option after it, and several inputs are accepted once the format is
// json.
TEST(CommandLine, Arguments) {
  static const struct {
    std::vector<std::string_view> arguments;
    Action action;
    ReportFormat format;
    bool steps;
    const char* inputs;  // joined by spaces
  } kCases[] = {
      {{"in.txt"}, Action::kReport, ReportFormat::kText, true, "in.txt"},
      {{"-"}, Action::kReport, ReportFormat::kText, true, "-"},
      {{"--format", "markdown", "in"}, Action::kReport, ReportFormat::kMarkdown, true, "in"},
      {{"in", "--format=latex", "--no-steps"}, Action::kReport, ReportFormat::kLatex, false, "in"},
      {{"--no-steps", "--steps", "--format=latex", "--format", "text", "in"},
       Action::kReport,
       ReportFormat::kText,
       true,
       "in"},
      {{"--", "--steps"}, Action::kReport, ReportFormat::kText, true, "--steps"},
      {{"in", "--help", "--bogus"}, Action::kHelp, ReportFormat::kText, true, "in"},
      {{"--version"}, Action::kVersion, ReportFormat::kText, true, ""},
      {{"a", "--format=json", "-", "b"}, Action::kReport, ReportFormat::kJson, true, "a - b"},
  };
  for (const auto& c : kCases) {
    std::string where;
    for (std::string_view argument : c.arguments) where += " " + std::string(argument);
    CommandLine line = parseCommandLine(c.arguments);
    EXPECT_TRUE(line.status.ok()) << where;
    EXPECT_EQ(line.action, c.action) << where;
    // Help and version rows carry default format, steps and inputs in the table, but only report
    // rows have these compared.
    if (c.action != Action::kReport) continue;
    EXPECT_EQ(line.options.format, c.format) << where;
    EXPECT_EQ(line.options.steps, c.steps) << where;
    std::string inputs;
    // Joins with one space between inputs and none in front, so the inputs a, -, b give "a - b" as
    // the last row expects.
    for (const std::string& input : line.inputs) inputs += (inputs.empty() ? "" : " ") + input;
    EXPECT_EQ(inputs, c.inputs) << where;
  }
}

// Every row must fail with a command-line subject and exactly this text. The offending text is
// quoted with escapes: a newline shows as \x0a, an apostrophe as \' and an escape character as
// \x1b. `--format=` with nothing after the equals sign is an unknown empty format. A trailing
// `--format` with no next argument needs a value.
TEST(CommandLine, UsageErrors) {
  static const struct {
    std::vector<std::string_view> arguments;
    const char* error;
  } kCases[] = {
      {{}, "missing INPUT"},
      {{"--steps"}, "missing INPUT"},
      {{"a", "b"}, "more than one INPUT needs --format json"},
      {{"--bogus", "in"}, "unknown option '--bogus'"},
      {{"-x", "in"}, "unknown option '-x'"},
      {{"--format=pdf\nx", "in"},
       "unknown format 'pdf\\x0ax' (expected text, markdown, latex or json)"},
      {{"--it's\x1b"}, "unknown option '--it\\'s\\x1b'"},
      {{"in", "--format"}, "option '--format' needs a value"},
      {{"--format", "pdf", "in"}, "unknown format 'pdf' (expected text, markdown, latex or json)"},
      {{"--format=", "in"}, "unknown format '' (expected text, markdown, latex or json)"},
  };
  for (const auto& c : kCases) {
    std::string where;
    for (std::string_view argument : c.arguments) where += " " + std::string(argument);
    Status status = parseCommandLine(c.arguments).status;
    EXPECT_FALSE(status.ok()) << where;
    EXPECT_EQ(status.subject(), Status::Subject::kCommandLine) << where;
    EXPECT_EQ(status.toString(), c.error) << where;
  }
}

// Unset caps keep their defaults, and 0 is an accepted count. Between `--max-steps` and
// `--all-steps`, whichever comes last wins, and `--all-*` sets kNoLimit. Negative, empty,
// part-numeric and overflowing counts are rejected and quoted. An option name with extra letters,
// such as `--max-stepsy`, is unknown rather than matched by prefix.
TEST(CommandLine, Caps) {
  static const struct {
    std::vector<std::string_view> arguments;
    size_t maxSteps;
    size_t maxColumns;
    const char* error;
  } kCases[] = {
      {{"in"}, kDefaultMaxSteps, kDefaultMaxColumns, ""},
      {{"--max-steps", "7", "--max-columns=3", "in"}, 7, 3, ""},
      {{"--max-steps=0", "in"}, 0, kDefaultMaxColumns, ""},
      {{"--all-steps", "in", "--all-columns"}, kNoLimit, kNoLimit, ""},
      {{"--max-steps=5", "--all-steps", "in"}, kNoLimit, kDefaultMaxColumns, ""},
      {{"--all-columns", "--max-columns", "9", "in"}, kDefaultMaxSteps, 9, ""},
      {{"--max-steps", "-1", "in"}, 0, 0, "option '--max-steps' needs a count, not '-1'"},
      {{"--max-columns=", "in"}, 0, 0, "option '--max-columns' needs a count, not ''"},
      {{"--max-steps=2x", "in"}, 0, 0, "option '--max-steps' needs a count, not '2x'"},
      {{"--max-steps=99999999999999999999999", "in"},
       0,
       0,
       "option '--max-steps' needs a count, not '99999999999999999999999'"},
      {{"in", "--max-steps"}, 0, 0, "option '--max-steps' needs a value"},
      {{"--max-stepsy", "in"}, 0, 0, "unknown option '--max-stepsy'"},
  };
  for (const auto& c : kCases) {
    std::string where;
    for (std::string_view argument : c.arguments) where += " " + std::string(argument);
    CommandLine line = parseCommandLine(c.arguments);
    // Successful rows list "" as their error, so this also requires an ok status to print as empty
    // text.
    EXPECT_EQ(line.status.toString(), c.error) << where;
    // The 0, 0 limits in failing rows are never compared.
    if (!line.status.ok()) continue;
    EXPECT_EQ(line.options.maxSteps, c.maxSteps) << where;
    EXPECT_EQ(line.options.maxColumns, c.maxColumns) << where;
  }
}

// Every check unless told otherwise; the last of --checks and --no-checks wins, and each
// --closure adds a set, whatever the checks.
TEST(CommandLine, Checks) {
  // A repeated name in `--checks` counts once. Names are case-sensitive. An empty name, alone or
  // after a trailing comma, is an error. `--closure=` adds one empty set rather than being
  // refused.
  static const struct {
    std::vector<std::string_view> arguments;
    const char* checks;    // the sections asked for, as --checks would name them
    const char* closures;  // each in brackets
    const char* error;
  } kCases[] = {
      {{"in"}, "preservation,keys,forms,repair,why", "", ""},
      {{"--no-checks", "in"}, "", "", ""},
      {{"--checks=keys", "in"}, "keys", "", ""},
      {{"--checks", "why,preservation,why", "in"}, "preservation,why", "", ""},
      {{"--checks=forms", "--no-checks", "in"}, "", "", ""},
      {{"--no-checks", "--checks=repair", "in"}, "repair", "", ""},
      {{"--closure", "A,B", "--no-checks", "--closure=C", "in"}, "", "[A,B][C]", ""},
      {{"--closure=", "in"}, "preservation,keys,forms,repair,why", "[]", ""},
      {{"--checks=keys,", "in"}, "", "", "unknown check '' (expected preservation, keys, forms, "
                                          "repair or why)"},
      {{"--checks=Keys", "in"}, "", "", "unknown check 'Keys' (expected preservation, keys, "
                                        "forms, repair or why)"},
      {{"--checks=", "in"}, "", "", "unknown check '' (expected preservation, keys, forms, "
                                    "repair or why)"},
      {{"in", "--checks"}, "", "", "option '--checks' needs a value"},
      {{"in", "--closure"}, "", "", "option '--closure' needs a value"},
      {{"--no-checksum", "in"}, "", "", "unknown option '--no-checksum'"},
  };
  for (const auto& c : kCases) {
    CommandLine line = parseCommandLine(c.arguments);
    std::string where = argumentsText(c.arguments);
    EXPECT_EQ(line.status.toString(), c.error) << where;
    if (!line.status.ok()) continue;
    const CheckSections& asked = line.options.checks;
    std::string checks;
    // Lists the sections in a fixed order, so asking for "why,preservation,why" reads back as
    // "preservation,why".
    for (auto [on, name] : {std::pair{asked.preservation, "preservation"}, {asked.keys, "keys"},
                            {asked.forms, "forms"}, {asked.repair, "repair"}, {asked.why, "why"}}) {
      if (on) checks += (checks.empty() ? "" : ",") + std::string(name);
    }
    EXPECT_EQ(checks, c.checks) << where;
    std::string closures;
    // The brackets make an empty closure visible: one empty set gives "[]", while no closure gives
    // "".
    for (const std::string& set : line.options.closures) closures += "[" + set + "]";
    EXPECT_EQ(closures, c.closures) << where;
  }
}

// NO_COLOR turns colour off only when it says something; a dumb terminal gets none.
TEST(CommandLine, ColourFromTheEnvironment) {
  // Besides the environment, only text output can get colour, and output that is not a terminal
  // gets none. An unset TERM still allows colour, while TERM=dumb does not.
  static const struct {
    ReportFormat format;
    bool terminal;
    const char* noColor;
    const char* term;
    bool colour;
  } kCases[] = {
      {ReportFormat::kText, true, nullptr, "xterm", true},
      {ReportFormat::kText, true, "", "xterm", true},
      {ReportFormat::kText, true, "1", "xterm", false},
      {ReportFormat::kText, true, nullptr, "dumb", false},
      {ReportFormat::kText, true, nullptr, nullptr, true},
      {ReportFormat::kText, false, nullptr, "xterm", false},
      {ReportFormat::kMarkdown, true, nullptr, "xterm", false},
      {ReportFormat::kJson, true, nullptr, "xterm", false},
  };
  for (const auto& c : kCases) {
    // Null variables are printed as "(unset)" because inserting a null char pointer into a stream
    // is undefined behaviour.
    EXPECT_EQ(colourWanted(c.format, c.terminal, c.noColor, c.term), c.colour)
        << "NO_COLOR=" << (c.noColor ? c.noColor : "(unset)")
        << " TERM=" << (c.term ? c.term : "(unset)") << " terminal " << c.terminal;
  }
}

}  // namespace
}  // namespace lossless

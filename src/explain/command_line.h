// The command line of lossless-join-explain: options in any order before or after the INPUT
// operands ("-" for standard input; "--" ends the options). More than one INPUT needs the
// JSON format, which writes a line for each. The last of each option wins; --help and
// --version act as soon as they are met.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "explain/report.h"
#include "model/status.h"

namespace lossless {

inline constexpr std::string_view kExplainUsage =
    "usage: lossless-join-explain [--format text|markdown|latex|json] [--steps|--no-steps]\n"
    "                             [--dependencies functional|general]\n"
    "                             [--max-steps N|--all-steps] [--max-columns N|--all-columns]\n"
    "                             [--checks LIST|--no-checks] [--closure A,B]...\n"
    "                             INPUT...";

struct CommandLine {
  enum class Action { kReport, kHelp, kVersion };
  Action action = Action::kReport;
  ReportOptions options;  // colour is the tool's to decide; every check asked for
  std::vector<std::string> inputs;
  Status status;  // a usage error: what was wrong, without the program name
};

// Reads the arguments after the program name.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// Colour is for a text report on a terminal, unless NO_COLOR is set to something or the
// terminal is dumb; `noColor` and `term` are the variables' values, null when unset.
bool colourWanted(ReportFormat format, bool terminal, const char* noColor, const char* term);

// What --help prints.
std::string explainHelp();

}  // namespace lossless

// The command line of lossless-join-explain: options in any order before or after the one
// INPUT operand ("-" for standard input; "--" ends the options). The last --format and the
// last of --steps/--no-steps win; --help and --version act as soon as they are met.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "explain/report.h"

namespace lossless {

inline constexpr std::string_view kExplainUsage =
    "usage: lossless-join-explain [--format text|markdown|latex] [--steps|--no-steps] INPUT";

struct CommandLine {
  enum class Action { kReport, kHelp, kVersion, kError };
  Action action = Action::kReport;
  ReportFormat format = ReportFormat::kText;
  bool steps = true;
  std::string input;
  std::string error;  // for kError: what was wrong, without the program name
};

// Reads the arguments after the program name.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// What --help prints.
std::string explainHelp();

}  // namespace lossless

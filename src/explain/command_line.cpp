#include "explain/command_line.h"

#include <optional>

#include "model/quoted_text.h"

namespace lossless {
namespace {

std::optional<ReportFormat> formatNamed(std::string_view name) {
  if (name == "text") return ReportFormat::kText;
  if (name == "markdown") return ReportFormat::kMarkdown;
  if (name == "latex") return ReportFormat::kLatex;
  return std::nullopt;
}

bool fail(CommandLine& line, std::string message) {
  line.action = CommandLine::Action::kError;
  line.error = std::move(message);
  return false;
}

bool takeFormat(CommandLine& line, std::string_view name) {
  std::optional<ReportFormat> format = formatNamed(name);
  if (!format) {
    return fail(line, "unknown format " + quoted(name) + " (expected text, markdown or latex)");
  }
  line.format = *format;
  return true;
}

bool takeOperand(CommandLine& line, std::string_view operand, bool& haveInput) {
  if (haveInput) return fail(line, "unexpected argument " + quoted(operand));
  line.input = operand;
  haveInput = true;
  return true;
}

// Reads one option; false when the command line is settled (an error, --help, --version).
bool takeOption(CommandLine& line, std::span<const std::string_view> arguments, size_t& i) {
  std::string_view option = arguments[i];
  if (option == "--help") return line.action = CommandLine::Action::kHelp, false;
  if (option == "--version") return line.action = CommandLine::Action::kVersion, false;
  if (option == "--steps" || option == "--no-steps") {
    line.steps = option == "--steps";
    return true;
  }
  if (option.starts_with("--format=")) return takeFormat(line, option.substr(9));
  if (option == "--format") {
    if (++i == arguments.size()) return fail(line, "option '--format' needs a value");
    return takeFormat(line, arguments[i]);
  }
  return fail(line, "unknown option " + quoted(option));
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  bool haveInput = false;
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
    bool goOn = isOption ? takeOption(line, arguments, i) : takeOperand(line, argument, haveInput);
    if (!goOn) return line;
  }
  if (!haveInput) fail(line, "missing INPUT");
  return line;
}

std::string explainHelp() {
  return std::string(kExplainUsage) +
         "\n"
         "\n"
         "Shows how the chase decides whether a decomposition is lossless-join: the tableau in\n"
         "a/b notation, each equation the chase makes, the final tableau, and the verdict, with\n"
         "a counterexample relation when the join is lossy. INPUT is read exactly as\n"
         "lossless-join reads it; - reads standard input. The report goes to standard output.\n"
         "\n"
         "  --format FORMAT  text (the default), markdown or latex (a fragment of an article)\n"
         "  --steps          show each application of a dependency that changes a cell (default)\n"
         "  --no-steps       leave the applications out\n"
         "  --help           show this help and exit\n"
         "  --version        show the version and exit\n"
         "\n"
         "Exit status: 0 report written; 1 input unreadable or too large, or report not\n"
         "written; 2 bad command line.\n";
}

}  // namespace lossless

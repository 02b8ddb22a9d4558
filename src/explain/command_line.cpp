/*
 * Turns the explain command's arguments into a CommandLine: report options, input names, an action
 * for help or version, and a usage Status on the first error. Arguments are read left to right; a
 * plain option or a valued option may change the index to consume its value, and later options
 * override earlier ones. Checks that need the whole line, a missing input or several inputs
 * without JSON, run after every argument is read. It also decides whether the text report gets
 * colour and builds the help text.
 */
#include "explain/command_line.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "model/quoted_text.h"

namespace lossless {
namespace {

// Names are matched exactly and case-sensitively: "JSON" is unknown.
std::optional<ReportFormat> formatNamed(std::string_view name) {
  if (name == "text") return ReportFormat::kText;
  if (name == "markdown") return ReportFormat::kMarkdown;
  if (name == "latex") return ReportFormat::kLatex;
  if (name == "json") return ReportFormat::kJson;
  return std::nullopt;
}

// Returns false so callers can end with return fail(...) and stop the parse.
bool fail(CommandLine& line, std::string message) {
  line.status = Status::usageError(std::move(message));
  return false;
}

bool takeFormat(CommandLine& line, std::string_view name) {
  std::optional<ReportFormat> format = formatNamed(name);
  if (!format) {
    return fail(line,
                "unknown format " + quoted(name) + " (expected text, markdown, latex or json)");
  }
  line.options.format = *format;
  return true;
}

bool takeDependencies(CommandLine& line, std::string_view reading) {
  if (reading != "functional" && reading != "general") {
    return fail(line, "unknown dependencies '" + std::string(reading) +
                          "' (expected functional or general)");
  }
  line.options.generalDependencies = reading == "general";
  return true;
}

// A comma-separated list of the sections after the verdict; it replaces those asked before.
bool takeChecks(CommandLine& line, std::string_view list) {
  // Starts from no section, so --checks replaces whatever earlier --checks or the default set
  // asked for.
  CheckSections checks;
  size_t start = 0;
  while (true) {
    // find returns npos past the last comma, and min turns that into the list's end, so the last
    // name is taken whole.
    size_t end = std::min(list.find(',', start), list.size());
    std::string_view name = list.substr(start, end - start);
    bool* section = name == "preservation" ? &checks.preservation
                    : name == "keys"       ? &checks.keys
                    : name == "forms"      ? &checks.forms
                    : name == "repair"     ? &checks.repair
                    : name == "why"        ? &checks.why
                                           : nullptr;
    // An empty name is refused too: "" and "keys," both fail, the latter on the empty name after
    // the comma.
    if (section == nullptr) {
      return fail(line, "unknown check " + quoted(name) +
                            " (expected preservation, keys, forms, repair or why)");
    }
    *section = true;
    if (end == list.size()) break;
    start = end + 1;
  }
  line.options.checks = checks;
  return true;
}

// A count written in decimal digits, nothing else.
bool takeCount(CommandLine& line, std::string_view option, std::string_view text, size_t& count) {
  const char* end = text.data() + text.size();
  // from_chars into size_t accepts digits only: "-1" and "+1" fail to parse, "12x" leaves stop
  // short of the end, and a count too large for size_t reports an error.
  auto [stop, error] = std::from_chars(text.data(), end, count);
  if (text.empty() || error != std::errc() || stop != end) {
    return fail(line, "option '" + std::string(option) + "' needs a count, not " + quoted(text));
  }
  return true;
}

// The value of an option that takes one, as "--name=value" or "--name value"; false when the
// argument is not that option.
bool isValued(std::string_view name, std::span<const std::string_view> arguments, size_t& i,
              std::optional<std::string_view>& value) {
  std::string_view argument = arguments[i];
  // A prefix match only; "--formatx" has a non-empty rest without "=" and so is not this option.
  if (!argument.starts_with(name)) return false;
  std::string_view rest = argument.substr(name.size());
  if (rest.starts_with("=")) {
    // "--format=json" gives "json", and "--format=" gives an empty value rather than none.
    value = rest.substr(1);
  } else if (!rest.empty()) {
    return false;
  } else if (i + 1 < arguments.size()) {
    // The value is the next argument, whatever it is, even one starting with "-"; i moves onto it
    // so the caller's loop skips it.
    value = arguments[++i];
  }
  return true;
}

bool takeValued(CommandLine& line, std::span<const std::string_view> arguments, size_t& i,
                bool& taken) {
  std::optional<std::string_view> value;
  for (std::string_view name : {"--format", "--dependencies", "--max-steps", "--max-columns",
                                 "--checks", "--closure"}) {
    if (!isValued(name, arguments, i, value)) continue;
    taken = true;
    // "--format" as the last argument leaves the value unset, so it is reported as needing a
    // value, not as unknown.
    if (!value) return fail(line, "option '" + std::string(name) + "' needs a value");
    if (name == "--format") return takeFormat(line, *value);
    if (name == "--dependencies") return takeDependencies(line, *value);
    if (name == "--checks") return takeChecks(line, *value);
    // Each --closure adds to the list, and its value is kept as given, unchecked here.
    if (name == "--closure") return line.options.closures.emplace_back(*value), true;
    // The remaining two names both take a count; the reference picks which field it fills.
    size_t& count = name == "--max-steps" ? line.options.maxSteps : line.options.maxColumns;
    return takeCount(line, name, *value, count);
  }
  taken = false;
  return true;
}

// Reads one option; false when the command line is settled (an error, --help, --version).
bool takeOption(CommandLine& line, std::span<const std::string_view> arguments, size_t& i) {
  std::string_view option = arguments[i];
  ReportOptions& options = line.options;
  if (option == "--help") return line.action = CommandLine::Action::kHelp, false;
  if (option == "--version") return line.action = CommandLine::Action::kVersion, false;
  if (option == "--steps" || option == "--no-steps") {
    options.steps = option == "--steps";
    return true;
  }
  // Clears every check section, leaving the report of the chase alone.
  if (option == "--no-checks") return options.checks = {}, true;
  if (option == "--all-steps") return options.maxSteps = kNoLimit, true;
  if (option == "--all-columns") return options.maxColumns = kNoLimit, true;
  bool taken = false;
  bool goOn = takeValued(line, arguments, i, taken);
  // takeValued's result matters only when it took the argument; otherwise the argument is unknown.
  if (taken) return goOn;
  return fail(line, "unknown option " + quoted(option));
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  // All checks are on until --checks or --no-checks says otherwise.
  line.options.checks = CheckSections::all();
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // Only the first "--" ends the options; a later "--" is an input name.
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" is an input, not an option, as it names standard input.
    bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
    if (!isOption) {
      line.inputs.emplace_back(argument);
    } else if (!takeOption(line, arguments, i)) {
      // On an error, --help or --version the parse stops at once, and the checks below are
      // skipped, so --help with no input is not an error.
      return line;
    }
  }
  if (line.inputs.empty()) fail(line, "missing INPUT");
  // Checked after every argument, so --format json may come after the inputs.
  if (line.inputs.size() > 1 && line.options.format != ReportFormat::kJson) {
    fail(line, "more than one INPUT needs --format json");
  }
  return line;
}

bool colourWanted(ReportFormat format, bool terminal, const char* noColor, const char* term) {
  // A null or empty noColor allows colour, and only a term of exactly "dumb" refuses it.
  bool colourRefused = noColor != nullptr && *noColor != '\0';
  bool dumb = term != nullptr && std::string_view(term) == "dumb";
  return format == ReportFormat::kText && terminal && !colourRefused && !dumb;
}

std::string explainHelp() {
  // The defaults in the text come from the same constants the options start from, so the help
  // keeps up with them.
  return std::string(kExplainUsage) +
         "\n"
         "\n"
         "Shows how the chase decides whether a decomposition is lossless-join: the tableau in\n"
         "a/b notation, each equation the chase makes, the final tableau, and the verdict, with\n"
         "a counterexample relation when the join is lossy. INPUT is read exactly as\n"
         "lossless-join reads it; - reads standard input. The report goes to standard output.\n"
         "\n"
         "  --format FORMAT  text (the default), markdown, latex (a fragment of an article)\n"
         "                   or json (one line a document; one line for each INPUT)\n"
         "  --dependencies functional|general\n"
         "                   general reads X->>Y as a multivalued dependency and *(A,B|B,C) as\n"
         "                   a join dependency, and chases with them; functional (the default)\n"
         "                   reads every line as lossless-join does\n"
         "  --steps          show each application of a dependency that changes a cell (default)\n"
         "  --no-steps       leave the applications out\n"
         "  --max-steps N    follow the chase for N applications that change a cell, then run\n"
         "                   it on unlisted to its verdict (default " +
         std::to_string(kDefaultMaxSteps) +
         ")\n"
         "  --all-steps      follow and list the whole chase\n"
         "  --max-columns N  show the first N columns of each tableau (default " +
         std::to_string(kDefaultMaxColumns) +
         ")\n"
         "  --all-columns    show every column\n"
         "  --checks LIST    after the verdict, only these of the checks, comma-separated:\n"
         "                   preservation (the dependencies lost by the decomposition), keys,\n"
         "                   forms (each component's normal form), repair (a component that\n"
         "                   makes a lossy join lossless) and why (the steps a lossless\n"
         "                   verdict depends on); all of them by default\n"
         "  --no-checks      leave out the checks: the report of the chase alone\n"
         "  --closure A,B    show the closure of the attributes A,B after the verdict (may be\n"
         "                   given more than once)\n"
         "  --help           show this help and exit\n"
         "  --version        show the version and exit\n"
         "\n"
         "Exit status: 0 report written; 1 an input unreadable or too large, or report not\n"
         "written; 2 bad command line.\n";
}

}  // namespace lossless

#include "explain/explain_tool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <iostream>
#include <string>
#include <vector>

#include "driver/output_file.h"
#include "driver/run.h"
#include "explain/command_line.h"
#include "explain/report.h"
#include "model/quoted_text.h"

namespace lossless {
namespace {

constexpr std::string_view kProgram = "lossless-join-explain";

void report(std::string_view name, std::string_view reason) {
  std::cerr << kProgram << ": " << name << ": " << reason << std::endl;
}

// Reads everything from an open descriptor; an errno value, 0 on success.
int readAll(int fd, std::string& bytes) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return errno;
  if (S_ISDIR(status.st_mode)) return EISDIR;
  char block[1 << 16];
  for (;;) {
    ssize_t count = ::read(fd, block, sizeof block);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return 0;
    bytes.append(block, static_cast<size_t>(count));
  }
}

int readInput(const std::string& path, std::string& bytes) {
  if (path == "-") return readAll(STDIN_FILENO, bytes);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = readAll(fd, bytes);
  ::close(fd);
  return error;
}

int refuseCommandLine(const std::string& error) {
  std::cerr << kProgram << ": " << error << '\n' << kExplainUsage << std::endl;
  return kExplainUsageError;
}

bool writeStandardOutput(std::string_view text) {
  if (writeAll(STDOUT_FILENO, text)) return true;
  report("standard output", std::strerror(errno));
  return false;
}

bool colourWanted(ReportFormat format) {
  return format == ReportFormat::kText && ::isatty(STDOUT_FILENO) &&
         std::getenv("NO_COLOR") == nullptr;
}

// The input as messages name it: quoted by the rule of both tools when it would not read plainly.
std::string inputName(const CommandLine& line) {
  return line.input == "-" ? "standard input" : shownName(line.input);
}

int explainFile(const CommandLine& line) {
  std::string name = inputName(line);
  std::string bytes;
  if (int error = readInput(line.input, bytes); error != 0) {
    report(name, std::strerror(error));
    return kExitFailure;
  }
  Explanation explanation = explainInput(bytes);
  if (!explanation.error.empty()) {
    std::string where = explanation.errorLine == 0
                            ? name
                            : name + ":" + std::to_string(explanation.errorLine);
    report(where, explanation.error);
    return kExitFailure;
  }
  for (const DependencyLineRecord& record : explanation.dependencyLines) {
    for (const std::string& warning : record.warnings) {
      report(name + ":" + std::to_string(record.lineNumber), "warning: " + warning);
    }
  }
  ReportOptions options{line.format, line.steps, colourWanted(line.format)};
  return writeStandardOutput(writeReport(explanation, options)) ? 0 : kExitFailure;
}

// A closed standard stream has been reopened on /dev/null, where a report would be lost and
// from which the input would read as empty: either is a failure, not a quiet success. Prints
// the message; a bad command line is left to its own message.
bool refusesClosedStream(const CommandLine& line, StandardStreams streams) {
  if (line.action == CommandLine::Action::kError) return false;
  bool readsInput = line.action == CommandLine::Action::kReport && line.input == "-";
  if (streams.outputOpen && (streams.inputOpen || !readsInput)) return false;
  report(streams.outputOpen ? "standard input" : "standard output", std::strerror(EBADF));
  return true;
}

}  // namespace

int runExplainTool(int argc, char** argv) {
  StandardStreams streams = reserveStandardStreams();
  ignoreWriteSignals();
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  CommandLine line = parseCommandLine(arguments);
  if (refusesClosedStream(line, streams)) return kExitFailure;
  switch (line.action) {
    case CommandLine::Action::kHelp:
      return writeStandardOutput(explainHelp()) ? 0 : kExitFailure;
    case CommandLine::Action::kVersion:
      return writeStandardOutput(std::string(kProgram) + " " LOSSLESS_JOIN_VERSION "\n")
                 ? 0
                 : kExitFailure;
    case CommandLine::Action::kError:
      return refuseCommandLine(line.error);
    case CommandLine::Action::kReport:
      break;
  }
  try {
    return explainFile(line);
  } catch (const std::bad_alloc&) {
    report(inputName(line), "out of memory");
    return kExitFailure;
  }
}

}  // namespace lossless

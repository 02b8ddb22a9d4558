#include "driver/run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>

#include "driver/section_reader.h"
#include "model/quoted_text.h"

namespace lossless {
namespace {

constexpr const char* kDefaultInput = "input2k.txt";
constexpr const char* kDefaultOutput = "output.txt";

// One write per message, so that messages from runs sharing a terminal or a log never mix,
// and a million warnings cost a million system calls rather than several million.
void writeMessage(const std::string& message) { writeAll(STDERR_FILENO, message + "\n"); }

void report(std::string_view name, std::string_view reason) {
  writeMessage("lossless-join: " + shownName(name) + ": " + std::string(reason));
}

void reportAtLine(std::string_view name, int64_t lineNumber, std::string_view reason) {
  writeMessage("lossless-join: " + shownName(name) + ":" + std::to_string(lineNumber) + ": " +
               std::string(reason));
}

bool sameFile(const struct stat& input, const std::string& outputPath) {
  struct stat output {};
  return ::stat(outputPath.c_str(), &output) == 0 && output.st_dev == input.st_dev &&
         output.st_ino == input.st_ino;
}

// Prints the line's warnings and error; false when the run cannot go on.
bool reportOutcome(const FileNames& names, int64_t lineNumber, const LineOutcome& outcome) {
  for (const std::string& warning : outcome.warnings) {
    reportAtLine(names.input, lineNumber, "warning: " + warning);
  }
  if (outcome.error.empty()) return true;
  if (outcome.errorAtLine) {
    reportAtLine(names.input, lineNumber, outcome.error);
  } else {
    report(names.input, outcome.error);
  }
  return false;
}

void reportStandardOutput(int error) {
  writeMessage(std::string("lossless-join: standard output: ") + std::strerror(error));
}

}  // namespace

StandardStreams reserveStandardStreams() {
  StandardStreams streams;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDIN_FILENO) streams.inputOpen = false;
    if (fd == STDOUT_FILENO) streams.outputOpen = false;
    int spare = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (spare >= 0 && spare != fd) ::close(spare);
  }
  return streams;
}

void ignoreWriteSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

FileNames chooseFileNames(int argc, char** argv) {
  if (argc == 3) return {argv[1], argv[2], false};
  if (argc != 1) {
    writeMessage("lossless-join: warning: expected no arguments or 2 (INPUT OUTPUT), got " +
                 std::to_string(argc - 1) + "; arguments ignored, using " + kDefaultInput +
                 " and " + kDefaultOutput);
  }
  return {kDefaultInput, kDefaultOutput, true};
}

bool openFiles(const FileNames& names, InputFile& input, OutputFile& output) {
  if (!input.open(names.input)) {
    report(names.input, std::strerror(input.error()));
    if (names.defaults) writeMessage("usage: lossless-join [INPUT OUTPUT]");
    return false;
  }
  // The check by name gives a read-only input named twice its true message; the check of the
  // opened file in OutputFile::open is the one that a switched link cannot slip past.
  OutputOpening opening = sameFile(input.status(), names.output)
                              ? OutputOpening::kInputFile
                              : output.open(names.output, input.status());
  if (opening == OutputOpening::kInputFile) report(names.output, "input file is output file");
  if (opening == OutputOpening::kFailed) report(names.output, std::strerror(output.error()));
  return opening == OutputOpening::kOpened;
}

bool copyInput(const FileNames& names, InputFile& input, OutputFile& output, Model& model) {
  SectionReader sections(model);
  std::string line;
  int64_t lineNumber = 0;
  while (input.readLine(line)) {
    LineOutcome outcome = sections.readLine(line);
    if (outcome.copy && !writeOutputLine(names, output, line)) return false;
    if (!reportOutcome(names, ++lineNumber, outcome)) return false;
  }
  if (input.error() != 0) report(names.input, std::strerror(input.error()));
  return input.error() == 0 && output.error() == 0;
}

void writeStandardOutputLine(bool standardOutputOpen) {
  if (!standardOutputOpen) {
    reportStandardOutput(EBADF);
  } else if (!writeAll(STDOUT_FILENO, "\n")) {
    reportStandardOutput(errno);
  }
}

bool writeOutputLine(const FileNames& names, OutputFile& output, std::string_view line) {
  if (output.writeLine(line)) return true;
  report(names.output, std::strerror(output.error()));
  return false;
}

bool closeOutput(const FileNames& names, OutputFile& output) {
  if (output.close()) return true;
  report(names.output, std::strerror(output.error()));
  return false;
}

int runOnFiles(const FileNames& names, bool standardOutputOpen, LosslessTest testLossless) {
  InputFile input;
  OutputFile output;
  if (!openFiles(names, input, output)) return kExitFailure;

  Model model;
  if (!copyInput(names, input, output, model)) return kExitFailure;
  if (!writeOutputLine(names, output, "")) return kExitFailure;
  writeStandardOutputLine(standardOutputOpen);

  bool lossless = testLossless(model);
  if (!writeOutputLine(names, output, verdictLine(lossless))) return kExitFailure;
  if (!closeOutput(names, output)) return kExitFailure;
  return 0;
}

int runTool(int argc, char** argv, LosslessTest testLossless) {
  bool standardOutputOpen = reserveStandardStreams().outputOpen;
  ignoreWriteSignals();
  FileNames names = chooseFileNames(argc, argv);
  try {
    return runOnFiles(names, standardOutputOpen, testLossless);
  } catch (const std::bad_alloc&) {
    // Everything the run held is freed by now, so the message itself can be built.
    report(names.input, "out of memory");
    return kExitFailure;
  }
}

}  // namespace lossless

#include "driver/run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "driver/section_reader.h"

namespace lossless {
namespace {

constexpr const char* kDefaultInput = "input2k.txt";
constexpr const char* kDefaultOutput = "output.txt";

void report(std::string_view name, std::string_view reason) {
  std::cerr << "lossless-join: " << name << ": " << reason << std::endl;
}

bool sameFile(const struct stat& input, const std::string& outputPath) {
  struct stat output {};
  return ::stat(outputPath.c_str(), &output) == 0 && output.st_dev == input.st_dev &&
         output.st_ino == input.st_ino;
}

}  // namespace

bool reserveStandardStreams() {
  bool standardOutputOpen = true;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == 1) standardOutputOpen = false;
    int spare = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (spare >= 0 && spare != fd) ::close(spare);
  }
  return standardOutputOpen;
}

FileNames chooseFileNames(int argc, char** argv) {
  if (argc == 3) return {argv[1], argv[2], false};
  if (argc != 1) {
    std::cerr << "lossless-join: warning: expected no arguments or 2 (INPUT OUTPUT), got "
              << argc - 1 << "; arguments ignored, using " << kDefaultInput << " and "
              << kDefaultOutput << std::endl;
  }
  return {kDefaultInput, kDefaultOutput, true};
}

bool openFiles(const FileNames& names, InputFile& input, OutputFile& output) {
  if (!input.open(names.input)) {
    report(names.input, std::strerror(input.error()));
    if (names.defaults) std::cerr << "usage: lossless-join [INPUT OUTPUT]" << std::endl;
    return false;
  }
  if (sameFile(input.status(), names.output)) {
    report(names.output, "input file is output file");
    return false;
  }
  if (!output.open(names.output)) {
    report(names.output, std::strerror(output.error()));
    return false;
  }
  return true;
}

bool copyInput(const FileNames& names, InputFile& input, OutputFile& output, Model& model) {
  SectionReader sections(model);
  std::string line;
  for (int64_t lineNumber = 1; input.readLine(line); ++lineNumber) {
    LineOutcome outcome = sections.readLine(line);
    if (outcome.copy && !writeOutputLine(names, output, line)) return false;
    if (!outcome.warning.empty()) {
      report(names.input + ":" + std::to_string(lineNumber), "warning: " + outcome.warning);
    }
    if (!outcome.error.empty()) {
      report(names.input, outcome.error);
      return false;
    }
  }
  if (input.error() != 0) report(names.input, std::strerror(input.error()));
  return input.error() == 0;
}

void writeStandardOutputLine(bool standardOutputOpen) {
  if (!standardOutputOpen) {
    report("standard output", std::strerror(EBADF));
  } else if (!writeAll(STDOUT_FILENO, "\n")) {
    report("standard output", std::strerror(errno));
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

int runTool(int argc, char** argv, LosslessTest testLossless) {
  bool standardOutputOpen = reserveStandardStreams();
  FileNames names = chooseFileNames(argc, argv);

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

}  // namespace lossless

#include "driver/run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <string>

#include "driver/input_file.h"
#include "driver/line_writer.h"
#include "driver/output_file.h"
#include "model/quoted_text.h"

namespace lossless {
namespace {

constexpr const char* kDefaultInput = "input2k.txt";
constexpr const char* kDefaultOutput = "output.txt";

struct FileNames {
  std::string input;
  std::string output;
  bool defaults = false;  // the default names are in use
};

// One write per message, so that messages from runs sharing a terminal or a log never mix,
// and a million warnings cost a million system calls rather than several million.
void writeMessage(const std::string& message) { writeAll(STDERR_FILENO, message + "\n"); }

// "lossless-join: NAME" as a message shows the file NAME.
std::string messagePrefix(std::string_view name) { return "lossless-join: " + shownName(name); }

// "lossless-join: NAME: " or, about one line of the file, "lossless-join: NAME:LINE: ", from
// the message's prefix for NAME, appended to `out`.
void appendMessageStart(std::string& out, std::string_view prefix, int64_t lineNumber) {
  out.append(prefix);
  if (lineNumber > 0) out.append(":").append(std::to_string(lineNumber));
  out.append(": ");
}

std::string messageStart(std::string_view name, int64_t lineNumber) {
  std::string start;
  appendMessageStart(start, messagePrefix(name), lineNumber);
  return start;
}

void report(const FileNames& names, const Status& status) {
  bool input = status.subject() == Status::Subject::kInput;
  writeMessage(messageStart(input ? names.input : names.output, status.lineNumber()) +
               status.reason());
}

void reportStandardOutput(int error) {
  writeMessage(std::string("lossless-join: standard output: ") + std::strerror(error));
}

// Writes the one empty line that every successful run gives standard output.
void writeStandardOutputLine(bool standardOutputOpen) {
  if (!standardOutputOpen) {
    reportStandardOutput(EBADF);
  } else if (!writeAll(STDOUT_FILENO, "\n")) {
    reportStandardOutput(errno);
  }
}

// Prints the warnings in turn with the lines they follow, and answers on standard output once
// the input is copied.
class ToolListener : public RunListener {
 public:
  // `answerInFile`: standard output is the output file itself, so its empty line goes after
  // the verdict, through the file's own writes, rather than over the copy's first byte.
  ToolListener(const std::string& inputName, bool standardOutputOpen, bool answerInFile,
               LineWriter& writer)
      : inputPrefix_(messagePrefix(inputName)),
        standardOutputOpen_(standardOutputOpen),
        answerInFile_(answerInFile),
        writer_(writer) {}

  // A line's warnings leave together, and in one write with those of the other lines of their
  // batch (LineWriter): a line of many faults costs no system call of its own, and no other
  // run's messages come between them. They are laid out in one string of the size they take,
  // kept from line to line, as a line of many faults may come on every line.
  void lineRead(int64_t lineNumber, const std::vector<std::string>& warnings) override {
    if (warnings.empty()) return;
    messages_.clear();
    appendMessageStart(messages_, inputPrefix_, lineNumber);
    messages_.append("warning: ");
    size_t start = messages_.size();
    size_t size = 0;
    for (const std::string& warning : warnings) size += start + warning.size() + 1;
    // Reserved whole first, so that each later start is copied from the first in place.
    messages_.reserve(size);
    for (size_t i = 0; i < warnings.size(); ++i) {
      if (i > 0) messages_.append(messages_.data(), start);
      messages_.append(warnings[i]) += '\n';
    }
    writer_.writeMessage(STDERR_FILENO, messages_);
  }
  // Every line is written by now, so nothing queued can come after this.
  void inputCopied() override {
    if (!answerInFile_) writeStandardOutputLine(standardOutputOpen_);
  }

 private:
  std::string inputPrefix_;  // of every message about the input
  std::string messages_;     // the warnings of the line being read
  bool standardOutputOpen_;
  bool answerInFile_;
  LineWriter& writer_;
};

bool sameFile(const struct stat& input, const std::string& outputPath) {
  struct stat output {};
  return ::stat(outputPath.c_str(), &output) == 0 && output.st_dev == input.st_dev &&
         output.st_ino == input.st_ino;
}

// Exactly two arguments name the files; any other count falls back to the default names.
FileNames chooseFileNames(int argc, char** argv) {
  if (argc == 3) return {argv[1], argv[2], false};
  if (argc != 1) {
    writeMessage("lossless-join: warning: expected no arguments or 2 (INPUT OUTPUT), got " +
                 std::to_string(argc - 1) + "; arguments ignored, using " + kDefaultInput +
                 " and " + kDefaultOutput);
  }
  return {kDefaultInput, kDefaultOutput, true};
}

// Opens the input, then the output, refusing an output that is the same file before anything
// of it has changed.
Status openFiles(const FileNames& names, InputFile& input, OutputFile& output) {
  if (!input.open(names.input)) return input.readStatus();
  // The check by name gives a read-only input named twice its true message; the check of the
  // opened file in OutputFile::open is the one that a switched link cannot slip past.
  OutputOpening opening = sameFile(input.status(), names.output)
                              ? OutputOpening::kInputFile
                              : output.open(names.output, input.status());
  if (opening == OutputOpening::kInputFile) return Status::outputError("input file is output file");
  return output.writeStatus();
}

// The run once the names are chosen; runTool adds the report of an exhausted memory.
int runOnFiles(const FileNames& names, bool standardOutputOpen, LosslessTest testLossless) {
  InputFile input;
  OutputFile output;
  Status status = openFiles(names, input, output);
  if (!status.ok()) {
    report(names, status);
    bool inputMissing = status.subject() == Status::Subject::kInput;
    if (inputMissing && names.defaults) writeMessage("usage: lossless-join [INPUT OUTPUT]");
    return kExitFailure;
  }
  LineWriter writer(output);
  // Before the run waits for more input, the lines read so far go to the file.
  input.beforeRead([&writer] { writer.handOver(); });
  bool answerInFile = standardOutputOpen && output.sharesRegularFileWith(STDOUT_FILENO);
  ToolListener listener(names.input, standardOutputOpen, answerInFile, writer);
  status = runOnLines(input, writer, testLossless, listener).status;
  if (status.ok() && answerInFile && !writer.writeLine("")) status = writer.writeStatus();
  // Whatever the outcome, the lines and warnings queued come before any message of it.
  bool closed = writer.close();
  if (status.ok() && !closed) status = writer.writeStatus();
  if (status.ok()) return 0;
  report(names, status);
  return kExitFailure;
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

int runTool(int argc, char** argv, LosslessTest testLossless) {
  bool standardOutputOpen = reserveStandardStreams().outputOpen;
  ignoreWriteSignals();
  FileNames names = chooseFileNames(argc, argv);
  try {
    return runOnFiles(names, standardOutputOpen, testLossless);
  } catch (const std::bad_alloc&) {
    // Everything the run held is freed by now, so the message itself can be built.
    report(names, Status::inputError("out of memory"));
    return kExitFailure;
  }
}

}  // namespace lossless

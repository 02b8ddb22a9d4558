#include "explain/explain_tool.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "driver/input_file.h"
#include "driver/output_file.h"
#include "driver/run.h"
#include "explain/command_line.h"
#include "explain/json_report.h"
#include "explain/report.h"
#include "explain/report_checks.h"
#include "model/quoted_text.h"

namespace lossless {
namespace {

constexpr std::string_view kProgram = "lossless-join-explain";

void report(std::string_view name, std::string_view reason) {
  std::cerr << kProgram << ": " << name << ": " << reason << std::endl;
}

// A failed write to standard output; it ends the run.
struct StandardOutputFailed {
  int error;
};

// Standard output written in blocks, however small the pieces of the report. A document can
// be taken back as long as none of it has left.
class StandardOutput {
 public:
  void write(std::string_view piece) {
    buffer_ += piece;
    if (buffer_.size() >= kBlockBytes) flush();
  }
  void flush() {
    if (!buffer_.empty() && !writeAll(STDOUT_FILENO, buffer_)) throw StandardOutputFailed{errno};
    buffer_.clear();
    documentStart_ = 0;
    documentLeft_ = documentOpen_;
  }
  void beginDocument() {
    documentStart_ = buffer_.size();
    documentOpen_ = true;
    documentLeft_ = false;
  }
  // Ends the document and sends it on, so that a reader sees each document as it is made.
  void endDocument() {
    documentOpen_ = false;
    flush();
  }
  // False when part of the document has already been written.
  bool dropDocument() {
    documentOpen_ = false;
    if (documentLeft_) return false;
    buffer_.resize(documentStart_);
    return true;
  }

 private:
  static constexpr size_t kBlockBytes = size_t{1} << 16;
  std::string buffer_;
  size_t documentStart_ = 0;
  bool documentOpen_ = false;
  bool documentLeft_ = false;  // part of the open document has been written
};

// Reads INPUT a line at a time, with the tool's line limit, giving each warning on standard
// error as its line is read.
Explanation readInputFile(const std::string& operand, const std::string& name,
                          DependencyReading reading, size_t stepsKept) {
  InputFile input;
  bool opened = operand == "-" ? input.openStandardInput() : input.open(operand);
  if (!opened) {
    Explanation refused;
    refused.status = input.readStatus();
    return refused;
  }
  return readExplanation(
      input, reading,
      [&](int64_t line, std::string_view warning) {
        report(name + ":" + std::to_string(line), "warning: " + std::string(warning));
      },
      stepsKept);
}

// One line for each --closure that names attributes no component of this input holds.
void warnUnknownClosureNames(const std::string& name, const Explanation& explanation,
                             const ReportOptions& options) {
  for (const std::string& names : options.closures) {
    std::vector<std::string> unknown;
    namedColumns(explanation.model.registry, names, &unknown);
    if (unknown.empty()) continue;
    std::string listed;
    for (const std::string& attribute : unknown) {
      listed += (listed.empty() ? "" : ", ") + quotedName(attribute);
    }
    bool one = unknown.size() == 1;
    report(name, "warning: --closure " + quotedName(names) + ": " + listed +
                     (one ? " is not an attribute" : " are not attributes") +
                     " of any component; ignored");
  }
}

// The input as messages name it: quoted by the rule of both tools when it would not read plainly.
std::string inputName(std::string_view operand) {
  return operand == "-" ? "standard input" : shownName(operand);
}

int refuseCommandLine(const Status& status) {
  std::cerr << kProgram << ": " << status.reason() << '\n' << kExplainUsage << std::endl;
  return kExplainUsageError;
}

bool writeStandardOutput(std::string_view text) {
  if (writeAll(STDOUT_FILENO, text)) return true;
  report("standard output", std::strerror(errno));
  return false;
}

void writeError(const std::string& operand, const std::string& name, const Status& status,
                bool json, StandardOutput& out) {
  int64_t line = status.lineNumber();
  report(line == 0 ? name : name + ":" + std::to_string(line), status.reason());
  if (json) out.write(jsonError(operand, status) + "\n");
}

// Explains one INPUT; false when it could not be read or explained. In JSON the failure
// is a document too, so that a batch keeps one line an input.
bool explainInput(const std::string& operand, const std::string& name, const ReportOptions& options,
                  StandardOutput& out) {
  bool json = options.format == ReportFormat::kJson;
  Explanation explanation =
      readInputFile(operand, name, readingOf(options.generalDependencies), options.stepsListed());
  if (!explanation.status.ok()) {
    writeError(operand, name, explanation.status, json, out);
    return false;
  }
  warnUnknownClosureNames(name, explanation, options);
  ReportSink sink = [&](std::string_view piece) { out.write(piece); };
  if (!json) {
    writeReport(explanation, options, sink);
    return true;
  }
  writeJsonReport(operand, explanation, options, sink);
  out.write("\n");
  return true;
}

// In JSON, an input that exhausts memory gets an error document like any input that cannot
// be explained, and the batch goes on: everything the input held is freed by then.
bool explainOne(const std::string& operand, const ReportOptions& options, StandardOutput& out) {
  std::string name = inputName(operand);
  bool json = options.format == ReportFormat::kJson;
  out.beginDocument();
  bool explained = false;
  try {
    explained = explainInput(operand, name, options, out);
  } catch (const std::bad_alloc&) {
    if (!json || !out.dropDocument()) throw;
    writeError(operand, name, Status::inputError("out of memory"), json, out);
  }
  out.endDocument();
  return explained;
}

int explainAll(const CommandLine& line) {
  ReportOptions options = line.options;
  options.colour = colourWanted(options.format, ::isatty(STDOUT_FILENO) == 1,
                                std::getenv("NO_COLOR"), std::getenv("TERM"));
  StandardOutput out;
  bool allExplained = true;
  std::string_view operand;
  try {
    for (const std::string& input : line.inputs) {
      operand = input;
      allExplained &= explainOne(input, options, out);
    }
    out.flush();
  } catch (const StandardOutputFailed& failure) {
    report("standard output", std::strerror(failure.error));
    return kExitFailure;
  } catch (const std::bad_alloc&) {
    // Everything the input held is freed by now, so the message itself can be built.
    report(inputName(operand), "out of memory");
    return kExitFailure;
  }
  return allExplained ? 0 : kExitFailure;
}

// A closed standard stream has been reopened on /dev/null, where a report would be lost and
// from which the input would read as empty: either is a failure, not a quiet success. Prints
// the message.
bool refusesClosedStream(const CommandLine& line, StandardStreams streams) {
  bool readsInput = line.action == CommandLine::Action::kReport &&
                    std::find(line.inputs.begin(), line.inputs.end(), "-") != line.inputs.end();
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
  if (!line.status.ok()) return refuseCommandLine(line.status);
  if (refusesClosedStream(line, streams)) return kExitFailure;
  if (line.action == CommandLine::Action::kReport) return explainAll(line);
  std::string text = line.action == CommandLine::Action::kHelp
                         ? explainHelp()
                         : std::string(kProgram) + " " LOSSLESS_JOIN_VERSION "\n";
  return writeStandardOutput(text) ? 0 : kExitFailure;
}

}  // namespace lossless

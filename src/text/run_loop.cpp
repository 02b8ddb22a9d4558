#include "text/run_loop.h"

namespace lossless {

Status readInput(LineSource& source, LineSink& sink, Model& model, RunListener& listener,
                 DependencyReading reading) {
  SectionReader sections(model, reading);
  std::string_view line;
  for (int64_t lineNumber = 1; source.nextLine(line); ++lineNumber) {
    LineOutcome outcome = sections.readLine(line);
    if (outcome.copy && !sink.writeLine(line)) return sink.writeStatus();
    listener.lineRead(lineNumber, outcome.warnings);
    if (!outcome.status.ok()) return outcome.status;
  }
  return source.readStatus();
}

RunResult runOnLines(LineSource& source, LineSink& sink, LosslessTest testLossless,
                     RunListener& listener) {
  RunResult result;
  Model model;
  // The verdict alone is drawn: a dependency written again under the same left side is not
  // kept twice.
  model.dependencies.storesRepeats = false;
  result.status = readInput(source, sink, model, listener);
  if (!result.status.ok()) return result;
  if (!sink.writeLine("")) return {sink.writeStatus()};
  // The verdict is drawn while the copy is still being written; it follows the copy all the same.
  sink.startWriting();
  result.lossless = testLossless(model);
  if (!sink.waitWritten()) return {sink.writeStatus()};
  listener.inputCopied();
  if (!sink.writeLine(verdictLine(result.lossless))) return {sink.writeStatus()};
  return result;
}

}  // namespace lossless

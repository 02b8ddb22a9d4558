// The one run of the tool over lines, whatever holds them: read the source into a model
// section by section, copy the lines that belong in the output to the sink, then write the
// closing empty line and the verdict. It prints nothing: warnings go to a listener as each line
// is handled, and the first failure comes back as a Status, after which nothing more is read
// or written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/status.h"
#include "text/line_stream.h"
#include "text/section_reader.h"

namespace lossless {

// Decides from a model read to its end whether the decomposition is lossless.
using LosslessTest = bool (*)(const Model&);

// What the caller hears of a run while it goes on.
class RunListener {
 public:
  virtual ~RunListener() = default;
  // A line was read (and copied, if it belongs in the output), with its warnings if any.
  virtual void lineRead(int64_t /*lineNumber*/, const std::vector<std::string>& /*warnings*/) {}
  // The input is read and copied and the closing empty line written; the verdict comes next.
  virtual void inputCopied() {}
};

struct RunResult {
  Status status;
  bool lossless = false;  // the verdict, when the status is ok
};

// Reads the whole source into `model`, copying to `sink` the lines the output keeps. Stops at
// the first failure: a line or tableau past the limits, a failed read or a failed write. The
// lines copied are the same under either reading; only the dependencies stored differ.
Status readInput(LineSource& source, LineSink& sink, Model& model, RunListener& listener,
                 DependencyReading reading = DependencyReading::kFunctional);

// The whole run: readInput, the closing empty line, and the verdict line of `testLossless`.
RunResult runOnLines(LineSource& source, LineSink& sink, LosslessTest testLossless,
                     RunListener& listener);

}  // namespace lossless

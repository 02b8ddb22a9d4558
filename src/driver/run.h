// The process shell of the tool: the file names from the arguments, both files opened in the
// safe order, the run loop between them, and every message and the exit status. Every failure
// is one line on standard error, "lossless-join: NAME: reason", and exit status 1; a name that
// would not read plainly (empty, blanks, control bytes) is shown quoted.
#pragma once

#include "text/run_loop.h"

namespace lossless {

inline constexpr int kExitFailure = 1;

// The whole run on files: the tool's entry point, with the engine that decides the verdict.
int runTool(int argc, char** argv, LosslessTest testLossless);

// Which standard streams the process was started with.
struct StandardStreams {
  bool inputOpen = true;
  bool outputOpen = true;
};

// Makes sure descriptors 0, 1 and 2 are open, so a file opened later never takes the place
// of a closed standard stream; says which of them were open before.
StandardStreams reserveStandardStreams();

// A closed pipe (SIGPIPE) and the file size limit (SIGXFSZ) would end the process without a
// word, part way through a file; ignored, they come back from the write as EPIPE and EFBIG and
// take the path of any failed write.
void ignoreWriteSignals();

}  // namespace lossless

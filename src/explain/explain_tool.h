// The file side of lossless-join-explain: the command line, reading INPUT (a file, or standard
// input for "-"), the warnings on standard error and the report on standard output. Messages
// are one line, "lossless-join-explain: NAME: reason"; a bad command line exits 2, an input
// that cannot be read or explained 1.
#pragma once

namespace lossless {

inline constexpr int kExplainUsageError = 2;

int runExplainTool(int argc, char** argv);

}  // namespace lossless

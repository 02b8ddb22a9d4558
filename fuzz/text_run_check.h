// What a run must give for any input bytes, worked out without the tool's own reader: the
// output text is the input's copied lines, the closing empty line and a verdict line, and the
// verdict is the one the step-by-step chase reaches. Shared by the fuzzer and its replay.
#pragma once

#include <string>
#include <string_view>

namespace lossless {

// An empty string when the in-memory run on `input` is right, else what was wrong.
std::string checkTextRun(std::string_view input);

}  // namespace lossless

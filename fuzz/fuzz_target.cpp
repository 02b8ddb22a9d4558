// libFuzzer entry: any bytes through the whole in-memory run, stopping on a wrong output or
// verdict as on a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "text_run_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem =
      lossless::checkTextRun(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "lossless-join fuzz: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}

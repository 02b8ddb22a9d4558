// libFuzzer entry: any bytes through the whole in-memory run, and through the explainer's chase
// under general dependencies, stopping on a wrong output or verdict as on a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "general_chase_check.h"
#include "text_run_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string problem = lossless::checkTextRun(input);
  if (problem.empty()) problem = lossless::checkGeneralChase(input);
  if (!problem.empty()) {
    std::fprintf(stderr, "lossless-join fuzz: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}

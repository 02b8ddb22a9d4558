// The engine's JavaScript interface: runPage as the module's one function, strings in and out
// (embind hands a JavaScript string over as UTF-8, and a Uint8Array as its bytes), and the
// size of the module's memory, which only grows: the most the engine has held so far.
#include <emscripten/bind.h>

#include "page_run.h"

namespace {

std::string run(const std::string& input, const std::string& options) {
  return lossless::runPage(input, options);
}

double memoryBytes() {
  return static_cast<double>(__builtin_wasm_memory_size(0)) * 65536.0;
}

}  // namespace

EMSCRIPTEN_BINDINGS(lossless_join_engine) {
  emscripten::function("runPage", &run);
  emscripten::function("memoryBytes", &memoryBytes);
}

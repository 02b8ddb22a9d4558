// The engine's JavaScript interface: runPage as the module's one function, strings in and out
// (embind hands them over as UTF-8).
#include <emscripten/bind.h>

#include "page_run.h"

namespace {

std::string run(const std::string& input, const std::string& options) {
  return lossless::runPage(input, options);
}

}  // namespace

EMSCRIPTEN_BINDINGS(lossless_join_engine) { emscripten::function("runPage", &run); }

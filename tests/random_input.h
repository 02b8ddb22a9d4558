// Generated inputs for the lossless-join tools: a few components over a handful of attributes,
// so that rows often agree, and dependency lines that now and then name no attribute on the
// left, an unknown attribute, or nothing on the right, as users' files do.
#pragma once

#include <random>
#include <string>

#include "model/model.h"
#include "text/run_loop.h"
#include "text/text_run.h"

namespace lossless {

inline std::string randomInput(std::mt19937& random) {
  auto pick = [&](int bound) { return static_cast<int>(random() % bound); };
  const int attributes = 2 + pick(6);
  auto name = [&] {
    return pick(40) == 0 ? std::string("X") : "A" + std::to_string(pick(attributes));
  };
  auto names = [&] {
    std::string list = name();
    for (int more = pick(3); more > 0; --more) list += "," + name();
    return list;
  };
  std::string input;
  for (int row = pick(9); row > 0; --row) input += names() + "\n";
  input += "\n";
  for (int k = pick(8); k > 0; --k) {
    std::string left = pick(8) == 0 ? "," : names();
    input += left + "->" + (pick(20) == 0 ? "" : names()) + "\n";
  }
  return input;
}

// The model that a run reads from `input`.
inline Model readModel(std::string_view input) {
  RunListener quiet;
  Model model;
  TextSource source(input);
  DiscardingSink noCopy;
  readInput(source, noCopy, model, quiet);
  return model;
}

}  // namespace lossless

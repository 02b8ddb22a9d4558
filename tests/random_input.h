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

// How large a generated input may grow: up to `rows` components over 2 to 1 + `attributes`
// attributes, and fewer than `dependencies` dependency lines. With `userSlips`, names now and
// then unknown and right sides now and then empty.
struct InputShape {
  int rows = 8;
  int attributes = 6;
  int dependencies = 8;
  bool userSlips = true;
};

inline std::string randomInput(std::mt19937& random, InputShape shape = {}) {
  auto pick = [&](int bound) { return static_cast<int>(random() % bound); };
  const int attributes = 2 + pick(shape.attributes);
  auto name = [&] {
    bool unknown = shape.userSlips && pick(40) == 0;
    return unknown ? std::string("X") : "A" + std::to_string(pick(attributes));
  };
  auto names = [&] {
    std::string list = name();
    for (int more = pick(3); more > 0; --more) list += "," + name();
    return list;
  };
  std::string input;
  for (int row = pick(shape.rows + 1); row > 0; --row) input += names() + "\n";
  input += "\n";
  for (int k = pick(shape.dependencies); k > 0; --k) {
    std::string left = pick(8) == 0 ? "," : names();
    bool noRight = shape.userSlips && pick(20) == 0;
    input += left + "->" + (noRight ? "" : names()) + "\n";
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

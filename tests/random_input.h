// Generated inputs for the lossless-join tools: a few components over a handful of attributes,
// so that rows often agree, and dependency lines that now and then name no attribute on the
// left, an unknown attribute, or nothing on the right, as users' files do.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/model.h"
#include "text/run_loop.h"
#include "text/text_run.h"

namespace lossless {

// How large a generated input may grow: up to `rows` components over 2 to 1 + `attributes`
// attributes, and fewer than `dependencies` dependency lines. With `userSlips`, names now and
// then unknown and right sides now and then empty. With `general`, 2 to `rows` components that
// name every attribute but now and then A0, and functional, multivalued and join dependencies,
// now and then naming an unknown attribute X.
struct InputShape {
  int rows = 8;
  int attributes = 6;
  int dependencies = 8;
  bool userSlips = true;
  bool general = false;
};

// The shape of the inputs for the general chase: small, so that oracles that try every choice of
// rows stay quick.
inline constexpr InputShape kGeneralShape{4, 4, 5, true, true};

// An input's component lines and dependency lines.
struct GeneratedInput {
  std::vector<std::string> components;
  std::vector<std::string> dependencies;
};

// The input file that holds a generated input.
inline std::string inputText(const GeneratedInput& input) {
  std::string text;
  for (const std::string& line : input.components) text += line + "\n";
  text += "\n";
  for (const std::string& line : input.dependencies) text += line + "\n";
  return text;
}

class InputGenerator {
 public:
  InputGenerator(std::mt19937& random, InputShape shape) : random_(random), shape_(shape) {}

  GeneratedInput next() {
    attributes_ = 2 + pick(shape_.attributes);
    return shape_.general ? nextGeneral() : nextFunctional();
  }

 private:
  int pick(int bound) { return static_cast<int>(random_() % static_cast<uint32_t>(bound)); }

  std::string name() {
    bool unknown = !shape_.general && shape_.userSlips && pick(40) == 0;
    return unknown ? std::string("X") : "A" + std::to_string(pick(attributes_));
  }

  std::string names(int most) {
    std::string list = name();
    for (int more = pick(most); more > 0; --more) list += "," + name();
    if (!shape_.general) return list;
    return pick(60) == 0 ? list + ",X" : list;
  }

  GeneratedInput nextFunctional() {
    GeneratedInput input;
    for (int row = pick(shape_.rows + 1); row > 0; --row) input.components.push_back(names(3));
    for (int k = pick(shape_.dependencies); k > 0; --k) {
      std::string left = pick(8) == 0 ? "," : names(3);
      bool noRight = shape_.userSlips && pick(20) == 0;
      input.dependencies.push_back(left + "->" + (noRight ? "" : names(3)));
    }
    return input;
  }

  GeneratedInput nextGeneral() {
    GeneratedInput input;
    input.components = spread(2 + pick(shape_.rows - 1), 1);
    for (int k = pick(shape_.dependencies); k > 0; --k) {
      input.dependencies.push_back(generalDependency());
    }
    return input;
  }

  // `count` lists of names that together hold every attribute, but now and then A0.
  std::vector<std::string> spread(int count, int extra) {
    std::vector<std::string> lists(static_cast<size_t>(count));
    int first = pick(30) == 0 ? 1 : 0;
    for (int a = first; a < attributes_; ++a) {
      std::string& list = lists[static_cast<size_t>(pick(count))];
      list += (list.empty() ? "A" : ",A") + std::to_string(a);
    }
    for (std::string& list : lists) {
      if (list.empty() || pick(2) == 0) list += (list.empty() ? "" : ",") + names(extra);
    }
    return lists;
  }

  std::string generalDependency() {
    switch (pick(3)) {
      case 0:
        return names(2) + "->" + names(1);
      case 1:
        return names(1) + "->>" + names(2);
      default: {
        std::string line = "*(";
        for (const std::string& component : spread(2 + pick(2), 1)) line += component + "|";
        line.back() = ')';
        return line;
      }
    }
  }

  std::mt19937& random_;
  InputShape shape_;
  int attributes_ = 0;
};

inline std::string randomInput(std::mt19937& random, InputShape shape = {}) {
  return inputText(InputGenerator(random, shape).next());
}

// Hands `check` each of `rounds` inputs drawn from `seed`, with the tool's run of it in memory,
// for the tests that hold the explainer up against the tool; stops at the first fatal failure,
// as a loop of ASSERTs would.
template <class Check>
void forRandomInputs(uint32_t seed, int rounds, Check check) {
  std::mt19937 random(seed);
  for (int round = 0; round < rounds && !::testing::Test::HasFatalFailure(); ++round) {
    std::string input = randomInput(random);
    check(input, runOnText(input));
  }
}

// Exactly `rows` rows of one to three of A0 ... A(attributes - 1), and `lines` dependency lines
// of one name -> one, of two names one time in `twoNamesOneIn`: short sides, so that rows
// often agree and classes of non-distinguished symbols form and merge.
inline Model modelOfShortSides(std::mt19937& random, int rows, int attributes, int lines,
                               uint32_t twoNamesOneIn) {
  Model model;
  auto name = [&] { return "A" + std::to_string(random() % static_cast<uint32_t>(attributes)); };
  for (int row = 0; row < rows; ++row) {
    std::string line = name();
    for (int more = static_cast<int>(random() % 3); more > 0; --more) line += "," + name();
    addComponentLine(line, model.registry, model.components);
  }
  for (int k = 0; k < lines; ++k) {
    std::string left = name();
    if (random() % twoNamesOneIn == 0) left += "," + name();
    addDependencyLine(left + "->" + name(), model.registry, model.dependencies);
  }
  return model;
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

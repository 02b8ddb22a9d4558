#include "chase/chase.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "chase/pass_chase.h"
#include "chase/reference_chase.h"
#include "model_builder.h"

namespace lossless {
namespace {

using Grid = std::vector<std::vector<int32_t>>;

Grid chased(const Model& model) {
  Tableau tableau = numberedTableau(model);
  runChase(tableau, model.dependencies);
  return rows(tableau);
}

TEST(Chase, WorkedExamples) {
  static const struct {
    const char* name;
    std::initializer_list<std::string_view> components;
    std::initializer_list<std::string_view> dependencies;
    bool lossless;
    Grid lossyResult;  // the fixpoint, when lossy
  } kCases[] = {
      {"one dependency", {"A,B", "B,C"}, {"B->C"}, true, {}},
      {"no dependencies", {"A,B", "B,C"}, {}, false, {{0, 0, 1}, {2, 0, 0}}},
      {"target a number",
       {"A,B", "A,C", "D"},
       {"A->D"},
       false,
       {{0, 0, 1, 2}, {0, 3, 0, 2}, {5, 6, 7, 0}}},
      {"whole-column replacement",
       {"A,B", "A,C", "C,D"},
       {"A->D", "C->D"},
       false,
       {{0, 0, 1, 0}, {0, 3, 0, 0}, {5, 6, 0, 0}}},
      {"order C->D first", {"A,B", "B,C", "C,D"}, {"C->D", "B->C"}, true, {}},
      {"order B->C first", {"A,B", "B,C", "C,D"}, {"B->C", "C->D"}, true, {}},
      // Needs a fourth pass over three dependencies.
      {"beyond dependencyCount passes",
       {"A,B,C,D", "A,C,D,E", "B,D,E,F", "B,C,F"},
       {"F->A", "C,E->F", "A,B->E"},
       true,
       {}},
      {"left side without names", {"A,B", "B,C", "A,C"}, {",->B"}, true, {}},
      {"trivial dependency", {"A,B", "B,C"}, {"B,C->C"}, false, {{0, 0, 1}, {2, 0, 0}}},
      {"no rows", {}, {"A->B"}, false, {}},
  };
  for (const auto& c : kCases) {
    Model model = buildModel(c.components, c.dependencies);
    EXPECT_EQ(testLossless(model), c.lossless) << c.name;
    if (!c.lossless) {
      EXPECT_EQ(chased(model), c.lossyResult) << c.name;
    }
  }
}

TEST(Chase, ReferenceChaseStopsAtItsPassBound) {
  Model model =
      buildModel({"A,B,C,D", "A,C,D,E", "B,D,E,F", "B,C,F"}, {"F->A", "C,E->F", "A,B->E"});
  Tableau tableau = numberedTableau(model);
  runReferenceChase(tableau, model.dependencies, 3);
  EXPECT_EQ(rows(tableau),
            (Grid{{0, 0, 0, 0, 0, 2}, {0, 3, 0, 0, 0, 0}, {0, 0, 6, 0, 0, 0}, {0, 0, 0, 8, 0, 0}}));
  runReferenceChase(tableau, model.dependencies);
  EXPECT_TRUE(hasDistinguishedRow(tableau));
}

// Random decompositions over few attributes, so that rows often agree.
Model randomModel(std::mt19937& random) {
  auto pick = [&](int bound) { return static_cast<int>(random() % bound); };
  const int attributes = 2 + pick(6);
  auto name = [&] { return "A" + std::to_string(pick(attributes)); };
  std::vector<std::string> lines;
  for (int row = 1 + pick(8); row > 0; --row) {
    std::string line = name();
    for (int more = pick(3); more > 0; --more) line += "," + name();
    lines.push_back(line);
  }
  Model model;
  for (const std::string& line : lines) addComponentLine(line, model.registry, model.components);
  for (int k = pick(7); k > 0; --k) {
    std::string line = pick(6) == 0 ? "," : name();
    for (int more = pick(3); more > 0; --more) line += "," + name();
    addDependencyLine(line + "->" + name(), model.registry, model.dependencies);
  }
  return model;
}

TEST(Chase, EachApplicationMatchesTheStepByStepOracle) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    Model model = randomModel(random);
    Tableau fast = numberedTableau(model), slow = fast;
    for (int pass = 0; pass < 3; ++pass) {
      for (const Dependency& dependency : model.dependencies.dependencies) {
        bool changed = applyDependency(fast, model.dependencies, dependency);
        EXPECT_EQ(changed, applyDependencyStepByStep(slow, model.dependencies, dependency));
        ASSERT_EQ(fast.cells, slow.cells) << "round " << round << " pass " << pass;
      }
    }
  }
}

TEST(Chase, FixpointMatchesTheStepByStepOracle) {
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    Model model = randomModel(random);
    Tableau fast = numberedTableau(model), slow = fast;
    runChase(fast, model.dependencies);
    runReferenceChase(slow, model.dependencies);
    ASSERT_EQ(hasDistinguishedRow(fast), hasDistinguishedRow(slow)) << "round " << round;
    if (!hasDistinguishedRow(slow)) {
      ASSERT_EQ(fast.cells, slow.cells) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace lossless

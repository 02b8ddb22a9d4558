#include "chase/left_sides.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_builder.h"

namespace lossless {
namespace {

// A repeat is the same left columns and the same right columns in the same order, however far
// back the first one was written; anything less must be applied on its own.
TEST(LeftSides, FindsExactRepeatsOnly) {
  static const struct {
    const char* name;
    std::initializer_list<std::string_view> dependencies;
    std::vector<bool> repeats;
  } kCases[] = {
      {"far apart", {"A->B", "B->C", "C->D", "A->B"}, {false, false, false, true}},
      {"three times", {"A,B->C", "A,B->C", "D->A", "A,B->C"}, {false, true, false, true}},
      {"a left side is a set", {"A,B->C", "B,A->C", "B,A,B->C"}, {false, true, true}},
      {"right columns in another order", {"A->B,C", "A->C,B", "A->C,B,D"}, {false, true, false}},
      {"one right column more", {"A->B", "A->B,C", "A->B"}, {false, false, true}},
      {"a left side longer by a column", {"A->C", "A,B->C"}, {false, false}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Model model = buildModel({"A,B,C,D"}, c.dependencies);
    LeftSides sides(model.dependencies);
    ASSERT_EQ(sides.nameBound(), c.repeats.size());
    for (uint32_t side = 0; side < sides.nameBound(); ++side) {
      EXPECT_EQ(sides.repeatsEarlierSide(side), c.repeats[side]) << "side " << side;
    }
  }
}

// Many distinct sides: every one is told apart from the others, whatever the seed lines up.
TEST(LeftSides, ManyDistinctSidesAreNotRepeats) {
  Model model;
  std::string component;
  for (int a = 0; a < 60; ++a) component += (a ? ",C" : "C") + std::to_string(a);
  addComponentLine(component, model.registry, model.components);
  for (int a = 0; a < 60; ++a) {
    for (int b = 0; b < 60; ++b) {
      if (a == b) continue;
      addDependencyLine("C" + std::to_string(a) + "->C" + std::to_string(b), model.registry,
                        model.dependencies);
    }
  }
  addDependencyLine("C7->C9", model.registry, model.dependencies);
  LeftSides sides(model.dependencies);
  for (uint32_t side = 0; side + 1 < sides.nameBound(); ++side) {
    ASSERT_FALSE(sides.repeatsEarlierSide(side)) << "side " << side;
  }
  EXPECT_TRUE(sides.repeatsEarlierSide(sides.nameBound() - 1));
}

}  // namespace
}  // namespace lossless

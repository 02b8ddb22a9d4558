/*
 * Tests how dependency lines are classified and stored against a registry of the attributes A to
 * D. The kind checks run every line through both predicates, and no line in the table is claimed
 * by both. The stored cases check that names become sorted, deduplicated column numbers for each
 * kind. The warning cases check the exact warnings, joined by newlines in order, together with how
 * many dependencies each line leaves stored.
 */
#include "model/general_dependency_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/component_lines.h"

namespace lossless {
namespace {

// The cases show that only the first characters decide a line's kind: a join line needs only its
// leading '*(', and a multivalued line needs only the first '->>' after any leading separators.
TEST(GeneralDependencyLines, TellsTheKindOfALine) {
  static const struct {
    std::string_view line;
    bool join;
    bool multivalued;
  } kCases[] = {
      {"*(A,B|B,C)", true, false},
      {"*()", true, false},
      {"*(A,B|B,C", true, false},  // a join dependency that lacks its ')'
      {"*(A->B)", false, false},   // '-' and '>' make it a functional dependency line
      {" *(A|B)", false, false},   // must start the line
      {"A->>B", false, true},
      {",->>B", false, true},
      {"A->>", false, true},      // without right side, as A-> is
      {"->A->>B", false, true},   // leading separators are skipped, as for A->B
      {"A->>B->C", false, true},  // what follows the right side is ignored, as for A->B
      {"A->B", false, false},
      {"A-->>B", false, false},
      {"A>>B", false, false},
      {"A->>>B", false, false},
      {"A-> >B", false, false},
      {"->>B", false, false},  // no left side: B is the left side, and nothing follows
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(isJoinDependencyLine(c.line), c.join) << c.line;
    EXPECT_EQ(isMultivaluedDependencyLine(c.line), c.multivalued) << c.line;
  }
}

// Each test starts from a registry that has read A,B,C and then D, so A to D are columns 0 to 3.
// The component list is dropped, because adding a dependency line needs only the registry.
class AddGeneralDependencyLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentList components;
    addComponentLine("A,B,C", registry, components);
    addComponentLine("D", registry, components);
  }

  AttributeRegistry registry;
  GeneralDependencyList list;
};

TEST_F(AddGeneralDependencyLine, StoresEachKind) {
  using Columns = std::vector<int32_t>;
  // One functional line gives a dependency for each right-side name, in the order written: D then
  // B, each with the left side C,A sorted to {0,2}.
  EXPECT_TRUE(addGeneralDependencyLine("C,A->D,B", registry, list).empty());
  // Repeated names on either side collapse: the left side B,A,B becomes {0,1} and the right side
  // D,C,D becomes {2,3}.
  EXPECT_TRUE(addGeneralDependencyLine("B,A,B->>D,C,D", registry, list).empty());
  // A left side made only of an empty name is stored as empty, while a missing right side drops
  // the line.
  EXPECT_TRUE(addGeneralDependencyLine(",->>A", registry, list).empty());
  // The trailing comma of D,C,B, ends that component without adding a name, so the three
  // components are {0,1}, {1,2,3} and {0,3}.
  EXPECT_TRUE(addGeneralDependencyLine("*(B,A|D,C,B,|A,D)", registry, list).empty());
  // Two functional entries from the first line, plus one for each later line, make five.
  ASSERT_EQ(list.dependencies.size(), 5u);
  const auto& d = list.dependencies;
  EXPECT_EQ(d[0].kind, DependencyKind::kFunctional);
  EXPECT_EQ(d[0].left, (Columns{0, 2}));
  EXPECT_EQ(d[0].right, (Columns{3}));
  EXPECT_EQ(d[1].kind, DependencyKind::kFunctional);
  EXPECT_EQ(d[1].right, (Columns{1}));
  EXPECT_EQ(d[2].kind, DependencyKind::kMultivalued);
  EXPECT_EQ(d[2].left, (Columns{0, 1}));
  EXPECT_EQ(d[2].right, (Columns{2, 3}));
  EXPECT_EQ(d[3].kind, DependencyKind::kMultivalued);
  EXPECT_EQ(d[3].left, Columns{});
  EXPECT_EQ(d[3].right, (Columns{0}));
  EXPECT_EQ(d[4].kind, DependencyKind::kJoin);
  EXPECT_EQ(d[4].components, (std::vector<Columns>{{0, 1}, {1, 2, 3}, {0, 3}}));
}

TEST_F(AddGeneralDependencyLine, WarnsAsForFunctionalDependencies) {
  // '*(A,B|C)' leaves out D and '*()' covers nothing, so every registered attribute must appear in
  // some component of a join, and the warning names the first one missing.
  static const struct {
    std::string_view line;
    std::string_view warning;
    size_t stored;
  } kCases[] = {
      {"A->>", "no right side; line ignored", 0},
      {"A", "no right side; line ignored", 0},
      {"A->>B,", "", 1},
      {"X->>B", "'X' is not an attribute of any component; dependency ignored", 0},
      // One bad name drops the whole multivalued dependency: A->>B,C is not A->>B with A->>C.
      {"A->>B,X", "'X' is not an attribute of any component; dependency ignored", 0},
      {"A->>B,,C", "empty attribute name on the right side; dependency ignored", 0},
      // A functional dependency line keeps its other right-side names, as the tool does.
      {"A->B,X,C", "'X' is not an attribute of any component; dependency ignored", 2},
      {"*(A,B|C,X|D)", "'X' is not an attribute of any component; dependency ignored", 0},
      {"*(A,B | C,D)",
       "'B ' is not an attribute of any component; dependency ignored\n"
       "' C' is not an attribute of any component; dependency ignored",
       0},
      {"*(A,B|B,C", "join dependency without its closing ')'; line ignored", 0},
      {"*(", "join dependency without its closing ')'; line ignored", 0},
      {"*(A,B|C)", "'D' is in no component of the join dependency; dependency ignored", 0},
      {"*()", "'A' is in no component of the join dependency; dependency ignored", 0},
      {"*(A,B,C,D)", "", 1},
      {"*(A,,B|C,D)", "empty attribute name in a component; dependency ignored", 0},
      {"*(,A,B|C,D)", "empty attribute name in a component; dependency ignored", 0},
      {"*(A,B|C,D,)", "", 1},  // as A->>B, ends in an empty name that is none
      {"*(A,B||C,D)", "empty component; dependency ignored", 0},
      {"*(A,B|C,D|)", "empty component; dependency ignored", 0},
      {"*(A,B|,|C,D)", "empty attribute name in a component; dependency ignored", 0},
      {"*(A,,X||C,D)",
       "'X' is not an attribute of any component; dependency ignored\n"
       "empty attribute name in a component; dependency ignored\n"
       "empty component; dependency ignored",
       0},
      {"*(A->B)",
       "'*(A' is not an attribute of any component; dependency ignored\n"
       "'B)' is not an attribute of any component; dependency ignored",
       0},
  };
  for (const auto& c : kCases) {
    // The list is reset so that the stored count belongs to this line alone, while the registry
    // keeps A to D throughout.
    list = {};
    std::string warnings;
    for (const std::string& warning : addGeneralDependencyLine(c.line, registry, list)) {
      // Warnings are joined by newlines in the order returned, so a line with several faults must
      // report them in that order.
      warnings += (warnings.empty() ? "" : "\n") + warning;
    }
    EXPECT_EQ(warnings, c.warning) << c.line;
    EXPECT_EQ(list.dependencies.size(), c.stored) << c.line;
  }
}

}  // namespace
}  // namespace lossless

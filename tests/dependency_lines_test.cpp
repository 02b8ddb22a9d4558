#include "model/dependency_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/component_lines.h"

namespace lossless {
namespace {

TEST(SplitDependencyLine, CutsLeftSideAndRightSideNames) {
  static const struct {
    std::string_view line;
    std::string_view left;
    std::vector<std::string_view> rights;
  } kCases[] = {
      {"A,B->C,D,E", "A,B", {"C", "D", "E"}},
      {"A->B", "A", {"B"}},
      {"A-B", "A", {"B"}},
      {"A>B", "A", {"B"}},
      {"A-->>B", "A", {"B"}},
      {"A->B->C", "A", {"B"}},
      {"A->,B", "A", {"", "B"}},
      {"A->B,,C", "A", {"B", "", "C"}},
      {"A,->B", "A,", {"B"}},
      {",->B", ",", {"B"}},
      {"A, B -> C", "A, B ", {" C"}},
      {"A->B,", "A", {"B"}},
      {"A->B,,", "A", {"B", ""}},
  };
  for (const auto& c : kCases) {
    DependencyLineParts parts = splitDependencyLine(c.line);
    EXPECT_TRUE(parts.hasRightSide) << c.line;
    EXPECT_EQ(parts.leftSideText, c.left) << c.line;
    EXPECT_EQ(parts.rightSideNames, c.rights) << c.line;
  }
}

TEST(SplitDependencyLine, LinesWithoutRightSide) {
  for (std::string_view line : {"A", "A->", "->B", "   ", "-->"}) {
    EXPECT_FALSE(splitDependencyLine(line).hasRightSide) << "'" << line << "'";
  }
}

class AddDependencyLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentList components;
    addComponentLine("A,B,C", registry, components);
  }

  struct Stored {
    std::vector<int32_t> left;
    int32_t right;
    bool operator==(const Stored&) const = default;
  };
  std::vector<Stored> stored() const {
    std::vector<Stored> result;
    for (const Dependency& d : list.dependencies) {
      auto left = list.leftSide(d);
      result.push_back({{left.begin(), left.end()}, d.rightColumn});
    }
    return result;
  }

  AttributeRegistry registry;
  DependencyList list;
};

TEST_F(AddDependencyLine, StoresOneDependencyPerRightSideName) {
  EXPECT_EQ(addDependencyLine("A->B", registry, list), "");
  EXPECT_EQ(addDependencyLine("C->A,B", registry, list), "");
  EXPECT_EQ(addDependencyLine(",->C", registry, list), "");
  EXPECT_EQ(stored(), (std::vector<Stored>{{{0}, 1}, {{2}, 0}, {{2}, 1}, {{}, 2}}));
  EXPECT_EQ(list.dependencyCount(), 4);
}

TEST_F(AddDependencyLine, StoresEachNameOnce) {
  EXPECT_EQ(addDependencyLine("C,A,C,A->B,B,A,B", registry, list), "");
  EXPECT_EQ(addDependencyLine("A->B,,B", registry, list),
            "empty attribute name on the right side; dependency ignored");
  EXPECT_EQ(stored(), (std::vector<Stored>{{{0, 2}, 1}, {{0, 2}, 0}, {{0}, 1}}));
  EXPECT_EQ(list.leftColumns, (std::vector<int32_t>{0, 2, 0}));
}

TEST_F(AddDependencyLine, WarnsOnceForWhatItIgnores) {
  static const struct {
    std::string_view line;
    std::string_view warning;
    std::vector<Stored> stored;
  } kCases[] = {
      {"A", "no right side; line ignored", {}},
      {"->B", "no right side; line ignored", {}},
      {"A->B,", "", {{{0}, 1}}},
      {"A->,B", "empty attribute name on the right side; dependency ignored", {{{0}, 1}}},
      {"A->X,B,Y", "'X' is not an attribute of any component; dependency ignored", {{{0}, 1}}},
      {"A,X->B", "'X' is not an attribute of any component; dependency ignored", {}},
      {"A -> B", "'A ' is not an attribute of any component; dependency ignored", {}},
      {"A->B\x1b[2J", "'B\\x1b[2J' is not an attribute of any component; dependency ignored", {}},
  };
  for (const auto& c : kCases) {
    list = {};
    EXPECT_EQ(addDependencyLine(c.line, registry, list), c.warning) << c.line;
    EXPECT_EQ(stored(), c.stored) << c.line;
  }
}

}  // namespace
}  // namespace lossless

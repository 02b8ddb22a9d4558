#include "model/dependency_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "model/component_lines.h"

namespace lossless {
namespace {

std::vector<int32_t> leftColumnsOf(const DependencyList& list) {
  return std::vector<int32_t>(list.leftColumns.begin(), list.leftColumns.end());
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
    for (int64_t k = 0; k < list.dependencyCount(); ++k) {
      auto left = list.leftSide(k);
      result.push_back({{left.begin(), left.end()}, list.rightColumn(k)});
    }
    return result;
  }

  AttributeRegistry registry;
  DependencyList list;
};

using Warnings = std::vector<std::string>;

std::string unknown(std::string_view quotedName) {
  return std::string(quotedName) + " is not an attribute of any component; dependency ignored";
}

const std::string kEmpty = "empty attribute name on the right side; dependency ignored";

// The sides are the first two runs between '-' and '>' bytes; what follows them is ignored.
TEST_F(AddDependencyLine, CutsTheLineAtDashesAndGreaterThanSigns) {
  static const struct {
    std::string_view line;
    std::vector<Stored> stored;
  } kCases[] = {
      {"A->B", {{{0}, 1}}},   {"A-B", {{{0}, 1}}},       {"A>B", {{{0}, 1}}},
      {"A-->>B", {{{0}, 1}}}, {"->A->B", {{{0}, 1}}},    {"A->B->C", {{{0}, 1}}},
      {"A,->B", {{{0}, 1}}},  {"A,B->C", {{{0, 1}, 2}}}, {",->B", {{{}, 1}}},
  };
  for (const auto& c : kCases) {
    list = {};
    EXPECT_EQ(addDependencyLine(c.line, registry, list), Warnings{}) << c.line;
    EXPECT_EQ(stored(), c.stored) << c.line;
  }
  for (std::string_view line : {"A", "A->", "->B", "   ", "-->"}) {
    EXPECT_EQ(addDependencyLine(line, registry, list), Warnings{"no right side; line ignored"})
        << "'" << line << "'";
  }
}

// The sides are found eight bytes at a time: a '-' or '>' at any place in a word, or in the
// bytes after the last whole word, ends a name, whatever the names' lengths; bytes that differ
// from '-' and '>' only in the high bit do not.
TEST(AddDependencyLineNames, CutsNamesOfEveryLength) {
  AttributeRegistry registry;
  ComponentList components;
  std::string names = "\xAD\xBE\xAD\xBE\xAD\xBE\xAD\xBE\xAD";
  for (int length = 1; length <= 20; ++length) names += "," + std::string(length, 'a' + length);
  addComponentLine(names, registry, components);
  for (int32_t left = 0; left < registry.attributeCount(); ++left) {
    for (int32_t right = 0; right < registry.attributeCount(); ++right) {
      for (std::string_view arrow : {"->", ">", "-"}) {
        std::string line = std::string(registry.name(left)) + std::string(arrow) +
                           std::string(registry.name(right));
        DependencyList list;
        EXPECT_EQ(addDependencyLine(line, registry, list), std::vector<std::string>{}) << line;
        ASSERT_EQ(list.dependencyCount(), 1) << line;
        EXPECT_EQ(leftColumnsOf(list), std::vector<int32_t>{left}) << line;
        EXPECT_EQ(list.rightColumn(0), right) << line;
      }
    }
  }
}

TEST_F(AddDependencyLine, StoresOneDependencyPerRightSideName) {
  EXPECT_EQ(addDependencyLine("A->B", registry, list), Warnings{});
  EXPECT_EQ(addDependencyLine("C->A,B", registry, list), Warnings{});
  EXPECT_EQ(addDependencyLine(",->C", registry, list), Warnings{});
  EXPECT_EQ(stored(), (std::vector<Stored>{{{0}, 1}, {{2}, 0}, {{2}, 1}, {{}, 2}}));
  EXPECT_EQ(list.dependencyCount(), 4);
}

// A line is its left side and its run of right columns; a line that stores nothing leaves
// nothing, and the lines' runs number the dependencies in file order.
TEST_F(AddDependencyLine, StoresALineAsOneSideAndItsRightColumns) {
  for (std::string_view line : {"A->B", "X->C", "A->X", "B->C,A,X"}) {
    addDependencyLine(line, registry, list);
  }
  ASSERT_EQ(list.lineCount(), 2);
  EXPECT_EQ(list.lineFirstDependency(0), 0);
  EXPECT_EQ(list.lineFirstDependency(1), 1);
  EXPECT_EQ(std::vector<int32_t>(list.lineRightColumns(0).begin(), list.lineRightColumns(0).end()),
            std::vector<int32_t>{1});
  EXPECT_EQ(std::vector<int32_t>(list.lineRightColumns(1).begin(), list.lineRightColumns(1).end()),
            (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(stored(), (std::vector<Stored>{{{0}, 1}, {{1}, 2}, {{1}, 0}}));
}

// A line repeating the left side of the line stored just before shares its storage, whatever
// the order its names are written in; a side seen earlier but not last is stored again.
TEST_F(AddDependencyLine, StoresTheSameLeftSideOnceForARunOfLines) {
  static const struct {
    std::vector<std::string_view> lines;
    std::vector<int32_t> leftColumns;
    std::vector<Stored> stored;
  } kCases[] = {
      {{"A->B", "A->C"}, {0}, {{{0}, 1}, {{0}, 2}}},
      {{"A,B->C", "B,A->C,A", "B,A,B->C"}, {0, 1}, {{{0, 1}, 2}, {{0, 1}, 2}, {{0, 1}, 0}, {{0, 1}, 2}}},
      {{",->A", "->B"}, {}, {{{}, 0}}},
      {{",->A", ",->B"}, {}, {{{}, 0}, {{}, 1}}},
      {{"A->B", "A,B->C", "A->C"}, {0, 0, 1, 0}, {{{0}, 1}, {{0, 1}, 2}, {{0}, 2}}},
      {{"A->B", "A,X->C", "A->C"}, {0}, {{{0}, 1}, {{0}, 2}}},
      {{"A,B->C", "A->C"}, {0, 1, 0}, {{{0, 1}, 2}, {{0}, 2}}},
  };
  for (const auto& c : kCases) {
    list = {};
    for (std::string_view line : c.lines) addDependencyLine(line, registry, list);
    SCOPED_TRACE(c.lines.front());
    EXPECT_EQ(leftColumnsOf(list), c.leftColumns);
    EXPECT_EQ(stored(), c.stored);
  }
}

// Without repeats stored, a run of lines of one left side stores each right column once, and
// the dependencies stored are the same set as with every repeat stored, whatever the lines: one
// name a side or many, unknown and empty names, runs broken by other left sides.
TEST_F(AddDependencyLine, DroppedRepeatsLeaveTheSameDependencies) {
  static const struct {
    const char* name;
    std::vector<std::string_view> lines;
    int64_t storedWithoutRepeats;
  } kCases[] = {
      {"a line again", {"A->B,C", "A->B,C", "A->C,B"}, 2},
      {"one name a side again", {"A->B", "A->B", "A->C", "A->B"}, 2},
      {"a run broken", {"A->B", "C->B", "A->B"}, 3},
      {"a left side as a set", {"A,B->C", "B,A->C", "B,A,B->C,A"}, 2},
      {"an unknown left side between", {"A->B", "Z->C", "A->B,C"}, 2},
      {"one name after many", {"A->B,C", "A->C", "A->B"}, 2},
      {"faults", {"A->B,Z,", "A->,B", "A->C,Z"}, 2},
  };
  auto sorted = [](std::vector<Stored> stored) {
    std::sort(stored.begin(), stored.end(), [](const Stored& a, const Stored& b) {
      return std::tie(a.left, a.right) < std::tie(b.left, b.right);
    });
    stored.erase(std::unique(stored.begin(), stored.end()), stored.end());
    return stored;
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    list = DependencyList();
    std::vector<Warnings> warnings;
    for (std::string_view line : c.lines) warnings.push_back(addDependencyLine(line, registry, list));
    std::vector<Stored> every = stored();
    list = DependencyList();
    list.storesRepeats = false;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(addDependencyLine(c.lines[i], registry, list), warnings[i]) << c.lines[i];
    }
    EXPECT_EQ(list.dependencyCount(), c.storedWithoutRepeats);
    EXPECT_EQ(sorted(stored()), sorted(every));
  }
  // Random lines over three names, one name a side or several, with runs of one left side.
  std::mt19937 random(9);
  const char* kNames[] = {"A", "B", "C"};
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i) {
      if (!lines.empty() && random() % 2 == 0) {
        lines.push_back(lines.back().substr(0, lines.back().find('-')) + "->" + kNames[random() % 3]);
        continue;
      }
      std::string line = kNames[random() % 3];
      if (random() % 3 == 0) line += std::string(",") + kNames[random() % 3];
      line += "->";
      for (int k = 0, n = 1 + static_cast<int>(random() % 3); k < n; ++k) {
        line += (k ? "," : "") + std::string(kNames[random() % 3]);
      }
      lines.push_back(line);
    }
    list = DependencyList();
    for (const std::string& line : lines) addDependencyLine(line, registry, list);
    std::vector<Stored> every = stored();
    list = DependencyList();
    list.storesRepeats = false;
    for (const std::string& line : lines) addDependencyLine(line, registry, list);
    ASSERT_EQ(sorted(stored()), sorted(every)) << "round " << round;
  }
}

TEST_F(AddDependencyLine, StoresEachNameOnce) {
  EXPECT_EQ(addDependencyLine("C,A,C,A->B,B,A,B", registry, list), Warnings{});
  EXPECT_EQ(addDependencyLine("A->B,,B", registry, list), Warnings{kEmpty});
  EXPECT_EQ(stored(), (std::vector<Stored>{{{0, 2}, 1}, {{0, 2}, 0}, {{0}, 1}}));
  EXPECT_EQ(leftColumnsOf(list), (std::vector<int32_t>{0, 2, 0}));
}

// Past its first names a line keeps the names it has seen another way; a repeat is a repeat on
// either side of that change.
TEST(AddDependencyLineNames, StoresEachOfManyNamesOnce) {
  AttributeRegistry registry;
  ComponentList components;
  std::string component = "K";
  std::string right;
  for (int i = 0; i < 40; ++i) {
    component += ",N" + std::to_string(i);
    right += "N" + std::to_string(i) + ",";
  }
  addComponentLine(component, registry, components);
  // Each name again, after the first 16 and after all 40, and one name many times over.
  for (int i = 0; i < 40; ++i) right += "N" + std::to_string(i) + ",";
  for (int i = 0; i < 1000; ++i) right += "N20,N3,";
  DependencyList list;
  EXPECT_EQ(addDependencyLine("K->" + right, registry, list), Warnings{});
  ASSERT_EQ(list.dependencyCount(), 40);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(list.rightColumn(i), i + 1) << i;
}

// Short and long left sides are sorted by different means; both give the columns in order.
TEST_F(AddDependencyLine, SortsLeftSidesOfEveryLength) {
  for (int length : {2, 3, 16, 17, 40}) {
    std::string left;
    for (int i = 0; i < length; ++i) left += std::string(i == 0 ? "" : ",") + "CBA"[i % 3];
    list = DependencyList();
    addDependencyLine(left + "->A", registry, list);
    std::vector<int32_t> expected =
        length == 2 ? std::vector<int32_t>{1, 2} : std::vector<int32_t>{0, 1, 2};
    EXPECT_EQ(leftColumnsOf(list), expected) << left;
  }
}

// Every name at fault gets its warning, once, in the order of the line; the known names of
// the right side are still stored unless the left side is at fault.
TEST_F(AddDependencyLine, WarnsForEachNameItIgnores) {
  static const struct {
    std::string_view line;
    Warnings warnings;
    std::vector<Stored> stored;
  } kCases[] = {
      {"A", {"no right side; line ignored"}, {}},
      {"->B", {"no right side; line ignored"}, {}},
      {"A->B,", {}, {{{0}, 1}}},
      {"A->,B", {kEmpty}, {{{0}, 1}}},
      {"A->X,B,Y", {unknown("'X'"), unknown("'Y'")}, {{{0}, 1}}},
      {"B->X,,Y,C", {unknown("'X'"), kEmpty, unknown("'Y'")}, {{{1}, 2}}},
      {"A->X,,X,,B", {unknown("'X'"), kEmpty}, {{{0}, 1}}},
      {"A,X->B", {unknown("'X'")}, {}},
      {"X,A,Y->B,Z", {unknown("'X'"), unknown("'Y'"), unknown("'Z'")}, {}},
      {"A -> B", {unknown("'A '"), unknown("' B'")}, {}},
      {"A->B\x1b[2J", {unknown("'B\\x1b[2J'")}, {}},
  };
  for (const auto& c : kCases) {
    list = {};
    EXPECT_EQ(addDependencyLine(c.line, registry, list), c.warnings) << c.line;
    EXPECT_EQ(stored(), c.stored) << c.line;
  }
}

// A line of many mistyped names warns about the first few and counts the rest, repeats of
// them included.
TEST_F(AddDependencyLine, CapsTheWarningsOfALine) {
  std::string line = "A->B";
  Warnings expected;
  for (size_t i = 0; i < kMaxNamedFaultsPerLine + 3; ++i) {
    line += ",X" + std::to_string(i);
    if (i < kMaxNamedFaultsPerLine) expected.push_back(unknown("'X" + std::to_string(i) + "'"));
  }
  line += ",X0,X11";
  expected.push_back("and 4 more empty or unknown names, ignored likewise");
  EXPECT_EQ(addDependencyLine(line, registry, list), expected);
  EXPECT_EQ(stored(), (std::vector<Stored>{{{0}, 1}}));

  list = {};
  Warnings one = addDependencyLine(line.substr(0, line.find(",X11")), registry, list);
  EXPECT_EQ(one.back(), "and 1 more empty or unknown name, ignored likewise");
}

}  // namespace
}  // namespace lossless

#include "chase/label_chase.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "chase/reference_chase.h"
#include "chase/tableau.h"
#include "chase/zero_closure.h"
#include "model_builder.h"
#include "random_input.h"

namespace lossless {
namespace {

bool oracleVerdict(const Model& model) {
  Tableau tableau = numberedTableau(model);
  runReferenceChase(tableau, model.dependencies);
  return hasDistinguishedRow(tableau);
}

// The label chase from the components' 0s, and from those the zero closure adds to them.
void expectOracleVerdict(const Model& model, const std::string& what) {
  bool lossless = oracleVerdict(model);
  LeftSides sides(model.dependencies);
  ColumnBits zeros = zeroCellsOf(model.components, model.attributeCount());
  ASSERT_EQ(chaseLabelsToVerdict(sides, model.rowCount(), zeros), lossless) << what;
  closeZeros(sides, model.rowCount(), zeros);
  ASSERT_EQ(chaseLabelsToVerdict(sides, model.rowCount(), zeros), lossless) << "closed, " << what;
}

TEST(LabelChase, WorkedExamples) {
  static const struct {
    const char* name;
    std::initializer_list<std::string_view> components;
    std::initializer_list<std::string_view> dependencies;
  } kCases[] = {
      {"one dependency", {"A,B", "B,C"}, {"B->C"}},
      {"no dependencies", {"A,B", "B,C"}, {}},
      {"symbols merged, then the 0 met", {"A,B", "A,C", "C,D"}, {"A->D", "C->D"}},
      {"a merged class meets 0 later",
       {"K,X", "K,A", "A", "A,D", "D", "B"},
       {"A->X", "K->B", "B->X", "D->X"}},
      {"two columns agree", {"A,B,C", "A,B,D", "C,D"}, {"A,B->C", "C->D"}},
      {"listed last link first", {"A,B", "B,C", "C,D", "D,E"}, {"D->E", "C->D", "B->C", "A->B"}},
      {"right side on the left", {"A,B", "B,C"}, {"B,C->C", "A,B->A"}},
      {"a row of no columns", {"A", ""}, {}},
      {"a row holds 0 throughout from the start", {"A,B,C", "A", "C,B"}, {"A->B"}},
      {"a name twice on a line", {"A,A,B", "B,B"}, {"B->A"}},
  };
  for (const auto& c : kCases) {
    expectOracleVerdict(buildModel(c.components, c.dependencies), c.name);
  }
}

// Row counts about the words of 8 labels and the one word of 64 rows.
TEST(LabelChase, MatchesTheStepByStepOracle) {
  static const struct {
    int rows;
    int attributes;
    int lines;
    int rounds;
  } kCases[] = {{1, 3, 4, 200},   {2, 4, 6, 1000},  {7, 6, 10, 1000},  {8, 6, 10, 1000},
                {9, 6, 12, 1000}, {16, 8, 24, 400}, {40, 10, 40, 100}, {63, 12, 50, 60},
                {64, 12, 50, 60}, {64, 6, 30, 60}};
  std::mt19937 random(23);
  for (const auto& c : kCases) {
    for (int round = 0; round < c.rounds; ++round) {
      Model model = modelOfShortSides(random, c.rows, c.attributes, c.lines, 3);
      expectOracleVerdict(model,
                          "rows " + std::to_string(c.rows) + " round " + std::to_string(round));
    }
  }
}

// Rows count their 0s bit-sliced, a plane for each bit of the number of columns: a row must
// end all 0 when its last column turns 0, and not one column before, whatever the number of
// columns about the powers of two. Row 0 holds A0 and K; it takes the 0s of A1 .. An-2 from
// row 1 through A0->Ai, and the 0 of the last column An-1 from row 2 through K->An-1.
TEST(LabelChase, RowsEndAllZeroAtTheirLastColumn) {
  auto name = [](int i) { return "A" + std::to_string(i); };
  for (int columns : {3, 4, 31, 32, 33, 63, 64, 65, 127, 128, 129, 256}) {
    int last = columns - 2;  // the A columns are A0 .. A(columns - 2), with K besides
    for (bool lastLink : {true, false}) {
      std::string rowOne = name(0);
      for (int i = 1; i < last; ++i) rowOne += "," + name(i);
      Model model;
      for (const std::string& line : {name(0) + ",K", rowOne, "K," + name(last)}) {
        addComponentLine(line, model.registry, model.components);
      }
      for (int i = 1; i < last; ++i) {
        addDependencyLine(name(0) + "->" + name(i), model.registry, model.dependencies);
      }
      if (lastLink) addDependencyLine("K->" + name(last), model.registry, model.dependencies);
      std::string what =
          std::to_string(columns) + " columns, last link " + (lastLink ? "in" : "out");
      ASSERT_EQ(model.attributeCount(), columns) << what;
      LeftSides sides(model.dependencies);
      ColumnBits zeros = zeroCellsOf(model.components, model.attributeCount());
      EXPECT_EQ(chaseLabelsToVerdict(sides, model.rowCount(), zeros), lastLink) << what;
      expectOracleVerdict(model, what);
    }
  }
}

// The generated inputs of the other tests, dependency lines of up to four names on the left.
TEST(LabelChase, MatchesTheOracleOnGeneratedInputs) {
  std::mt19937 random(29);
  for (int round = 0; round < 2000; ++round) {
    InputShape shape{12, 6, 10, false};
    expectOracleVerdict(readModel(randomInput(random, shape)), "round " + std::to_string(round));
  }
}

TEST(LabelChase, PaysWhereSidesHoldColumnsFewTimes) {
  static const struct {
    const char* name;
    int64_t rows;
    int32_t columns;
    int sides;  // of `width` columns each
    int width;
    bool pays;
  } kCases[] = {
      {"no rows", 0, 4, 3, 1, false},
      {"a chain over 16 rows", 16, 1000, 999, 1, true},
      {"64 rows", 64, 100, 99, 1, true},
      {"65 rows", 65, 100, 99, 1, false},
      {"many sides over few columns", 16, 20, 1000, 3, false},
  };
  for (const auto& c : kCases) {
    DependencyList list;
    for (int side = 0; side < c.sides; ++side) {
      auto begin = static_cast<uint32_t>(list.leftColumns.size());
      for (int i = 0; i < c.width; ++i) list.leftColumns.push_back((side + i) % c.columns);
      list.dependencies.push_back(
          {begin, begin + static_cast<uint32_t>(c.width), (side + c.width) % c.columns});
    }
    EXPECT_EQ(labelChasePays(LeftSides(list), c.rows, c.columns), c.pays) << c.name;
  }
}

}  // namespace
}  // namespace lossless

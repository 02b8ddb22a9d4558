#include "chase/chase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "chase/congruence_chase.h"
#include "recorded_chase/pass_chase.h"
#include "chase/reference_chase.h"
#include "model_builder.h"
#include "random_input.h"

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
      // Five changing passes for three dependencies.
      {"five passes",
       {"A0,A2,A3", "A2,A3,A4", "A0,A4,A5", "A1,A2,A4,A5"},
       {"A0,A4->A3", "A2,A5->A0", "A3->A5"},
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

// Each dependency waits on the one listed after it, so the row appears only in a late pass:
// an engine that stopped early would call the join lossy.
TEST(Chase, LateDistinguishedRowIsFoundByEveryEngine) {
  Model model =
      buildModel({"A,B,C,D", "A,C,D,E", "B,D,E,F", "B,C,F"}, {"F->A", "C,E->F", "A,B->E"});
  Tableau tableau = numberedTableau(model);
  RecordedChase chase =
      recordPassChase(tableau, model.dependencies, [](const ChaseStep&) { return true; });
  EXPECT_EQ(chase.passes, 4);
  EXPECT_GE(chase.distinguishedRow, 0);
  EXPECT_TRUE(testLossless(model));
  EXPECT_TRUE(testLosslessByPasses(model));
}

// Random decompositions with few attributes to a row, so that rows often agree and many
// non-distinguished symbols get merged before, or instead of, a distinguished row appears.
Model randomModel(std::mt19937& random, InputShape shape) {
  shape.userSlips = false;
  return readModel(randomInput(random, shape));
}

// The chain A0->A1, ..., in a random order, over rows that each know one link.
Model randomChain(std::mt19937& random, int length) {
  Model model;
  std::vector<std::string> links;
  for (int i = 0; i < length; ++i) {
    std::string from = "A" + std::to_string(i), to = "A" + std::to_string(i + 1);
    addComponentLine(from + "," + to, model.registry, model.components);
    links.push_back(from + "->" + to);
  }
  std::shuffle(links.begin(), links.end(), random);
  for (const std::string& link : links) {
    addDependencyLine(link, model.registry, model.dependencies);
  }
  return model;
}

std::vector<bool> zeroCells(const Tableau& tableau) {
  std::vector<bool> zeros;
  for (int32_t cell : tableau.cells) zeros.push_back(cell == 0);
  return zeros;
}

// Every engine reaches the oracle's verdict and, short of a distinguished row, its fixpoint.
void expectEnginesAgree(const Model& model, const std::string& what) {
  static const struct {
    const char* name;
    void (*run)(Tableau&, const DependencyList&);
  } kEngines[] = {{"passes", runPassChase},
                  {"shipped", runChase},
                  // Rows under a long side sharing sums at every turn, told apart cell by cell.
                  {"sums of one bit",
                   [](Tableau& tableau, const DependencyList& dependencies) {
                     runCongruenceChase(tableau, dependencies, 1);
                   }}};
  Tableau slow = numberedTableau(model);
  runReferenceChase(slow, model.dependencies);
  bool lossless = hasDistinguishedRow(slow);
  for (const auto& engine : kEngines) {
    Tableau fast = numberedTableau(model);
    engine.run(fast, model.dependencies);
    ASSERT_EQ(hasDistinguishedRow(fast), lossless) << engine.name << ", " << what;
    if (!lossless) {
      ASSERT_EQ(fast.cells, slow.cells) << engine.name << ", " << what;
    }
  }
  // The tool's own run leaves merged symbols as they fall, but every 0 where the oracle has one.
  ASSERT_EQ(decideLossless(model, nullptr), lossless) << "verdict alone, " << what;
  Tableau verdict;
  ASSERT_EQ(decideLossless(model, &verdict), lossless) << "verdict, " << what;
  if (!lossless) {
    ASSERT_EQ(zeroCells(verdict), zeroCells(slow)) << "verdict, " << what;
  }
}

// expectEnginesAgree on `rounds` models of `rows` rows, each drawn by draw().
template <class Draw>
void expectEnginesAgreeOn(int rounds, int rows, Draw draw) {
  for (int round = 0; round < rounds; ++round) {
    expectEnginesAgree(draw(), "rows " + std::to_string(rows) + " round " + std::to_string(round));
  }
}

TEST(Chase, EnginesMatchTheStepByStepOracle) {
  static const struct {
    InputShape shape;
    int rounds;
  } kCases[] = {{{8, 6, 7}, 3000},
                {{30, 10, 25}, 400},
                {{60, 5, 12}, 200},
                {{150, 6, 10}, 40},
                {{100, 3, 40}, 60},
                {{200, 4, 60}, 20},
                // More than a block of 64 rows and of 64 columns: the tool's tableau is laid
                // out a block at a time.
                {{70, 130, 150}, 8}};
  std::mt19937 random(11);
  for (const auto& c : kCases) {
    expectEnginesAgreeOn(c.rounds, c.shape.rows, [&] { return randomModel(random, c.shape); });
  }
}

// A model of exactly `rows` rows over `attributes` names, each row holding one to three of
// them, and `lines` dependency lines of one or two names a side, now and then with none on
// the left: a side of no columns has every row agree, the bits past the last row included.
Model modelOfRows(std::mt19937& random, int rows, int attributes, int lines) {
  Model model;
  auto name = [&] { return "A" + std::to_string(random() % static_cast<uint32_t>(attributes)); };
  auto names = [&] {
    std::string list = name();
    for (int more = static_cast<int>(random() % 3); more > 0; --more) list += "," + name();
    return list;
  };
  for (int row = 0; row < rows; ++row) addComponentLine(names(), model.registry, model.components);
  for (int k = 0; k < lines; ++k) {
    std::string left = random() % 16 == 0 ? "," : name();
    if (random() % 3 == 0) left += "," + name();
    std::string right = random() % 4 == 0 ? name() + "," + name() : name();
    addDependencyLine(left + "->" + right, model.registry, model.dependencies);
  }
  return model;
}

// Row counts on either side of a word of 64 rows, where a path that works a word at a time
// may take the bits past the last row, or drop the last row, as a row of its own.
TEST(Chase, RowCountsAroundWordBoundaries) {
  static const struct {
    int rows;
    int rounds;
  } kCases[] = {{1, 40},   {7, 200},  {8, 200},  {9, 200},  {62, 200}, {63, 200},
                {64, 200}, {65, 200}, {127, 60}, {128, 60}, {129, 60}};
  std::mt19937 random(29);
  for (const auto& c : kCases) {
    for (int round = 0; round < c.rounds; ++round) {
      int attributes = 3 + round % 22;
      int lines = 1 + static_cast<int>(random() % static_cast<uint32_t>(3 * attributes));
      Model model = modelOfRows(random, c.rows, attributes, lines);
      ASSERT_EQ(model.rowCount(), c.rows);
      expectEnginesAgree(model, "rows " + std::to_string(c.rows) + " round " +
                                    std::to_string(round));
    }
  }
}

// Rows counted from 1: X's class of rows 2 to 5 forms, linked (and over two rows, so with its size
// kept), before K->B's merge wakes B->X, which makes row 2 meet row 1: the class joins row 1's 0
// whole, and the column turns into rings on the way.
TEST(Chase, LinkedClassJoinsTheDistinguishedClassLate) {
  Model model = buildModel({"K,X", "K,A", "A", "A,D", "D", "B"}, {"A->X", "K->B", "B->X", "D->X"});
  Tableau tableau = numberedTableau(model);
  runChase(tableau, model.dependencies);
  EXPECT_EQ(rows(tableau), Grid({{0, 0, 1, 2, 3},
                                 {0, 0, 0, 5, 3},
                                 {7, 0, 0, 9, 10},
                                 {11, 0, 0, 0, 13},
                                 {14, 0, 16, 0, 17},
                                 {18, 19, 20, 21, 0}}));
  expectEnginesAgree(model, "late join");
}

// Rows A and B hold K, which gives C1..C24; A shares C0 with P through L, B with Q through M;
// a last row names the other columns. The long sides, all the C columns but one, four times as
// many as the rows, wake once every C is shared: A and B meet under the one lacking C0 and
// merge J0, which gives C0; only then, their C0 classes relabelled, do they meet under the
// others, whose rows must be looked up again with their new classes.
TEST(Chase, RowsMeetUnderLongSidesOnceAClassIsRelabelled) {
  const int width = 25;
  auto columns = [&](int missing) {
    std::string names;
    for (int i = 0; i < width; ++i) {
      if (i != missing) names += (names.empty() ? "C" : ",C") + std::to_string(i);
    }
    return names;
  };
  std::vector<std::string> lines = {"K->" + columns(0), "L->C0", "M->C0"};
  for (int i = 0; i < width; ++i) {
    lines.push_back(columns(i) + "->J" + std::to_string(i));
    lines.push_back("J" + std::to_string(i) + "->C" + std::to_string(i));
  }
  Model model = buildModel({"K,L", "K,M", "L", "M"}, {});
  std::string named;
  for (int i = 0; i < width; ++i) named += ",C" + std::to_string(i) + ",J" + std::to_string(i);
  addComponentLine(named.substr(1), model.registry, model.components);
  for (const std::string& line : lines) addDependencyLine(line, model.registry, model.dependencies);
  expectEnginesAgree(model, "long sides");
}

// Left sides mostly of one column, whose rows meet by class without the index; a class of two
// rows or more there often joins the distinguished class only after a chain of other lines,
// and the column goes on merging after. The few sides of two columns are signed beside them.
TEST(Chase, ShortSidesMatchTheStepByStepOracle) {
  static const struct {
    int rows;
    int attributes;
    int rounds;
  } kCases[] = {{6, 5, 2000}, {12, 8, 800}, {40, 12, 100}, {100, 16, 10}};
  std::mt19937 random(13);
  for (const auto& c : kCases) {
    expectEnginesAgreeOn(c.rounds, c.rows, [&] {
      return modelOfShortSides(random, c.rows, c.attributes, 2 * c.attributes, 6);
    });
  }
}

// The explainer lists the first steps of the chase by passes, then hands the tableau to the
// engine: rows share symbols there already, and each shared symbol is a class from the start.
TEST(Chase, TakesOverATableauChasedPartWay) {
  static const struct {
    InputShape shape;
    int rounds;
  } kCases[] = {{{8, 5, 6}, 3000}, {{30, 8, 20}, 400}, {{100, 6, 30}, 40}};
  std::mt19937 random(19);
  for (const auto& c : kCases) {
    for (int round = 0; round < c.rounds; ++round) {
      Model model = randomModel(random, c.shape);
      Tableau fast = numberedTableau(model);
      size_t steps = random() % 6, listed = 0;
      recordPassChase(fast, model.dependencies, [&](const ChaseStep&) { return listed++ < steps; });
      Tableau slow = fast;
      runChase(fast, model.dependencies);
      runReferenceChase(slow, model.dependencies);
      std::string what = "rows " + std::to_string(c.shape.rows) + " round " + std::to_string(round);
      ASSERT_EQ(hasDistinguishedRow(fast), hasDistinguishedRow(slow)) << what;
      if (!hasDistinguishedRow(slow)) {
        ASSERT_EQ(fast.cells, slow.cells) << what;
      }
    }
  }
}

TEST(Chase, ChainsInAnyOrder) {
  std::mt19937 random(5);
  for (int length : {1, 2, 3, 10, 40}) {
    Model model = randomChain(random, length);
    EXPECT_TRUE(testLossless(model)) << length;
    expectEnginesAgree(model, "chain of " + std::to_string(length));
  }
}

// Rows holding 0 throughout a left side, many at once, over stripes of a chain: row r holds
// the Xi with i = r modulo the rows, and the rows holding X0 agree all along it, joining each
// right column's 0 together, or merging their own symbols where no row of theirs holds it. The
// extra lines, of one column or two, join classes of two rows or more to the 0s later. Over 64
// rows a column's rows take two words.
Model modelOfStripes(std::mt19937& random, int rows, int links) {
  Model model;
  auto name = [](int i) { return "X" + std::to_string(i); };
  for (int row = 0; row < rows; ++row) {
    std::string line = row != 0 && random() % 4 != 0 ? name(0) : "K";
    for (int i = row; i <= links; i += rows) line += "," + name(i);
    addComponentLine(line, model.registry, model.components);
  }
  std::vector<std::string> lines;
  for (int i = 0; i < links; ++i) lines.push_back(name(i) + "->" + name(i + 1));
  for (int k = links / 4; k > 0; --k) {
    std::string left = name(static_cast<int>(random() % (links + 1)));
    if (random() % 3 == 0) left += "," + name(static_cast<int>(random() % (links + 1)));
    lines.push_back(left + "->" + name(static_cast<int>(random() % (links + 1))));
  }
  std::shuffle(lines.begin(), lines.end(), random);
  for (const std::string& line : lines) addDependencyLine(line, model.registry, model.dependencies);
  return model;
}

TEST(Chase, RowsOfZerosJoinRightColumnsTogether) {
  static const struct {
    int rows;
    int links;
    int rounds;
  } kCases[] = {{3, 12, 400}, {8, 40, 200}, {16, 60, 60}, {70, 90, 3}, {130, 120, 1}};
  std::mt19937 random(23);
  for (const auto& c : kCases) {
    expectEnginesAgreeOn(c.rounds, c.rows, [&] { return modelOfStripes(random, c.rows, c.links); });
  }
}

// Small cases where a word of labels or a count of 0s kept in bits may go wrong.
TEST(Chase, SmallEdgeCasesMatchTheOracle) {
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
    expectEnginesAgree(buildModel(c.components, c.dependencies), c.name);
  }
}

// Row counts about words of 8 bytes and of 64 rows, sides of up to three columns.
TEST(Chase, ShortSidesAboutWordsOfRowsMatchTheOracle) {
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
      expectEnginesAgree(model,
                          "rows " + std::to_string(c.rows) + " round " + std::to_string(round));
    }
  }
}

// A row must end all 0 when its last column turns 0, and not one column before, whatever the
// number of columns about the powers of two. Row 0 holds A0 and K; it takes the 0s of A1 .. An-2 from
// row 1 through A0->Ai, and the 0 of the last column An-1 from row 2 through K->An-1.
TEST(Chase, RowsEndAllZeroAtTheirLastColumn) {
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
      EXPECT_EQ(testLossless(model), lastLink) << what;
      expectEnginesAgree(model, what);
    }
  }
}

// The generated inputs of the other tests, dependency lines of up to four names on the left.
TEST(Chase, LongerSidesMatchTheOracle) {
  std::mt19937 random(29);
  for (int round = 0; round < 2000; ++round) {
    InputShape shape{12, 6, 10, false};
    expectEnginesAgree(readModel(randomInput(random, shape)), "round " + std::to_string(round));
  }
}

// Small instances of the inputs built against the stages, each held against the oracle.
// A chain listed in no order over a tall tableau: the first row holds the chain but A0, every
// other row A0, and the second A1 as well; lossy without that A1, the other rows then merging
// their own symbols down the chain.
Model modelOfTallChain(std::mt19937& random, int links, bool lossy) {
  Model model;
  std::string rest = "A1";
  for (int i = 2; i <= links; ++i) rest += ",A" + std::to_string(i);
  addComponentLine(rest, model.registry, model.components);
  addComponentLine(lossy ? "A0" : "A0,A1", model.registry, model.components);
  for (int row = 2; row < links; ++row) addComponentLine("A0", model.registry, model.components);
  std::vector<std::string> lines;
  for (int i = 0; i < links; ++i) {
    lines.push_back("A" + std::to_string(i) + "->A" + std::to_string(i + 1));
  }
  std::shuffle(lines.begin(), lines.end(), random);
  for (const std::string& line : lines) addDependencyLine(line, model.registry, model.dependencies);
  return model;
}

// Long left sides, each missing from the rows in one column, and lines of one column that
// merge symbols other than 0 before the long sides can fire.
Model modelOfLongSides(std::mt19937& random, int rows, int width) {
  Model model;
  auto name = [](int i) { return "C" + std::to_string(i); };
  for (int row = 0; row < rows; ++row) {
    std::string line = "K" + std::to_string(row % 3);
    for (int i = 0; i < width; ++i) {
      if (random() % 4 != 0) line += "," + name(i);
      if (random() % 2 == 0) line += ",J" + std::to_string(i);
    }
    addComponentLine(line, model.registry, model.components);
  }
  for (int side = 0; side < width; ++side) {
    std::string left;
    for (int i = 0; i < width; ++i) {
      if (i != side) left += (left.empty() ? "" : ",") + name(i);
    }
    addDependencyLine(left + "->J" + std::to_string(side), model.registry, model.dependencies);
    addDependencyLine("K" + std::to_string(side % 3) + "->" + name(side), model.registry,
                      model.dependencies);
  }
  return model;
}

// Many rows over few keys, each line Ka->Xb or Xb->Ka repeated several times over.
Model modelOfRepeatedLines(std::mt19937& random, int rows, int columns) {
  Model model;
  for (int row = 0; row < rows; ++row) {
    std::string line = "K" + std::to_string(random() % 4);
    for (int i = 0; i < columns; ++i) {
      if (random() % 3 == 0) line += ",X" + std::to_string(i);
    }
    addComponentLine(line, model.registry, model.components);
  }
  for (int k = 0; k < 3 * columns; ++k) {
    std::string key = "K" + std::to_string(random() % 4), x = "X" + std::to_string(random() % columns);
    std::string line = random() % 2 == 0 ? key + "->" + x : x + "->" + key;
    for (int repeat = static_cast<int>(random() % 3); repeat >= 0; --repeat) {
      addDependencyLine(line, model.registry, model.dependencies);
    }
  }
  return model;
}

// Rows all holding H0..H(n-1); the first also Z0..Z(n-1), E and Y, the others a key Q shared by
// one other row. Long sides (every H but one, and every Z) give Y; Q gives Z0, which a chain
// carries on to Z(n-1); Y,E gives every Z. The lines come in any order, so the pairs' Z classes
// are relabelled while the long sides are awake, before and after their rows share them all.
Model modelOfAwakeLongSides(std::mt19937& random, int n, int pairs, bool lossy) {
  Model model;
  auto run = [n](char letter) {
    std::string names;
    for (int i = 0; i < n; ++i) names += (i ? "," : "") + std::string(1, letter) + std::to_string(i);
    return names;
  };
  addComponentLine(run('H') + "," + run('Z') + ",E,Y", model.registry, model.components);
  std::string last = run('H');
  for (int pair = 0; pair < pairs; ++pair) {
    std::string key = ",Q" + std::to_string(pair);
    addComponentLine(run('H') + key + (pair == 0 ? ",Y" : ""), model.registry, model.components);
    if (pair + 1 < pairs) addComponentLine(run('H') + key, model.registry, model.components);
    last += key;
  }
  addComponentLine(last + (lossy ? "" : ",E"), model.registry, model.components);
  std::vector<std::string> lines;
  for (int missing = 0; missing < n; ++missing) {
    std::string left;
    for (int i = 0; i < n; ++i) {
      if (i != missing) left += "H" + std::to_string(i) + ",";
    }
    lines.push_back(left + run('Z') + "->Y");
  }
  for (int i = 0; i + 1 < n; ++i) {
    lines.push_back("Z" + std::to_string(i) + "->Z" + std::to_string(i + 1));
  }
  for (int pair = 0; pair < pairs; ++pair) lines.push_back("Q" + std::to_string(pair) + "->Z0");
  lines.push_back("Y,E->" + run('Z'));
  std::shuffle(lines.begin(), lines.end(), random);
  for (const std::string& line : lines) addDependencyLine(line, model.registry, model.dependencies);
  return model;
}

// Pairs of rows, each pair made to share its own symbols in Z0..Z(n-1) by `Pp->Z0,...`; under
// the long side `H0,...,Z0,...->Y` every row then sits in classes of two, but only the rows of
// one pair agree. Rows of different pairs are told apart cell by cell wherever their sums meet.
Model modelOfPairsUnderALongSide(std::mt19937& random, int pairs) {
  Model model;
  const int n = 4 * pairs + 2;  // a side of 2n columns, at least 4 a row
  auto run = [n](char letter) {
    std::string names;
    for (int i = 0; i < n; ++i) names += (i ? "," : "") + std::string(1, letter) + std::to_string(i);
    return names;
  };
  for (int row = 0; row < 2 * pairs; ++row) {
    addComponentLine(run('H') + ",P" + std::to_string(row / 2) + (row == 0 ? ",Y" : ""),
                     model.registry, model.components);
  }
  addComponentLine(run('Z'), model.registry, model.components);
  std::vector<std::string> lines = {run('H') + "," + run('Z') + "->Y"};
  for (int pair = 0; pair < pairs; ++pair) lines.push_back("P" + std::to_string(pair) + "->" + run('Z'));
  std::shuffle(lines.begin(), lines.end(), random);
  for (const std::string& line : lines) addDependencyLine(line, model.registry, model.dependencies);
  return model;
}

TEST(Chase, ShapesBuiltAgainstTheStagesMatchTheOracle) {
  static const struct {
    const char* name;
    Model (*draw)(std::mt19937&, int);
    int size;
    int rounds;
  } kCases[] = {
      {"tall chain", [](std::mt19937& r, int n) { return modelOfTallChain(r, n, false); }, 70, 4},
      {"tall chain, lossy", [](std::mt19937& r, int n) { return modelOfTallChain(r, n, true); },
       70, 4},
      {"long sides", [](std::mt19937& r, int n) { return modelOfLongSides(r, n, 12); }, 20, 30},
      {"long sides over a word", [](std::mt19937& r, int n) { return modelOfLongSides(r, n, 9); },
       65, 10},
      {"repeated lines", [](std::mt19937& r, int n) { return modelOfRepeatedLines(r, n, 10); },
       64, 20},
      {"repeated lines over a word",
       [](std::mt19937& r, int n) { return modelOfRepeatedLines(r, n, 10); }, 130, 5},
      // Sides of four times as many columns as there are rows.
      {"awake long sides",
       [](std::mt19937& r, int n) { return modelOfAwakeLongSides(r, n, 1 + r() % 2, false); },
       14, 20},
      {"awake long sides, lossy",
       [](std::mt19937& r, int n) { return modelOfAwakeLongSides(r, n, 1 + r() % 2, true); }, 14,
       20},
      {"pairs apart under a long side",
       [](std::mt19937& r, int n) { return modelOfPairsUnderALongSide(r, n); }, 8, 10},
      {"awake long sides, short",
       [](std::mt19937& r, int) {
         return modelOfAwakeLongSides(r, 3 + static_cast<int>(r() % 10), 2, r() % 2);
       },
       0, 20},
  };
  std::mt19937 random(31);
  for (const auto& c : kCases) {
    for (int round = 0; round < c.rounds; ++round) {
      expectEnginesAgree(c.draw(random, c.size), std::string(c.name) + " round " +
                                                      std::to_string(round));
    }
  }
}

TEST(Chase, StopsAtTheFirstDistinguishedRow) {
  // Either dependency alone makes a row all distinguished; the other is then never needed.
  Model model = buildModel({"A,B", "B,C"}, {"B->C", "B->A"});
  for (bool verdictAlone : {false, true}) {
    Tableau tableau = numberedTableau(model);
    verdictAlone ? static_cast<void>(chaseToVerdict(tableau, model.dependencies))
                 : runChase(tableau, model.dependencies);
    auto result = rows(tableau);
    bool firstDone = result[0] == std::vector<int32_t>{0, 0, 0};
    bool secondDone = result[1] == std::vector<int32_t>{0, 0, 0};
    EXPECT_NE(firstDone, secondDone) << verdictAlone;
  }
}

}  // namespace
}  // namespace lossless

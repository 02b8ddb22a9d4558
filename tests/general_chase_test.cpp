/*
 * Tests runGeneralChase, which chases a tableau in place under functional, multivalued and join
 * dependencies and returns a trace of steps, passes and the reason it ended. Fixed cases pin
 * verdicts, exact final rows, the rule and source rows behind each added row, the merges of
 * functional steps, and where row and cell limits turn the end into kRowLimit. Random and
 * benchmark-shaped inputs are compared with chaseByOracle's slow fixpoint, and each lossy result
 * is checked to be a counterexample. Further properties cover two-way splits, a join dependency
 * over the components themselves, and splits on a given dependency.
 */
#include "recorded_chase/general_chase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "general_chase_oracle.h"
#include "general_model_builder.h"
#include "model_builder.h"
#include "random_input.h"

namespace lossless {
namespace {

using Grid = std::vector<std::vector<int32_t>>;

struct Chased {
  Tableau tableau;
  GeneralChaseTrace trace;
};

// The tableau member is built before the chase runs on it in place, so the returned tableau is the
// one the trace's row indices refer to.
Chased chase(const GeneralModel& model, const ChaseLimits& limits = {}) {
  Chased chased{initialTableau(model), {}};
  chased.trace = runGeneralChase(chased.tableau, model.dependencies, limits);
  return chased;
}

// Reaching the row limit leaves the verdict undecided, so it fails the calling test instead of
// reading as lossy.
bool lossless(const GeneralModel& model) {
  ChaseEnd end = chase(model).trace.end;
  EXPECT_NE(end, ChaseEnd::kRowLimit);
  return end == ChaseEnd::kDistinguishedRow;
}

TEST(GeneralChase, TextbookDecompositions) {
  static const struct {
    const char* name;
    std::initializer_list<std::string_view> components;
    std::initializer_list<std::string_view> dependencies;
    bool lossless;
  } kCases[] = {
      {"split on a multivalued dependency", {"A,B", "A,C"}, {"A->>B"}, true},
      {"split on its complement", {"A,B", "A,C"}, {"A->>C"}, true},
      {"the intersection does not multidetermine", {"A,B", "B,C"}, {"A->>B"}, false},
      {"no dependencies", {"A,B", "A,C"}, {}, false},
      {"an empty left side: a product", {"A", "B,C"}, {",->>A"}, true},
      {"three ways on one left side", {"A,B", "A,C", "A,D"}, {"A->>B", "A->>C"}, true},
      {"complement of several columns", {"A,B", "A,C,D"}, {"A->>C,D"}, true},
      {"chain of splits", {"A,B", "B,C", "C,D"}, {"B->>A", "C->>D"}, true},
      {"half a chain", {"A,B", "B,C", "C,D"}, {"B->>A"}, false},
      {"a join dependency's own components", {"A,B", "B,C", "A,C"}, {"*(A,B|B,C|A,C)"}, true},
      {"two of its three components", {"A,B", "B,C"}, {"*(A,B|B,C|A,C)"}, false},
      {"a finer join dependency", {"A,B,C", "C,D"}, {"*(A,B|B,C|C,D)"}, true},
      {"a coarser join dependency", {"A,B", "B,C", "C,D"}, {"*(A,B,C|C,D)"}, false},
      {"a functional dependency", {"A,B", "A,C"}, {"A->B"}, true},
      {"a functional dependency feeds a multivalued one",
       {"A,B", "B,C,D", "A,D"},
       {"A->B", "B->>C"},
       true},
      {"a multivalued dependency feeds a functional one",
       {"A,B", "A,C", "B,C,D"},
       {"A->>B", "C->D"},
       true},
      {"a functional dependency that adds nothing",
       {"A,B", "A,C", "B,C,D"},
       {"A->>B", "D->C"},
       false},
      {"a trivial multivalued dependency", {"A,B", "B,C"}, {"A->>A", "A,B->>C"}, false},
      {"no rows", {}, {"*()"}, false},
  };
  // Warnings must be empty, so that text the builder misreads cannot pass for a lossy case.
  for (const auto& c : kCases) {
    GeneralModel model = buildGeneralModel(c.components, c.dependencies);
    EXPECT_TRUE(model.warnings.empty()) << c.name;
    EXPECT_EQ(lossless(model), c.lossless) << c.name;
  }
}

TEST(GeneralChase, AddedRowsNameTheirRuleAndSourceRows) {
  static const struct {
    const char* name;
    std::initializer_list<std::string_view> components;
    std::initializer_list<std::string_view> dependencies;
    std::vector<std::vector<int64_t>> sources;  // of each added row, in order
    Grid final;
    ChaseEnd end;
  } kCases[] = {
      {"X->>Y: the row on X,Y then the row on the rest",
       {"A,B", "A,C"},
       {"A->>B"},
       {{0, 1}},
       {{0, 0, 1}, {0, 2, 0}, {0, 0, 0}},
       ChaseEnd::kDistinguishedRow},
      {"a join: a row per component",
       {"A,B", "B,C", "A,C"},
       {"*(A,B|B,C|A,C)"},
       {{0, 1, 2}},
       {{0, 0, 1}, {2, 0, 0}, {0, 3, 0}, {0, 0, 0}},
       ChaseEnd::kDistinguishedRow},
      {"every missing row, in the order of their sources",
       {"A,B", "B,C", "C,D"},
       {"B->>A"},
       {{0, 1}, {1, 0}},
       {{0, 0, 1, 2}, {3, 0, 0, 4}, {5, 6, 0, 0}, {0, 0, 0, 4}, {3, 0, 1, 2}},
       ChaseEnd::kFixpoint},
  };
  // In the first case rows {0,0,1} and {0,2,0} agree on A, so A->>B takes A,B from row 0 and C
  // from row 1, giving {0,0,0} as row 2 with sources {0,1}.
  for (const auto& c : kCases) {
    GeneralModel model = buildGeneralModel(c.components, c.dependencies);
    Chased chased = chase(model);
    EXPECT_EQ(rows(chased.tableau), c.final) << c.name;
    EXPECT_EQ(chased.trace.end, c.end) << c.name;
    // Each component gives one initial row.
    EXPECT_EQ(chased.trace.initialRowCount, static_cast<int64_t>(c.components.size())) << c.name;
    std::vector<std::vector<int64_t>> sources;
    for (const GeneralChaseStep& step : chased.trace.steps) {
      // Added rows are appended, so the k-th step's row is the initial row count plus k.
      EXPECT_EQ(step.addedRow, chased.trace.initialRowCount + static_cast<int64_t>(sources.size()))
          << c.name;
      // Multivalued and join steps only add rows; none of them merges symbols.
      EXPECT_TRUE(step.merges.empty()) << c.name;
      sources.push_back(step.sourceRows);
    }
    EXPECT_EQ(sources, c.sources) << c.name;
  }
}

TEST(GeneralChase, FunctionalStepsAsTheExplainerShowsThem) {
  // Initial rows are {0,0,1,2}, {0,3,0,4} and {5,6,0,0}. A->D finds rows 0 and 1 agree on A and
  // renames D's 4 into 2 in row 1; C->D then finds rows 1 and 2 agree on C and renames 2 into 0 in
  // rows 0 and 1. The larger symbol goes into the smaller, and a second pass finds nothing new.
  GeneralModel model = buildGeneralModel({"A,B", "A,C", "C,D"}, {"A->D", "C->D"});
  Chased chased = chase(model);
  EXPECT_EQ(chased.trace.end, ChaseEnd::kFixpoint);
  EXPECT_EQ(chased.trace.passes, 2);
  ASSERT_EQ(chased.trace.steps.size(), 2u);
  const GeneralChaseStep& first = chased.trace.steps[0];
  EXPECT_EQ(first.pass, 1);
  EXPECT_EQ(first.dependency, 0u);
  EXPECT_EQ(first.agreeingRows, (std::vector<std::vector<int64_t>>{{0, 1}}));
  ASSERT_EQ(first.merges.size(), 1u);
  EXPECT_EQ(first.merges[0].symbols, std::vector<int32_t>{4});
  EXPECT_EQ(first.merges[0].into, 2);
  EXPECT_EQ(first.merges[0].rows, std::vector<int64_t>{1});
  const GeneralChaseStep& second = chased.trace.steps[1];
  EXPECT_EQ(second.dependency, 1u);
  EXPECT_EQ(second.agreeingRows, (std::vector<std::vector<int64_t>>{{1, 2}}));
  ASSERT_EQ(second.merges.size(), 1u);
  EXPECT_EQ(second.merges[0].symbols, std::vector<int32_t>{2});
  EXPECT_EQ(second.merges[0].into, 0);
  EXPECT_EQ(second.merges[0].rows, (std::vector<int64_t>{0, 1}));
  EXPECT_EQ(rows(chased.tableau), (Grid{{0, 0, 1, 0}, {0, 3, 0, 0}, {5, 6, 0, 0}}));
}

TEST(GeneralChase, StopsAtARowDistinguishedFromTheStart) {
  // Component A,B,C covers every column, so row 1 is all distinguished before any pass runs.
  GeneralModel model = buildGeneralModel({"A,B", "A,B,C"}, {"A->>B"});
  Chased chased = chase(model);
  EXPECT_EQ(chased.trace.end, ChaseEnd::kDistinguishedRow);
  EXPECT_EQ(chased.trace.distinguishedRow, 1);
  EXPECT_EQ(chased.trace.passes, 0);
  EXPECT_TRUE(chased.trace.steps.empty());
}

TEST(GeneralChase, RefusesPastItsLimits) {
  // Four single-attribute components joined: 4^4 tuples, the all-distinguished one among them,
  // which is added alone, found without the join. Joined on A,B instead, 4^3 tuples, none all
  // distinguished, and a second pass that adds nothing.
  GeneralModel near = buildGeneralModel({"A", "B", "C", "D"}, {"*(D|C|B|A)"});
  GeneralModel far = buildGeneralModel({"A", "B", "C", "D"}, {"*(A,B|C|D)"});
  static const struct {
    const GeneralModel* model;
    ChaseLimits limits;
    ChaseEnd end;
    int64_t rowsAtTheEnd;
  } kCases[] = {
      {&near, {}, ChaseEnd::kDistinguishedRow, 5},
      {&near, {256, kMaxTableauCells}, ChaseEnd::kDistinguishedRow, 5},
      {&near, {5, kMaxTableauCells}, ChaseEnd::kDistinguishedRow, 5},
      {&near, {4, kMaxTableauCells}, ChaseEnd::kRowLimit, 4},
      {&near, {1000, 4 * 5}, ChaseEnd::kDistinguishedRow, 5},  // 5 rows of 4 cells
      {&near, {1000, 4 * 5 - 1}, ChaseEnd::kRowLimit, 4},
      {&far, {}, ChaseEnd::kFixpoint, 64},
      {&far, {64, kMaxTableauCells}, ChaseEnd::kFixpoint, 64},
      {&far, {63, kMaxTableauCells}, ChaseEnd::kRowLimit, -1},  // the join holds 64 tuples
      {&far, {1000, 4 * 63}, ChaseEnd::kRowLimit, -1},
  };
  for (const auto& c : kCases) {
    Chased chased = chase(*c.model, c.limits);
    // Names each case by model and limits, since several cases share a model.
    const std::string where = std::string(c.model == &near ? "near" : "far") + ", " +
                              std::to_string(c.limits.maxRows) + " rows, " +
                              std::to_string(c.limits.maxCells) + " cells";
    EXPECT_EQ(chased.trace.end, c.end) << where;
    // Each row holds 4 cells, so a cell limit of 19 allows at most 4 rows.
    EXPECT_LE(chased.tableau.rowCount, std::min(c.limits.maxRows, c.limits.maxCells / 4)) << where;
    // A negative count leaves the row count at refusal unchecked.
    if (c.rowsAtTheEnd >= 0) {
      EXPECT_EQ(chased.tableau.rowCount, c.rowsAtTheEnd) << where;
    }
  }
}

// The limit is on the rows held: a chase whose fixpoint holds exactly as many reaches it, one
// fewer refuses, and no chase holds more, under either limit.
TEST(GeneralChase, HoldsExactlyItsLimit) {
  static const struct {
    const char* name;
    std::initializer_list<std::string_view> components;
    std::initializer_list<std::string_view> dependencies;
    int64_t rowsAtTheFixpoint;
  } kCases[] = {
      {"two added rows", {"A,B", "B,C", "C,D"}, {"B->>A"}, 5},
      {"a star split once", {"K,A", "K,B", "K,C"}, {"K->>A"}, 9},
      {"a join dependency", {"A,B", "C,D"}, {"*(A|B,C,D)"}, 4},
      {"rows added by later passes", {"A,B", "B,C", "C,D", "D,E"}, {"C->>D", "B->>A"}, 9},
  };
  for (const auto& c : kCases) {
    GeneralModel model = buildGeneralModel(c.components, c.dependencies);
    const int64_t width = model.attributeCount();
    // Pins the fixpoint size first, so each limit below is measured from a known count.
    ASSERT_EQ(chase(model).tableau.rowCount, c.rowsAtTheFixpoint) << c.name;
    static const struct {
      int64_t rowsLess;  // than the fixpoint holds
      bool byCells;
    } kLimits[] = {{0, false}, {1, false}, {2, false}, {0, true}, {1, true}};
    for (const auto& limit : kLimits) {
      const int64_t rows = c.rowsAtTheFixpoint - limit.rowsLess;
      // The cell limit admits exactly `rows` rows and not one more: with width 4 and 5 rows it is
      // 23, enough for 20 cells but short of 24.
      ChaseLimits limits = limit.byCells ? ChaseLimits{kMaxChaseRows, rows * width + width - 1}
                                         : ChaseLimits{rows, kMaxTableauCells};
      SCOPED_TRACE(std::string(c.name) + ": " + std::to_string(rows) + " rows" +
                   (limit.byCells ? " by cells" : ""));
      Chased chased = chase(model, limits);
      // Only a limit equal to the fixpoint's row count lets the chase finish; any lower one, by
      // rows or by cells, ends it at the limit.
      EXPECT_EQ(chased.trace.end, limit.rowsLess == 0 ? ChaseEnd::kFixpoint : ChaseEnd::kRowLimit);
      EXPECT_LE(chased.tableau.rowCount, rows);
    }
  }
}

// Components K,Ai and lines K->>Ai: the whole chase mixes every point's rows, past any limit,
// yet the all-distinguished row is one point's row more each application. With B beside the
// star no row can be all distinguished, and the chase is refused at its limit.
TEST(GeneralChase, AnswersAStarWhoseWholeChaseOutgrowsTheLimit) {
  for (int points : {7, 12, 20}) {
    for (bool beside : {false, true}) {
      std::vector<std::string> components, dependencies;
      for (int i = 0; i < points; ++i) {
        components.push_back("K,A" + std::to_string(i));
        dependencies.push_back("K->>A" + std::to_string(i));
      }
      if (beside) components.push_back("B");
      const std::string where = std::to_string(points) + (beside ? " points and B" : " points");
      GeneralModel model = buildGeneralModel(components, dependencies);
      Chased chased = chase(model);
      // Without B the chase must stop at a distinguished row before its limit; with B it can only
      // be refused.
      ASSERT_EQ(chased.trace.end, beside ? ChaseEnd::kRowLimit : ChaseEnd::kDistinguishedRow)
          << where;
      if (beside) continue;
      // The trace's distinguished row must really be all distinguished in the final tableau.
      EXPECT_TRUE(isDistinguishedRow(chased.tableau, chased.trace.distinguishedRow)) << where;
      // Every added row is a tuple of its rule's join: its symbols are its source rows'.
      for (const GeneralChaseStep& step : chased.trace.steps) {
        const auto joined = joinedComponents(model.dependencies.dependencies[step.dependency],
                                             model.attributeCount());
        // One source row per joined component; each source row precedes the row built from it, and
        // the new row copies each component's columns from its source.
        ASSERT_EQ(step.sourceRows.size(), joined.size()) << where;
        for (size_t c = 0; c < joined.size(); ++c) {
          ASSERT_LT(step.sourceRows[c], step.addedRow) << where;
          for (int32_t column : joined[c]) {
            EXPECT_EQ(chased.tableau.at(step.addedRow, column),
                      chased.tableau.at(step.sourceRows[c], column))
                << where << ", row " << step.addedRow;
          }
        }
      }
    }
  }
}

TEST(GeneralChase, AFunctionalDependencyImpliesItsMultivaluedOneButNotTheReverse) {
  // Rows R1 and R2 agree on A alone; A->B holds where the chase makes them agree on B.
  static const std::initializer_list<std::string_view> kTwoRowsAgreeingOnA = {"A", "A", "B,C"};
  GeneralModel functional = buildGeneralModel(kTwoRowsAgreeingOnA, {"A->B"});
  GeneralModel multivalued = buildGeneralModel(kTwoRowsAgreeingOnA, {"A->>B"});
  Tableau underFunctional = chase(functional).tableau;
  // Rows 0 and 1 come from the two components on A alone, so only A->B forces their B symbols
  // equal.
  EXPECT_EQ(underFunctional.at(0, 1), underFunctional.at(1, 1));
  Tableau underMultivalued = chase(multivalued).tableau;
  // A->>B only adds rows whose symbols come from existing rows, so rows 0 and 1 keep different B
  // symbols.
  EXPECT_NE(underMultivalued.at(0, 1), underMultivalued.at(1, 1));
  // The second tableau, read as a relation, is the proof: A->>B holds in it, A->B does not.
  Relation relation = relationOf(underMultivalued);
  EXPECT_TRUE(satisfies(relation, multivalued.dependencies.dependencies[0], 3));
  EXPECT_FALSE(satisfies(relation, functional.dependencies.dependencies[0], 3));
  // The functional chase's result also satisfies A->>B, the direction of the implication that does
  // hold.
  EXPECT_TRUE(satisfies(relationOf(underFunctional), multivalued.dependencies.dependencies[0], 3));
  // And split on A, both decompositions are lossless.
  EXPECT_TRUE(lossless(buildGeneralModel({"A,B", "A,C"}, {"A->B"})));
  EXPECT_TRUE(lossless(buildGeneralModel({"A,B", "A,C"}, {"A->>B"})));
}

// The decomposition of a model, as a join dependency over its components.
GeneralDependency decompositionOf(const GeneralModel& model) {
  // Only the components are filled; with kind kJoin, satisfies and requiredRows read them alone.
  GeneralDependency join{DependencyKind::kJoin, {}, {}, {}};
  for (int64_t row = 0; row < model.components.rowCount(); ++row) {
    auto columns = model.components.row(row);
    join.components.emplace_back(columns.begin(), columns.end());
  }
  return join;
}

// The final tableau of a lossy decomposition, read as a relation, satisfies every dependency,
// yet the join of its projections onto the components holds the all-distinguished tuple.
void expectCounterexample(const Tableau& final, const GeneralModel& model,
                          const std::string& where) {
  // The final tableau is read as a set of rows, so duplicate rows count once.
  const Relation relation = relationOf(final);
  const int32_t width = model.attributeCount();
  for (const GeneralDependency& dependency : model.dependencies.dependencies) {
    EXPECT_TRUE(satisfies(relation, dependency, width)) << where;
  }
  const std::vector<int32_t> distinguished(static_cast<size_t>(width), 0);
  // requiredRows returns a set, so the count is 0 or 1; 1 means the join of the projections
  // rebuilds the all-distinguished tuple.
  EXPECT_EQ(requiredRows(relation, decompositionOf(model), width).count(distinguished), 1u)
      << where;
  EXPECT_EQ(relation.count(distinguished), 0u) << where;
}

TEST(GeneralChase, AgreesWithTheStepByStepOracle) {
  // A fixed seed keeps failures reproducible; `where` prints the input that failed.
  std::mt19937 inputs(20261214);
  InputGenerator generator(inputs, kGeneralShape);
  int outgrown = 0;
  for (int i = 0; i < 2000; ++i) {
    const GeneratedInput input = generator.next();
    const std::string where = inputText(input);
    GeneralModel model = buildGeneralModel(input.components, input.dependencies);
    // The oracle gives up past 40 rows; those inputs are counted and skipped rather than compared.
    OracleResult expected = chaseByOracle(initialTableau(model), model.dependencies, 40);
    if (expected.gaveUp) {
      ++outgrown;
      continue;
    }
    Chased chased = chase(model);
    // An input the oracle finishes within 40 rows must also finish within the chase's default
    // limits.
    ASSERT_NE(chased.trace.end, ChaseEnd::kRowLimit) << where;
    // The verdict comes from the end reason alone: kDistinguishedRow means lossless.
    ASSERT_EQ(chased.trace.end == ChaseEnd::kDistinguishedRow, expected.lossless) << where;
    if (expected.lossless) continue;
    // The fixpoint is the least relation the rules force, whatever the order they ran in.
    EXPECT_EQ(relationOf(chased.tableau), expected.relation) << where;
    expectCounterexample(chased.tableau, model, where);
  }
  // Bounds the skipped share, so the comparison still covers most inputs.
  EXPECT_LT(outgrown, 100) << "the generated inputs should stay small enough to compare";
}

// The benchmarks' shapes at sizes the oracle can follow: chains listed last link first, a star
// of multivalued dependencies with and without a component beside it, a join dependency
// repeating its components, and a star with wide rows.
TEST(GeneralChase, BenchmarkShapesAgreeWithTheStepByStepOracle) {
  static const struct {
    const char* name;
    std::vector<std::string> components;
    std::vector<std::string> dependencies;
  } kCases[] = {
      {"functional chain", {"A0,A1", "A1,A2", "A2,A3", "A3,A4", "A4,A5", "A5,A6"},
       {"A5->A6", "A4->A5", "A3->A4", "A2->A3", "A1->A2", "A0->A1"}},
      {"multivalued chain", {"A0,A1", "A1,A2", "A2,A3", "A3,A4"},
       {"A3->>A4", "A2->>A3", "A1->>A2", "A0->>A1"}},
      {"multivalued chain, first link first", {"A0,A1", "A1,A2", "A2,A3", "A3,A4"},
       {"A0->>A1", "A1->>A2", "A2->>A3", "A3->>A4"}},
      {"star", {"K,A0", "K,A1", "K,A2"}, {"K->>A0", "K->>A1", "K->>A2"}},
      {"star with B beside it", {"K,A0", "K,A1", "B"}, {"K->>A0", "K->>A1"}},
      {"join dependency repeating its components", {"A,B", "B,C"}, {"*(A,B|B,C|A,B|B,C|A,B)"}},
      {"star with wide rows", {"K,A0,W0,W1", "K,A1", "K,A2"}, {"K->>A0", "K->>A1", "K->>A2"}},
      {"functional and multivalued chains interleaved",
       {"A0,A1", "A1,A2", "A2,A3", "A3,A4", "A4,A5"},
       {"A4->A5", "A3->>A4", "A2->A3", "A1->>A2", "A0->A1"}},
  };
  for (const auto& c : kCases) {
    GeneralModel model = buildGeneralModel(c.components, c.dependencies);
    // These fixed shapes are small enough that the oracle must finish within 400 rows.
    OracleResult expected = chaseByOracle(initialTableau(model), model.dependencies, 400);
    ASSERT_FALSE(expected.gaveUp) << c.name;
    Chased chased = chase(model);
    ASSERT_NE(chased.trace.end, ChaseEnd::kRowLimit) << c.name;
    ASSERT_EQ(chased.trace.end == ChaseEnd::kDistinguishedRow, expected.lossless) << c.name;
    if (expected.lossless) continue;
    EXPECT_EQ(relationOf(chased.tableau), expected.relation) << c.name;
    expectCounterexample(chased.tableau, model, c.name);
  }
}

// The names of a model's attributes in the columns where `inSide` holds, comma-separated.
template <class InSide>
std::string namesWhere(const GeneralModel& model, InSide inSide) {
  // Names follow column order, so the same columns always give the same text.
  std::string names;
  for (int32_t column = 0; column < model.attributeCount(); ++column) {
    if (!inSide(column)) continue;
    if (!names.empty()) names += ",";
    names += model.registry.name(column);
  }
  return names;
}

TEST(GeneralChase, TwoComponentsAreLosslessExactlyWhenTheirIntersectionMultidetermines) {
  std::mt19937 inputs(4);
  InputGenerator generator(inputs, kGeneralShape);
  std::mt19937 random(5);
  for (int i = 0; i < 500; ++i) {
    const GeneratedInput input = generator.next();
    // The input's own model supplies the attribute names and, later, its own verdict.
    const GeneralModel given = buildGeneralModel(input.components, input.dependencies);
    // Each attribute in R1 only, R2 only, or both.
    std::vector<int> side(static_cast<size_t>(given.attributeCount()));
    // 0 puts an attribute in both components, 1 in R1 only, 2 in R2 only.
    for (int& s : side) s = static_cast<int>(random() % 3);
    // in(which) builds a column predicate for one side, capturing `which` by value so each
    // predicate keeps its own side.
    auto in = [&](int which) { return [&, which](int32_t c) { return side[c] == which; }; };
    const std::string only1 = namesWhere(given, in(1)), only2 = namesWhere(given, in(2));
    const std::string both = namesWhere(given, in(0));
    // Each component needs an attribute of its own, or one component would hold the other.
    if (only1.empty() || only2.empty()) continue;
    const std::vector<std::string> halves = {both + "," + only1, both + "," + only2};
    // The MVD's left side is the intersection followed by a comma; with an empty intersection it
    // reads like the ",->>A" of the textbook product case.
    const std::string mvd = both + ",->>" + only1;
    const std::string where = inputText(input) + "split " + halves[0] + " | " + halves[1];
    // The split keeps the input's dependencies but replaces its components with the two halves.
    GeneralModel split = buildGeneralModel(halves, input.dependencies);
    Chased chased = chase(split);
    // A lossy split's final tableau must be a counterexample, and the intersection's MVD must fail
    // in it.
    if (chased.trace.end != ChaseEnd::kDistinguishedRow) {
      // The relation that shows the loss satisfies every given dependency, and not the MVD.
      expectCounterexample(chased.tableau, split, where);
      // A model holding only the MVD, over the same halves, supplies the parsed dependency for
      // satisfies.
      GeneralModel withMvd = buildGeneralModel(halves, std::vector<std::string>{mvd});
      EXPECT_FALSE(satisfies(relationOf(chased.tableau), withMvd.dependencies.dependencies[0],
                             split.attributeCount()))
          << where;
      continue;
    }
    // The MVD follows from the dependencies: adding it decides no decomposition otherwise.
    std::vector<std::string> more = input.dependencies;
    more.push_back(mvd);
    EXPECT_EQ(lossless(buildGeneralModel(input.components, more)), lossless(given)) << where;
  }
}

TEST(GeneralChase, AJoinDependencysOwnComponentsAreLossless) {
  std::mt19937 inputs(6);
  InputGenerator generator(inputs, kGeneralShape);
  for (int i = 0; i < 500; ++i) {
    GeneratedInput input = generator.next();
    std::string join = "*(";
    for (const std::string& component : input.components) join += component + "|";
    // Turns the trailing separator into the closing parenthesis: "A,B" and "B,C" give
    // "*(A,B|B,C)".
    join.back() = ')';
    // Inserting at i modulo one more than the list's length moves the join dependency through
    // every position, the end included, across rounds.
    input.dependencies.insert(
        input.dependencies.begin() + static_cast<ptrdiff_t>(i % (input.dependencies.size() + 1)),
        join);
    EXPECT_TRUE(lossless(buildGeneralModel(input.components, input.dependencies)))
        << inputText(input);
  }
}

TEST(GeneralChase, SplitsOnAnyGivenDependencyAreLossless) {
  std::mt19937 inputs(8);
  InputGenerator generator(inputs, kGeneralShape);
  for (int i = 0; i < 500; ++i) {
    const GeneratedInput input = generator.next();
    const GeneralModel given = buildGeneralModel(input.components, input.dependencies);
    for (const GeneralDependency& dependency : given.dependencies.dependencies) {
      // A join dependency has no left and right side to split on.
      if (dependency.kind == DependencyKind::kJoin) continue;
      auto inLeft = [&](int32_t c) {
        return std::count(dependency.left.begin(), dependency.left.end(), c) > 0;
      };
      auto inRight = [&](int32_t c) {
        return std::count(dependency.right.begin(), dependency.right.end(), c) > 0;
      };
      // For X->Y or X->>Y the halves are X with Y, and X with every column outside Y, so they meet
      // exactly on X.
      const std::vector<std::string> halves = {
          namesWhere(given, [&](int32_t c) { return inLeft(c) || inRight(c); }),
          namesWhere(given, [&](int32_t c) { return inLeft(c) || !inRight(c); })};
      // Each split is checked against all of the input's dependencies, not only the one it splits
      // on.
      EXPECT_TRUE(lossless(buildGeneralModel(halves, input.dependencies)))
          << inputText(input) << "split " << halves[0] << " | " << halves[1];
    }
  }
}

}  // namespace
}  // namespace lossless

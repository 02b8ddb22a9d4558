/*
 * Checks the generated inputs against the tool and the slower chases. Each case is turned into
 * text and run through runOnText for its verdict and warnings, then rebuilt as a Model through
 * modelOf. That model is chased again by the pass-by-pass chase and, where cheap enough, the
 * step-by-step one. Further tests pin the chain's pass count, byte-for-byte repeatability per
 * seed, and the sizes each family is asked for.
 */
#include "input_families.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "chase/chase.h"
#include "recorded_chase/pass_chase.h"
#include "chase/reference_chase.h"
#include "shaped_inputs.h"
#include "text/text_run.h"

namespace lossless {
namespace {

// Only the lines built to draw warnings may draw them.
Model modelOf(const GeneratedInput& input) {
  Model model;
  for (const std::string& line : input.componentLines) {
    addComponentLine(line, model.registry, model.components);
  }
  int64_t warned = 0;
  for (const std::string& line : input.dependencyLines) {
    // A line counts once, however many warnings it returns: a non-empty result marks it. So
    // unknown11 at size 30 counts 30, matching its warnedLines.
    warned += !addDependencyLine(line, model.registry, model.dependencies).empty();
  }
  EXPECT_EQ(warned, input.warnedLines);
  return model;
}

// The lines of a run that drew warnings, each "LINE: warning: ...".
int64_t warnedLines(const TextRunResult& run) {
  // Keyed by the text before the first colon, the line. The set lets several warnings from one
  // line count once.
  std::set<std::string> lines;
  for (const std::string& warning : run.warnings)
    lines.insert(warning.substr(0, warning.find(':')));
  return static_cast<int64_t>(lines.size());
}

bool losslessByReference(const Model& model) { return testLosslessWith(model, runReferenceChase); }

constexpr Variant kVariants[] = {Variant::kEarly, Variant::kLate, Variant::kLossy};

std::string caseName(std::string_view family, Variant variant, int64_t size) {
  // Indexed by the enum's value, so it must follow Variant's declaration order: early, late,
  // lossy.
  static const char* const kNames[] = {"early", "late", "lossy"};
  return std::string(family) + " " + kNames[static_cast<int>(variant)] + " " + std::to_string(size);
}

// Every variant gives its promised verdict through the tool, the pass-by-pass chase and,
// where it is cheap enough, the step-by-step chase; no line draws a warning.
TEST(InputFamilies, VerdictsAsBuilt) {
  static const struct {
    std::string_view family;
    int64_t size;
    // True only where the step-by-step chase finishes in reasonable time at that size.
    bool reference;
  } kCases[] = {
      {"components", 64, true},    {"components", 300, false},  {"attributes", 32, true},
      {"attributes", 1001, false}, {"dependencies", 998, true}, {"dependencies", 5000, false},
      {"chain", 4, true},          {"chain", 9, true},          {"chain", 101, true},
      {"chain", 1000, false},
  };
  for (const auto& c : kCases) {
    for (Variant variant : kVariants) {
      std::string name = caseName(c.family, variant, c.size);
      // A fixed seed, so a failing case rebuilds the same bytes.
      GeneratedInput input = generateInput(c.family, variant, c.size, 7);
      TextRunResult run = runOnText(inputText(input));
      // The streamed message is evaluated only on failure, so front() is reached only when
      // warnings is non-empty.
      EXPECT_TRUE(run.warnings.empty()) << name << ": " << run.warnings.front();
      EXPECT_EQ(run.lossless, input.lossless) << name;
      Model model = modelOf(input);
      // The registry must see exactly the names the generator counted, no more and no fewer.
      EXPECT_EQ(model.attributeCount(), input.attributeCount) << name;
      EXPECT_EQ(testLosslessByPasses(model), input.lossless) << name;
      if (c.reference) {
        EXPECT_EQ(losslessByReference(model), input.lossless) << name;
      }
    }
  }
}

// Listed last link first, the chain needs a pass per link: the row holding the chain's end
// is finished by the link before it, so n links take n - 1 passes and n - 2 are not enough.
TEST(InputFamilies, ChainNeedsOnePassPerLink) {
  // With four rows and links listed last first, 4 links take 3 passes, 9 take 8 and 40 take 39.
  for (int64_t links : {4, 9, 40}) {
    Model model = modelOf(generateInput("chain", Variant::kLate, links, 1));
    Tableau tableau = numberedTableau(model);
    RecordedChase chase =
        recordPassChase(tableau, model.dependencies, [](const ChaseStep&) { return true; });
    // Late is lossless, so some row must end up finished.
    EXPECT_GE(chase.distinguishedRow, 0) << links;
    EXPECT_EQ(chase.passes, links - 1) << links;
  }
}

TEST(InputFamilies, SameSeedSameBytesOtherSeedOtherBytes) {
  for (std::string_view family : {"components", "dependencies"}) {
    // Only these two families draw from the seed. Components becomes 114 rows; dependencies
    // becomes 1048 lines, of which 997 are spine lines and 51 are bulk.
    auto size = *minimumSize(family) + 50;
    std::string first = inputText(generateInput(family, Variant::kLate, size, 3));
    EXPECT_EQ(inputText(generateInput(family, Variant::kLate, size, 3)), first) << family;
    // Seed 4 draws other rows or other bulk lines, so the text must differ.
    EXPECT_NE(inputText(generateInput(family, Variant::kLate, size, 4)), first) << family;
  }
}

Tableau chasedBy(const Model& model, ChaseEngine chase) {
  // Each engine chases its own fresh tableau built from the same model, so the results can be
  // compared.
  Tableau tableau = numberedTableau(model);
  chase(tableau, model.dependencies);
  return tableau;
}

void chaseStepByStep(Tableau& tableau, const DependencyList& dependencies) {
  // Wraps runReferenceChase in the ChaseEngine shape that chasedBy takes.
  runReferenceChase(tableau, dependencies);
}

// Every shape, small: the engine reaches the verdict it was built for and, when lossy, the
// very fixpoint of the step-by-step chase (or, where that is too slow, of the chase done pass
// by pass, itself checked against it application by application in chase_test).
TEST(InputFamilies, ShapesReachTheFixpointOfTheSlowChases) {
  static const struct {
    std::string_view shape;
    Variant variant;
    int64_t size, extent;
    // True where the step-by-step chase is cheap enough. Otherwise the pass-by-pass chase stands
    // in, as the test's comment says.
    bool stepByStep;
  } kCases[] = {
      {"cclong", Variant::kLossy, 2, 0, true},       {"cclong", Variant::kLossy, 9, 0, true},
      {"wllong", Variant::kLossy, 1, 0, false},      {"wllong", Variant::kLossy, 3, 0, false},
      {"deps", Variant::kEarly, 3, 1000, true},      {"deps", Variant::kLate, 3, 1000, true},
      {"deps", Variant::kLossy, 3, 1000, true},      {"deps", Variant::kLate, 66, 1200, false},
      {"deps", Variant::kLossy, 66, 1200, false},    {"cchot", Variant::kLossy, 6, 30, true},
      {"cchot", Variant::kLossy, 90, 60, false},     {"wlhot", Variant::kLossy, 4, 0, false},
      {"pairs", Variant::kLossy, 8, 3, true},        {"pairs", Variant::kLossy, 13, 4, true},
      {"pairs", Variant::kLossy, 64, 12, false},     {"random", Variant::kLossy, 62, 30, true},
      {"random", Variant::kLossy, 400, 60, false},   {"resplit", Variant::kLossy, 3, 1, true},
      {"resplit", Variant::kLossy, 4, 3, true},      {"resplit", Variant::kLossy, 40, 2, false},
      {"resplitpast", Variant::kLossy, 3, 2, true},  {"resplitpast", Variant::kLossy, 40, 2, false},
      {"awake", Variant::kLate, 3, 2, true},         {"awake", Variant::kLossy, 3, 2, true},
      {"awake", Variant::kLate, 6, 4, true},         {"awake", Variant::kLate, 30, 30, false},
      {"awake", Variant::kLossy, 30, 30, false},     {"collide8", Variant::kLate, 2, 0, true},
      {"collide8", Variant::kLossy, 50, 3, true},    {"collide8", Variant::kLate, 300, 20, false},
      {"collide16", Variant::kLossy, 2, 1, true},    {"collide16", Variant::kLate, 50, 3, true},
      {"collide16", Variant::kLossy, 300, 0, false}, {"shuffled", Variant::kLate, 3, 0, true},
      {"shuffled", Variant::kLossy, 3, 0, true},     {"shuffled", Variant::kLate, 9, 5, true},
      {"shuffled", Variant::kLossy, 9, 5, true},     {"shuffled", Variant::kLate, 130, 40, false},
      {"shuffled", Variant::kLossy, 130, 40, false}, {"tallbits", Variant::kLate, 129, 0, true},
      {"tallbits", Variant::kLossy, 129, 0, true},   {"tallbits", Variant::kLate, 300, 0, false},
      {"tallbits", Variant::kLossy, 300, 0, false},  {"oneline", Variant::kLate, 1, 0, true},
      {"oneline", Variant::kLate, 500, 0, true},     {"wideright", Variant::kLate, 1, 5, true},
      {"wideright", Variant::kLossy, 3, 50, true},   {"wideshuffled", Variant::kLate, 3, 40, true},
      {"wideshuffled", Variant::kLossy, 2, 9, true}, {"repeated", Variant::kLate, 1, 0, true},
      {"repeated", Variant::kLossy, 1000, 0, true},  {"repeated", Variant::kLate, 1000, 0, true},
      {"bigwarn", Variant::kLate, 1, 0, true},       {"bigwarn", Variant::kLossy, 100000, 0, true},
      {"unknown11", Variant::kLate, 1, 0, true},     {"unknown11", Variant::kLossy, 30, 0, true},
  };
  for (const auto& c : kCases) {
    std::string name = std::string(c.shape) + " " + std::to_string(c.size) + "x" +
                       std::to_string(c.extent) + " " + std::to_string(static_cast<int>(c.variant));
    // Extent 0 lets the shape use its default second dimension.
    GeneratedInput input = generateInput(c.shape, c.variant, c.size, 5, c.extent);
    TextRunResult run = runOnText(inputText(input));
    EXPECT_EQ(warnedLines(run), input.warnedLines) << name;
    EXPECT_EQ(run.lossless, input.lossless) << name;
    // Also tags the expectations inside modelOf, which cannot see the name.
    SCOPED_TRACE(name);
    Model model = modelOf(input);
    EXPECT_EQ(model.attributeCount(), input.attributeCount);
    Tableau fast = chasedBy(model, runChase);
    Tableau slow = chasedBy(model, c.stepByStep ? chaseStepByStep : runPassChase);
    EXPECT_EQ(hasDistinguishedRow(slow), input.lossless) << name;
    if (!input.lossless) {
      // Cells are compared only for lossy inputs, which merge all the way to their fixpoint; a
      // lossless run can finish a row at different points.
      EXPECT_EQ(fast.cells, slow.cells) << name;
      // The tool's run for its verdict alone: every 0 of the fixpoint, and no other.
      Tableau verdict;
      // Only the pattern of 0s is compared with the fixpoint, not the other symbols.
      EXPECT_FALSE(decideLossless(model, &verdict)) << name;
      for (size_t cell = 0; cell < slow.cells.size(); ++cell) {
        // ASSERT ends the whole test at the first mismatched cell, skipping later cases, rather
        // than reporting every cell.
        ASSERT_EQ(verdict.cells[cell] == 0, slow.cells[cell] == 0) << name << ", cell " << cell;
      }
    }
  }
}

TEST(InputFamilies, SizesAsAsked) {
  EXPECT_EQ(generateInput("components", Variant::kLossy, 500, 1).componentLines.size(), 500u);
  EXPECT_EQ(generateInput("attributes", Variant::kEarly, 500, 1).attributeCount, 500);
  // The attributes family always has 16 rows; size sets only its attribute count.
  EXPECT_EQ(generateInput("attributes", Variant::kLate, 500, 1).componentLines.size(), 16u);
  // Early's extra first line is subtracted from the bulk, so the total still equals the size
  // asked.
  EXPECT_EQ(generateInput("dependencies", Variant::kEarly, 5000, 1).dependencyLines.size(), 5000u);
  // Lossy writes only the m links; the extra X0->Xm line is early's alone.
  EXPECT_EQ(generateInput("chain", Variant::kLossy, 500, 1).dependencyLines.size(), 500u);
}

}  // namespace
}  // namespace lossless

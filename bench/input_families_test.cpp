#include "input_families.h"

#include <gtest/gtest.h>

#include <string>

#include "chase/pass_chase.h"
#include "chase/reference_chase.h"
#include "driver/text_run.h"

namespace lossless {
namespace {

Model modelOf(const GeneratedInput& input) {
  Model model;
  for (const std::string& line : input.componentLines) {
    addComponentLine(line, model.registry, model.components);
  }
  for (const std::string& line : input.dependencyLines) {
    EXPECT_TRUE(addDependencyLine(line, model.registry, model.dependencies).empty()) << line;
  }
  return model;
}

bool losslessByReference(const Model& model, int64_t maxPasses = INT64_MAX) {
  Tableau tableau = layOutTableau(model.components, model.attributeCount());
  numberSymbols(tableau);
  runReferenceChase(tableau, model.dependencies, maxPasses);
  return hasDistinguishedRow(tableau);
}

constexpr Variant kVariants[] = {Variant::kEarly, Variant::kLate, Variant::kLossy};

std::string caseName(std::string_view family, Variant variant, int64_t size) {
  static const char* const kNames[] = {"early", "late", "lossy"};
  return std::string(family) + " " + kNames[static_cast<int>(variant)] + " " + std::to_string(size);
}

// Every variant gives its promised verdict through the tool, the pass-by-pass chase and,
// where it is cheap enough, the step-by-step chase; no line draws a warning.
TEST(InputFamilies, VerdictsAsBuilt) {
  static const struct {
    std::string_view family;
    int64_t size;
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
      GeneratedInput input = generateInput(c.family, variant, c.size, 7);
      TextRunResult run = runOnText(inputText(input));
      EXPECT_TRUE(run.warnings.empty()) << name << ": " << run.warnings.front();
      EXPECT_EQ(run.lossless, input.lossless) << name;
      Model model = modelOf(input);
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
  for (int64_t links : {4, 9, 40}) {
    Model model = modelOf(generateInput("chain", Variant::kLate, links, 1));
    EXPECT_TRUE(losslessByReference(model, links - 1)) << links;
    EXPECT_FALSE(losslessByReference(model, links - 2)) << links;
  }
}

TEST(InputFamilies, SameSeedSameBytesOtherSeedOtherBytes) {
  for (std::string_view family : {"components", "dependencies"}) {
    auto size = *minimumSize(family) + 50;
    std::string first = inputText(generateInput(family, Variant::kLate, size, 3));
    EXPECT_EQ(inputText(generateInput(family, Variant::kLate, size, 3)), first) << family;
    EXPECT_NE(inputText(generateInput(family, Variant::kLate, size, 4)), first) << family;
  }
}

TEST(InputFamilies, SizesAsAsked) {
  EXPECT_EQ(generateInput("components", Variant::kLossy, 500, 1).componentLines.size(), 500u);
  EXPECT_EQ(generateInput("attributes", Variant::kEarly, 500, 1).attributeCount, 500);
  EXPECT_EQ(generateInput("attributes", Variant::kLate, 500, 1).componentLines.size(), 16u);
  EXPECT_EQ(generateInput("dependencies", Variant::kEarly, 5000, 1).dependencyLines.size(), 5000u);
  EXPECT_EQ(generateInput("chain", Variant::kLossy, 500, 1).dependencyLines.size(), 500u);
}

}  // namespace
}  // namespace lossless

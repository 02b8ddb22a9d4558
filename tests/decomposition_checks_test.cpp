/*
 * Tests `checkDecomposition` on small models. Some models are read through the general-dependency
 * reader, which accepts multivalued (->>) and join (*) dependencies, and others through the
 * functional builder. The first test reads the fourth-normal-form violation found for component
 * A,B,C,D. The second shows that a general model and a functional model with the same functional
 * dependencies get the same keys, lost count and repair. The last shows that the section flags
 * leave unasked results empty.
 */
#include "checks/decomposition_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "chase/chase.h"
#include "checks_oracle.h"
#include "model_builder.h"

namespace lossless {
namespace {

// A model read with multivalued and join dependencies, as the explainer reads it with them.
Model generalModel(std::initializer_list<std::string_view> components,
                   std::initializer_list<std::string_view> dependencies) {
  // Components are added before dependencies so the registry numbers attributes by their order in
  // the components. An empty string from `addGeneralDependencyLine` is the expected sign that the
  // line was accepted.
  Model model;
  for (std::string_view line : components) {
    addComponentLine(line, model.registry, model.components);
  }
  for (std::string_view line : dependencies) {
    EXPECT_TRUE(addGeneralDependencyLine(line, model.registry, model.generalDependencies).empty());
  }
  return model;
}

std::string written(const Model& model,
                    const std::optional<std::pair<ColumnSet, ColumnSet>>& dependency) {
  // No violation reads as "", which is how table rows say none is expected.
  if (!dependency) return "";
  return namesOf(model, dependency->first) + "->>" + namesOf(model, dependency->second);
}

TEST(DecompositionChecks, FourthNormalFormOfTheGivenMultivaluedDependencies) {
  static const struct {
    const char* name;
    std::initializer_list<std::string_view> dependencies;
    const char* violation;  // of the component A,B,C,D
  } kCases[] = {
      {"a course's teachers and books", {"A->>B"}, "A->>B"},
      {"projected onto the component", {"A->>B,E"}, "A->>B"},
      {"the left side a key", {"A->>B", "A->B,C,D"}, ""},
      {"a key only through the multivalued dependency: B follows from A by coalescence",
       {"A->>B", "E->B", "A->C,D"},
       ""},
      {"all of the rest of the component", {"A->>B,C,D"}, ""},
      {"a left side outside the component", {"E->>B"}, ""},
      {"the first in input order", {"C->>D", "A->>B"}, "C->>D"},
      {"a join dependency is not tried", {"*(A,B|A,C,D,E)"}, ""},
  };
  for (const auto& c : kCases) {
    Model model = generalModel({"A,B,C,D", "A,E"}, c.dependencies);
    DecompositionChecks checks = checkDecomposition(model, true, {});
    // The component list is always A,B,C,D and A,E, so there are two normal-form results and index
    // 0 is A,B,C,D. E lies outside it, which is what the projection and outside-left-side rows
    // rely on.
    ASSERT_EQ(checks.normalForms.size(), 2u) << c.name;
    EXPECT_EQ(written(model, checks.normalForms[0].fourthViolation), c.violation) << c.name;
    // A model read through `generalModel` reports `functionalOnly` set here, while the next test
    // shows a `buildModel` model does not.
    EXPECT_TRUE(checks.functionalOnly) << c.name;
  }
}

// The extra A->>C changes neither the key AC nor the lost count nor the repair, and the closure of
// A stays AB, so the multivalued dependency adds nothing to the closure.
TEST(DecompositionChecks, GeneralDependenciesUseTheirFunctionalOnes) {
  Model general = generalModel({"A,B", "B,C"}, {"A->>C", "A->B"});
  Model functional = buildModel({"A,B", "B,C"}, {"A->B"});
  DecompositionChecks fromGeneral = checkDecomposition(general, false, {});
  DecompositionChecks fromFunctional = checkDecomposition(functional, false, {});
  EXPECT_TRUE(fromGeneral.functionalOnly);
  EXPECT_FALSE(fromFunctional.functionalOnly);
  EXPECT_EQ(fromGeneral.keys->keys, fromFunctional.keys->keys);
  EXPECT_EQ(namesOf(general, fromGeneral.keys->keys.front()), "AC");
  EXPECT_EQ(fromGeneral.preservation->lostCount, fromFunctional.preservation->lostCount);
  EXPECT_EQ(fromGeneral.normalForms[1].form, NormalForm::kBcnf);
  EXPECT_EQ(namesOf(general, attributeClosure(general, {0})), "AB");
  ASSERT_TRUE(fromGeneral.repair);
  ASSERT_TRUE(fromFunctional.repair);
  EXPECT_EQ(namesOf(general, fromGeneral.repair->added), "AC");
  EXPECT_EQ(namesOf(general, fromFunctional.repair->added), "AC");
}

TEST(DecompositionChecks, OnlyTheSectionsAsked) {
  Model model = buildModel({"A,B", "B,C"}, {"A->B"});
  ASSERT_FALSE(decideLossless(model, nullptr));
  // With every section flag off, no section result is filled.
  DecompositionChecks none = checkDecomposition(model, false, {false, false, false, false});
  EXPECT_FALSE(none.preservation);
  EXPECT_FALSE(none.keys);
  EXPECT_TRUE(none.normalForms.empty());
  EXPECT_FALSE(none.repair);
  // The fourth flag alone gives a repair without keys. The same model passed with true as the
  // second argument is expected to give no repair.
  DecompositionChecks repairOnly = checkDecomposition(model, false, {false, false, false, true});
  EXPECT_FALSE(repairOnly.keys);
  ASSERT_TRUE(repairOnly.repair);
  EXPECT_EQ(namesOf(model, repairOnly.repair->added), "AC");
  EXPECT_FALSE(checkDecomposition(model, true, {}).repair);
}

}  // namespace
}  // namespace lossless

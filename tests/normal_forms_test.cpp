/*
 * Tests that findNormalForms labels each component BCNF, 3NF, neither or not checked, and reports
 * the dependencies that break each form. Textbook cases give fixed expectations. Small generated
 * models are compared with a brute-force search over every subset of each component, using the
 * oracle's closure and key search. A last test covers a component one column too wide and a zero
 * budget.
 */
#include "checks/normal_forms.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "checks_oracle.h"
#include "model_builder.h"

namespace lossless {
namespace {

// Builds the component index and the closure from the model, then runs the check under the given
// budget. The result has one entry per component row, in row order.
std::vector<ComponentNormalForm> formsOf(const Model& model, int64_t budget = kNormalFormsBudget) {
  ComponentIndex components(model.components, model.attributeCount());
  AttributeClosure closure(model.dependencies, model.attributeCount());
  return findNormalForms(components, closure, budget);
}

// An absent dependency writes as the empty string, so it compares equal to an expected "" meaning
// no violation.
std::string written(const Model& model, const std::optional<FunctionalDependency>& dependency) {
  if (!dependency) return "";
  return namesOf(model, dependency->left, ",") + "->" +
         std::string(model.registry.name(dependency->right));
}

// Each case's component is read beside a second one holding A..D and J..L, so every named column
// exists. For example, B, outside "A,C,D", lets A->B and B->C imply A->C within it.
TEST(NormalForms, TextbookComponents) {
  static const struct {
    const char* name;
    std::string_view component;
    std::initializer_list<std::string_view> dependencies;
    NormalForm form;
    const char* bcnfViolation;
    const char* thirdViolation;
  } kCases[] = {
      {"a key and nothing else", "A,B", {"A->B"}, NormalForm::kBcnf, "", ""},
      {"no dependencies", "A,B,C", {}, NormalForm::kBcnf, "", ""},
      {"street, city and zip code: 3NF, not BCNF",
       "J,K,L",
       {"J,K->L", "L->K"},
       NormalForm::kThird,
       "L->K",
       ""},
      {"a transitive dependency", "A,B,C", {"A->B", "B->C"}, NormalForm::kNeither, "B->C", "B->C"},
      {"a partial dependency on a key",
       "A,B,C",
       {"A,B->C", "A->C"},
       NormalForm::kNeither,
       "A->C",
       "A->C"},
      {"implied through a column outside the component",
       "A,C,D",
       {"A->B", "B->C"},
       NormalForm::kNeither,
       "A->C",
       "A->C"},
      {"the smallest left side is the witness",
       "A,B,C,D",
       {"A,B->D", "C->D"},
       NormalForm::kNeither,
       "C->D",
       "C->D"},
  };
  for (const auto& c : kCases) {
    Model model = buildModel({c.component, "A,B,C,D,J,K,L"}, c.dependencies);
    ComponentNormalForm form = formsOf(model).front();
    EXPECT_EQ(form.form, c.form) << c.name;
    EXPECT_EQ(written(model, form.bcnfViolation), c.bcnfViolation) << c.name;
    EXPECT_EQ(written(model, form.thirdViolation), c.thirdViolation) << c.name;
    EXPECT_FALSE(form.fourthViolation) << c.name;
  }
}

// The first X in the order of subsetsInOrder whose closure within the component holds a column
// that `allowed` lets count, X not a superkey; with the lowest such column.
std::optional<FunctionalDependency> firstViolation(Bits component, Bits allowed,
                                                   const std::vector<BitDependency>& dependencies) {
  // A left side whose closure within the component is the whole component is a superkey and cannot
  // break either form. A left side that adds no allowed column is passed over as well.
  for (Bits left : subsetsInOrder(component)) {
    Bits closure = textbookClosure(left, dependencies) & component;
    Bits rights = closure & ~left & allowed;
    if (closure == component || rights == 0) continue;
    return FunctionalDependency{columnsOf(left), columnsOf(rights).front()};
  }
  return std::nullopt;
}

TEST(NormalForms, MatchEverySubset) {
  forSmallModels(41, 300, [](const Model& model) {
    std::vector<BitDependency> dependencies = bitDependencies(model.dependencies);
    std::vector<ComponentNormalForm> forms = formsOf(model);
    ASSERT_EQ(forms.size(), static_cast<size_t>(model.rowCount()));
    for (int64_t row = 0; row < model.rowCount(); ++row) {
      SCOPED_TRACE(row);
      Bits component = componentBits(model, row);
      // A column is prime when it lies in some key. 3NF lets such a column stand on a right side,
      // so the third check counts only columns outside `prime`.
      Bits prime = 0;
      for (Bits key : keysByEverySubset(component, dependencies)) prime |= key;
      auto bcnf = firstViolation(component, ~Bits{0}, dependencies);
      auto third = firstViolation(component, ~prime, dependencies);
      const ComponentNormalForm& form = forms[static_cast<size_t>(row)];
      // A 3NF violation means neither form holds. Failing only BCNF means third. No violation
      // means BCNF.
      EXPECT_EQ(form.form, third  ? NormalForm::kNeither
                           : bcnf ? NormalForm::kThird
                                  : NormalForm::kBcnf);
      EXPECT_EQ(written(model, form.bcnfViolation), written(model, bcnf));
      EXPECT_EQ(written(model, form.thirdViolation), written(model, third));
    }
  });
}

TEST(NormalForms, LeaveWideComponentsAndThosePastTheBudgetUnchecked) {
  std::string wide;
  // i runs from 0 to kMaxNormalFormWidth inclusive, giving kMaxNormalFormWidth + 1 columns, one
  // more than the check takes.
  for (int i = 0; i <= kMaxNormalFormWidth; ++i) wide += (i == 0 ? "A" : ",A") + std::to_string(i);
  std::string narrow = "A0,A1,A2";
  Model model = buildModel({wide, narrow}, {"A0->A1"});
  std::vector<ComponentNormalForm> forms = formsOf(model);
  EXPECT_EQ(forms[0].form, NormalForm::kNotChecked);
  EXPECT_FALSE(forms[0].bcnfViolation);
  EXPECT_EQ(forms[1].form, NormalForm::kNeither);
  // With a budget of 0, even the narrow component, found neither at the default budget, is left
  // unchecked.
  EXPECT_EQ(formsOf(model, 0)[1].form, NormalForm::kNotChecked);
}

}  // namespace
}  // namespace lossless

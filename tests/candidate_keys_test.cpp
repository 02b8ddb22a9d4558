/*
 * Tests the candidate-key search on named textbook relations and on every small random model
 * against a brute force over all subsets. A last model has more keys than the search will count,
 * and there it must report itself incomplete and list at most kMaxListed keys.
 */
#include "checks/candidate_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks_oracle.h"
#include "model_builder.h"

namespace lossless {
namespace {

// Builds the closure over the model's dependencies and searches within the given budget; the last
// test passes a budget of 0 and expects an incomplete search.
KeysCheck keysOf(const Model& model, int64_t budget = kKeysBudget) {
  AttributeClosure closure(model.dependencies, model.attributeCount());
  return findCandidateKeys(closure, budget);
}

std::vector<std::string> keyNames(const Model& model, const KeysCheck& check) {
  std::vector<std::string> names;
  for (const ColumnSet& key : check.keys) names.push_back(namesOf(model, key));
  return names;
}

TEST(CandidateKeys, TextbookRelations) {
  static const struct {
    const char* name;
    std::initializer_list<std::string_view> components;
    std::initializer_list<std::string_view> dependencies;
    std::vector<std::string> keys;  // names run together
  } kCases[] = {
      {"a cycle: every column a key", {"A,B,C"}, {"A->B", "B->C", "C->A"}, {"A", "B", "C"}},
      {"street, city and zip code", {"J,K,L"}, {"J,K->L", "L->K"}, {"JK", "JL"}},
      {"no dependencies: all columns", {"A,B", "C"}, {}, {"ABC"}},
      {"a column no dependency names", {"A,B,C,D"}, {"A->B", "B->A"}, {"ACD", "BCD"}},
      {"keys of two sizes", {"A,B,C,D"}, {"A->B,C,D", "B,C->A", "D->B"}, {"A", "BC", "CD"}},
      {"no attributes: the empty key", {}, {}, {""}},
  };
  // Each case checks the listed keys in order, their count and completeness; with no attributes
  // the one key is the empty set, whose name is an empty string.
  for (const auto& c : kCases) {
    Model model = buildModel(c.components, c.dependencies);
    KeysCheck check = keysOf(model);
    EXPECT_EQ(keyNames(model, check), c.keys) << c.name;
    EXPECT_EQ(check.keysFound, static_cast<int64_t>(c.keys.size())) << c.name;
    EXPECT_TRUE(check.complete) << c.name;
  }
}

TEST(CandidateKeys, MatchEverySubset) {
  forSmallModels(37, 400, [](const Model& model) {
    const Bits all = (Bits{1} << model.attributeCount()) - 1;
    std::vector<Bits> expected = keysByEverySubset(all, bitDependencies(model.dependencies));
    KeysCheck check = keysOf(model);
    EXPECT_TRUE(check.complete);
    EXPECT_EQ(check.keysFound, static_cast<int64_t>(expected.size()));
    // The search counts every key but lists only the first kMaxListed, so the expected keys are
    // cut to the same length, kept in the brute force's order.
    if (expected.size() > kMaxListed) expected.resize(kMaxListed);
    std::vector<Bits> listed;
    for (const ColumnSet& key : check.keys) listed.push_back(bitsOf(key));
    EXPECT_EQ(listed, expected);
  });
}

// 2^10 keys: one of A_i and B_i for each i, under A_i->B_i and B_i->A_i.
TEST(CandidateKeys, StopAtTheirCap) {
  std::vector<std::string> lines;
  std::string component;
  for (int i = 0; i < 10; ++i) {
    std::string a = "A" + std::to_string(i);
    std::string b = "B" + std::to_string(i);
    // Each i adds "Ai,Bi" to the same component line, giving a single row that holds all 20
    // columns.
    component += (component.empty() ? "" : ",") + a + "," + b;
    lines.push_back(a + "->" + b);
    lines.push_back(b + "->" + a);
  }
  Model model;
  addComponentLine(component, model.registry, model.components);
  for (const std::string& line : lines) addDependencyLine(line, model.registry, model.dependencies);
  KeysCheck check = keysOf(model);
  EXPECT_FALSE(check.complete);
  EXPECT_EQ(check.keysFound, kMaxKeysFound);
  ASSERT_EQ(check.keys.size(), kMaxListed);
  // Each listed key picks one column of each pair, so every key has exactly 10 columns.
  for (const ColumnSet& key : check.keys) EXPECT_EQ(key.size(), 10u);
  EXPECT_FALSE(keysOf(model, 0).complete);
}

}  // namespace
}  // namespace lossless

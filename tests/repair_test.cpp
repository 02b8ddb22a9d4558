/*
 * Tests findRepair, which chooses the columns of one added component that make a lossy join
 * lossless. It reports whether that set lies within the given key, whether the search finished,
 * and a dependency between two components that would also mend it. repairOf passes it the first
 * candidate key that findCandidateKeys returns. The tests cover textbook cases, minimality against
 * the reference chase, and the answer given when limits stop the search.
 */
#include "checks/repair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chase/chase.h"
#include "checks/candidate_keys.h"
#include "checks_oracle.h"
#include "model_builder.h"

namespace lossless {
namespace {

// keys.front() needs at least one candidate key; the default RepairLimits let these searches
// finish.
RepairCheck repairOf(const Model& model, const RepairLimits& limits = {}) {
  AttributeClosure closure(model.dependencies, model.attributeCount());
  ComponentIndex components(model.components, model.attributeCount());
  return findRepair(model, components, findCandidateKeys(closure).keys.front(), false, limits);
}

TEST(Repair, TextbookDecompositions) {
  static const struct {
    const char* name;
    std::initializer_list<std::string_view> components;
    std::initializer_list<std::string_view> dependencies;
    const char* added;  // names run together
    bool withinKey;
    // In these cases determined is the rest of the smaller component beside the shared columns,
    // e.g. D for C,D against A,B,C.
    const char* shared;  // the two components' dependency, "" for more components
    const char* determined;
  } kCases[] = {
      {"joined on B, which determines nothing", {"A,B", "B,C"}, {"A->B"}, "AC", true, "B", "A"},
      {"the key of a chain of three", {"A,B", "B,C", "C,D"}, {"A->B", "C->D"}, "AC", true, "", ""},
      {"the key whole, and the smaller side of the two",
       {"A,B,C", "C,D"},
       {"A->B"},
       "ACD",
       true,
       "C",
       "D"},
      {"the key A,B does not mend it; B,C does", {"A,B", "A,C"}, {"B->C"}, "BC", false, "A", "B"},
      {"a component apart: only every column mends it",
       {"A", "B", "C"},
       {"A->B"},
       "ABC",
       false,
       "",
       ""},
  };
  for (const auto& c : kCases) {
    Model model = buildModel(c.components, c.dependencies);
    // Only a lossy join has a repair, so each case must be lossy first.
    ASSERT_FALSE(decideLossless(model, nullptr)) << c.name;
    RepairCheck check = repairOf(model);
    EXPECT_EQ(namesOf(model, check.added), c.added) << c.name;
    EXPECT_EQ(check.withinKey, c.withinKey) << c.name;
    EXPECT_TRUE(check.complete) << c.name;
    EXPECT_EQ(check.twoComponentDependency.has_value(), *c.shared != '\0') << c.name;
    if (check.twoComponentDependency) {
      EXPECT_EQ(namesOf(model, check.twoComponentDependency->first), c.shared) << c.name;
      EXPECT_EQ(namesOf(model, check.twoComponentDependency->second), c.determined) << c.name;
    }
  }
}

// Every lossy random model is mended, by the slow reference chase, with nothing smaller: no
// subset of the key before the one offered, or, when the key does not mend it, no column left
// out of the set offered.
TEST(Repair, MendsWithNothingSmaller) {
  int lossy = 0;
  forSmallModels(53, 400, [&](const Model& model) {
    // Lossless models are skipped; lossy counts the rest so the final check shows the test was not
    // vacuous.
    if (decideLossless(model, nullptr)) return;
    ++lossy;
    RepairCheck check = repairOf(model);
    ASSERT_TRUE(check.complete);
    EXPECT_TRUE(losslessWith(model, check.added));
    const Bits key = bitsOf(check.key);
    const Bits added = bitsOf(check.added);
    // The offered set must be the first subset of the key, in subsetsInOrder's order, that mends
    // the join; every subset before it must fail.
    if (check.withinKey) {
      ASSERT_EQ(added & ~key, 0u);
      for (Bits subset : subsetsInOrder(key)) {
        if (subset == added) break;
        EXPECT_FALSE(losslessWith(model, columnsOf(subset))) << subset;
      }
    } else {
      // Otherwise the whole key fails, and dropping any one column from the offered set must break
      // the repair.
      EXPECT_FALSE(losslessWith(model, check.key));
      for (int32_t column : check.added) {
        EXPECT_FALSE(losslessWith(model, columnsOf(added & ~(Bits{1} << column)))) << column;
      }
    }
  });
  EXPECT_GT(lossy, 50);
}

TEST(Repair, OffersTheKeyPastItsTrials) {
  Model model = buildModel({"A,B", "B,C"}, {"A->B"});
  // One trial costs the 3 by 3 tableau's cells plus the 2 columns of A->B, 11 in all.
  const int64_t trialWork = 3 * 3 + 2;  // cells, then the dependency's columns
  // Each limit set stops the search early through one of its fields; the answer is then the key
  // A,C whole.
  for (RepairLimits limits : {RepairLimits{1, kMaxRepairWork}, RepairLimits{4096, trialWork}}) {
    RepairCheck check = repairOf(model, limits);
    EXPECT_FALSE(check.complete);
    EXPECT_EQ(namesOf(model, check.added), "AC");
  }
  // Three trials' work lets the search finish.
  EXPECT_TRUE(repairOf(model, RepairLimits{4096, 3 * trialWork}).complete);
}

}  // namespace
}  // namespace lossless

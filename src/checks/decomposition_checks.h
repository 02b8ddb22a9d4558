// The questions asked beside the lossless-join test: whether the decomposition preserves the
// dependencies, the candidate keys of the relation, the normal form of each component, and,
// for a lossy join, one small component that mends it. Pure functions over the model as read;
// each section states its own worst case and the caps that keep it bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/model.h"

namespace lossless {

// A section lists this many items at most and counts the rest.
inline constexpr size_t kMaxListed = 20;

// Columns of the registry, sorted and without repeats.
using ColumnSet = std::vector<int32_t>;

// A functional dependency X->A as the checks see it: one right-side column.
struct FunctionalDependency {
  ColumnSet left;
  int32_t right = 0;
};

// Every functional dependency X->A of the input that is not implied by the union of the
// dependencies' projections onto the components, with the closure of X reached through the
// components' projected closures as the witness. The dependencies are tested in input order
// within a budget of work (preservation.h); those past it are counted, not tested.
struct PreservationCheck {
  struct Lost {
    FunctionalDependency dependency;
    ColumnSet closureReached;
  };
  std::vector<Lost> lost;      // in input order, the first kMaxListed
  int64_t lostCount = 0;       // all of them
  int64_t uncheckedCount = 0;  // the dependencies past the budget, neither lost nor preserved
  bool complete() const { return uncheckedCount == 0; }
  // Every dependency tested and none lost.
  bool preserved() const { return lostCount == 0 && complete(); }
};

// The candidate keys of the relation (every attribute of a component).
struct KeysCheck {
  std::vector<ColumnSet> keys;  // by size, then by columns; the first kMaxListed of those found
  int64_t keysFound = 0;        // all found; more may exist when !complete
  bool complete = true;         // false when the search stopped at a cap (candidate_keys.h)
};

enum class NormalForm { kBcnf, kThird, kNeither, kNotChecked };

// One component's normal form under the projection of the dependencies; the witness is a
// dependency X->A of the projection, X not a superkey of the component (for 3NF, A not prime).
// kNotChecked, with no witness, for a component too wide or past the budget (normal_forms.h).
struct ComponentNormalForm {
  NormalForm form = NormalForm::kNotChecked;
  std::optional<FunctionalDependency> bcnfViolation;   // set unless BCNF or not checked
  std::optional<FunctionalDependency> thirdViolation;  // set when neither
  // Read with multivalued and join dependencies: an MVD X->>Y of the component (Y within it)
  // that violates 4NF, when one is found; none found is not a claim of 4NF.
  std::optional<std::pair<ColumnSet, ColumnSet>> fourthViolation;
};

// For a lossy join: one component whose addition makes the join lossless, as small as found,
// and, for two components, the dependency R1 ∩ R2 -> R1 - R2 or R1 ∩ R2 -> R2 - R1 (the
// smaller right side) that would make the join lossless as it stands. The component is the
// first subset of `key` that mends the join (by size, then columns); when not even `key` does,
// a set of columns from which none can be left out (repair.h).
struct RepairCheck {
  ColumnSet added;
  std::optional<std::pair<ColumnSet, ColumnSet>> twoComponentDependency;
  ColumnSet key;          // the candidate key whose subsets were tried: the first listed
  bool withinKey = true;  // false when `added` is not a subset of `key`
  bool complete = true;   // false when the trials stopped at their cap: a smaller one may exist
};

struct CheckOptions {
  bool preservation = true;
  bool keys = true;
  bool normalForms = true;
  bool repair = true;
};

struct DecompositionChecks {
  std::optional<PreservationCheck> preservation;  // each unset when not asked for
  std::optional<KeysCheck> keys;
  std::vector<ComponentNormalForm> normalForms;  // one per component, when asked for
  std::optional<RepairCheck> repair;             // set only for a lossy join
  // Read with multivalued and join dependencies (model.generalDependencies holds some): every
  // section but 4NF uses the functional dependencies alone, and a report says so.
  bool functionalOnly = false;
};

// The closure of `columns` under the model's functional dependencies (those among its general
// ones when it has any), in O(||F|| + n) (attribute_closure.h).
ColumnSet attributeClosure(const Model& model, const ColumnSet& columns);

// The sections asked for; `lossless` is the chase's verdict on the model.
DecompositionChecks checkDecomposition(const Model& model, bool lossless,
                                       const CheckOptions& options);

}  // namespace lossless

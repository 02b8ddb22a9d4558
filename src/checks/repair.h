// A component that mends a lossy join, found by the chase itself: the decomposition with the
// component added is chased as the verdict was (the tool's staged chase on the functional
// dependencies, the general chase on general ones, where a refused chase counts as not mended).
// Adding columns to a component never breaks a lossless join, so when a candidate key K mends
// it, the subsets of K are tried by size, then columns, and the first that mends it is offered.
// A key need not mend it (a component that shares no column with the others stays apart), and
// then every column is added and runs of them left out again while the join stays lossless.
// Each trial is one chase of k + 1 rows, at least O(k n + ||F||); their number and their work
// together are capped.
#pragma once

#include <cstdint>

#include "checks/component_index.h"
#include "checks/decomposition_checks.h"

namespace lossless {

// The most chases tried, and the most work they may do together, each counted as its cells,
// (k + 1) n (for the general chase, the most rows it may grow to times n), and ||F||; past
// either the smallest set found so far is offered, incomplete. The key itself always gets its
// trial.
inline constexpr int64_t kMaxRepairTrials = 4096;
inline constexpr int64_t kMaxRepairWork = int64_t{1} << 28;

struct RepairLimits {
  int64_t trials = kMaxRepairTrials;
  int64_t work = kMaxRepairWork;
};

// `general`: chase under model.generalDependencies rather than model.dependencies.
RepairCheck findRepair(const Model& model, const ComponentIndex& components, const ColumnSet& key,
                       bool general, const RepairLimits& limits = {});

}  // namespace lossless

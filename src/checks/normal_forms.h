// The normal form of each component Ri under the projection of the dependencies, exactly, by
// its subsets: X ⊆ Ri determines closure(X) ∩ Ri there. Subsets are visited from smaller to
// larger, so a set whose one-smaller subset is a superkey, or already determines the column
// added, takes that subset's closure instead of a new one; the keys of Ri, and so its prime
// columns, come out of the same pass. Worst case O(2^w (w + ||F|| + n)) for a component of w
// columns, in 2^w words of memory; wider components, and those past the budget, are not checked.
#pragma once

#include <cstdint>
#include <vector>

#include "checks/attribute_closure.h"
#include "checks/component_index.h"
#include "checks/decomposition_checks.h"

namespace lossless {

// The widest component checked (2^20 subsets, 4 MiB of closures), and the work, in closure
// steps and subsets visited, after which the components left are not checked.
inline constexpr int32_t kMaxNormalFormWidth = 20;
inline constexpr int64_t kNormalFormsBudget = int64_t{1} << 26;

// One form a component, in component order. A witness is the first violation X->A in the order
// of X's size, then X's columns, then A's column.
std::vector<ComponentNormalForm> findNormalForms(const ComponentIndex& components,
                                                 AttributeClosure& closure,
                                                 int64_t budget = kNormalFormsBudget);

}  // namespace lossless

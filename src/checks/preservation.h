// Dependency preservation without projecting the dependencies: X->A is preserved when A is in
// the set Z grown from X by Z |= closure(Z ∩ Ri) ∩ Ri over the components Ri until nothing
// changes; Z is then the closure of X under the union of the projections, and the witness of a
// lost dependency. Worst case O(n k (||F|| + n)) a left side, as each round may add one column;
// components are revisited only when Z gains one of their columns, and only while they hold a
// column of closure(X) not yet in Z. A dependency within one component is preserved at once.
#pragma once

#include <cstdint>

#include "checks/attribute_closure.h"
#include "checks/component_index.h"
#include "checks/decomposition_checks.h"

namespace lossless {

// The work, in closure steps and component cells visited, after which the dependencies not yet
// tested are counted as unchecked.
inline constexpr int64_t kPreservationBudget = int64_t{1} << 28;

PreservationCheck checkPreservation(const ComponentIndex& components, AttributeClosure& closure,
                                    int64_t budget = kPreservationBudget);

}  // namespace lossless

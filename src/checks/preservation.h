// Dependency preservation without projecting the dependencies: X->A is preserved when A is in
// the set Z grown from X by Z |= closure(Z ∩ Ri) ∩ Ri over the components Ri until nothing
// changes; Z is then the closure of X under the union of the projections, and the witness of a
// lost dependency. Worst case O(n k (||F|| + n)) a left side, as each round may add just one
// column: for 1,000 dependencies over 64 attributes, up to 64,000 k closures of O(||F||) each,
// which is why the test runs within a budget. In practice far less: a dependency within one
// component is preserved at once; one Z serves every dependency of a left side; a component is
// visited again only when Z gains one of its columns, and only while it holds a column of
// closure(X) not yet in Z; and the closure of a set met again, under any left side, is taken
// from up to 32 MiB of those kept.
#pragma once

#include <cstdint>

#include "checks/attribute_closure.h"
#include "checks/component_index.h"
#include "checks/decomposition_checks.h"

namespace lossless {

// The work, in closure steps and component cells visited, after which the dependencies not yet
// tested are counted as unchecked.
inline constexpr int64_t kPreservationBudget = int64_t{1} << 26;

PreservationCheck checkPreservation(const ComponentIndex& components, AttributeClosure& closure,
                                    int64_t budget = kPreservationBudget);

}  // namespace lossless

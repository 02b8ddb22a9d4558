// The candidate keys of the relation (every column), by Lucchesi and Osborn's algorithm: one key
// minimised from a superkey, then for each key K found and each dependency X->A with A in K, the
// set X ∪ (K - A) minimised into a new key unless it holds a key already found. Each key found
// costs O(||F||) such sets, each tested against the keys so far and minimised at most n times,
// at O(||F|| + n) a closure. Columns on no right side lie in every key and are never tried out.
#pragma once

#include <cstdint>

#include "checks/attribute_closure.h"
#include "checks/decomposition_checks.h"

namespace lossless {

// The search stops (complete = false) once it has found this many keys, or spent this much
// closure work; a relation can have exponentially many keys.
inline constexpr int64_t kMaxKeysFound = 1000;
inline constexpr int64_t kKeysBudget = int64_t{1} << 26;

KeysCheck findCandidateKeys(AttributeClosure& closure, int64_t budget = kKeysBudget);

}  // namespace lossless

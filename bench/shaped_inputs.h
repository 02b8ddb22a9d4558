// Inputs shaped against one stage of a run rather than stretching one dimension: very long
// left sides, columns that many left sides hold ("hot" columns), many dependency lines over
// many rows, many small classes, chains in an order that passes cannot follow, names that
// collide in the registry's hash, lines of millions of names, lines that draw warnings. Each
// is built so that its verdict is known in advance; some hold one verdict only
// (`shapeHasVariant`). Some take a second dimension, `extent`.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "input_families.h"

namespace lossless {

inline constexpr std::string_view kShapeNames[] = {
    "cclong",   "wllong",    "deps",         "cchot",    "wlhot",   "pairs",
    "random",   "resplit",   "resplitpast",  "awake",    "collide8", "collide16",
    "shuffled", "tallbits",  "oneline",      "wideright", "wideshuffled", "repeated",
    "bigwarn",  "unknown11"};

bool isShape(std::string_view name);
bool shapeHasVariant(std::string_view shape, Variant variant);
std::optional<int64_t> shapeMinimumSize(std::string_view shape);

// The shape must be known, have the variant, and `size` be at least its minimum.
GeneratedInput shapedInput(std::string_view shape, Variant variant, int64_t size, int64_t extent,
                           uint64_t seed);

}  // namespace lossless

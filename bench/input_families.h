// Families of generated inputs for measuring the tool, each stressing one dimension (rows,
// attributes, dependency lines, chain length) and each in three variants whose verdict is
// known by construction. The same family, variant, size and seed always give the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

enum class Variant {
  kEarly,  // lossless, and some row is all distinguished after a few merges
  kLate,   // lossless, but only once the longest cascade of merges has run
  kLossy,  // the chase merges all the way to its fixpoint without finishing a row
};

struct GeneratedInput {
  std::vector<std::string> componentLines;
  std::vector<std::string> dependencyLines;
  int64_t attributeCount = 0;
  bool lossless = false;
  int64_t warnedLines = 0;  // lines that draw warnings by construction
};

inline constexpr std::string_view kFamilyNames[] = {"components", "attributes", "dependencies",
                                                    "chain"};

// Besides the families, shapes built against an engine's shortcuts (bench/shaped_inputs.h):
// some hold one verdict only, and some take a second dimension, `extent`.
bool hasVariant(std::string_view family, Variant variant);

std::optional<Variant> parseVariant(std::string_view name);

// The smallest size a family can be built at, or nullopt for an unknown family.
std::optional<int64_t> minimumSize(std::string_view family);

// `size` counts the family's own dimension: component lines, attributes, dependency lines or
// links. The family must be known, have the variant, and `size` be at least its minimum;
// `extent` 0 gives a shape's default second dimension.
GeneratedInput generateInput(std::string_view family, Variant variant, int64_t size, uint64_t seed,
                             int64_t extent = 0);

// The "dependencies" family with `rows` rows (`rows` - 1 of them keyed) and `lines` lines.
GeneratedInput dependenciesInput(Variant variant, int64_t rows, int64_t lines, uint64_t seed);

// The input file's text: the component lines, an empty line, the dependency lines.
std::string inputText(const GeneratedInput& input);

}  // namespace lossless

// The single-attribute functional dependencies of the dependency section, in order, with
// their columns resolved against the final registry. A line X->a,b,c becomes X->a, X->b,
// X->c, sharing one stored left side; a name written twice counts once. Only dependencies
// whose every name is an attribute of some component are stored: the others can never change
// the tableau.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/attribute_registry.h"

namespace lossless {

struct Dependency {
  uint32_t leftBegin = 0;  // [leftBegin, leftEnd) indexes DependencyList::leftColumns
  uint32_t leftEnd = 0;
  int32_t rightColumn = 0;
};

struct DependencyList {
  std::vector<int32_t> leftColumns;
  std::vector<Dependency> dependencies;

  int64_t dependencyCount() const { return static_cast<int64_t>(dependencies.size()); }
  std::span<const int32_t> leftSide(const Dependency& dependency) const {
    return std::span<const int32_t>(leftColumns)
        .subspan(dependency.leftBegin, dependency.leftEnd - dependency.leftBegin);
  }
};

// A dependency line as written: the left side with its names still joined by commas, and
// the right-side names in order. A line that does not cut into two tokens at '-' and '>'
// has no right side; a right side ending in a comma keeps the names before it.
struct DependencyLineParts {
  bool hasRightSide = false;
  std::string_view leftSideText;
  std::vector<std::string_view> rightSideNames;
};

DependencyLineParts splitDependencyLine(std::string_view line);

// A line that names more faulty names than this gets one warning for the rest.
inline constexpr size_t kMaxNamedFaultsPerLine = 10;

// Stores the dependencies of one line. Returns the warnings for the user, in the order of the
// line, when the line or dependencies of it had to be ignored: one for a line without a right
// side; otherwise one for each distinct name that is unknown (on either side; on the left it
// costs the whole line) or empty (on the right), at most kMaxNamedFaultsPerLine, and then one
// that counts the rest. Throws std::bad_alloc when the stored left sides would outgrow their
// 32-bit offsets, as memory would run out.
std::vector<std::string> addDependencyLine(std::string_view line, const AttributeRegistry& registry,
                                           DependencyList& dependencies);

}  // namespace lossless

// The dependency section read with multivalued and join dependencies as well as functional
// ones: `X->>Y` is a multivalued dependency, `*(A,B|B,C)` a join dependency, and every other
// line a functional dependency line exactly as addDependencyLine reads it, warnings included.
// Columns are resolved against the final registry, sorted and without repeats; a dependency is
// stored only when every name in it is an attribute of some component.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/attribute_registry.h"

namespace lossless {

enum class DependencyKind { kFunctional, kMultivalued, kJoin };

struct GeneralDependency {
  DependencyKind kind = DependencyKind::kFunctional;
  std::vector<int32_t> left;   // functional and multivalued: the left side
  std::vector<int32_t> right;  // functional: the one right-side column; multivalued: the right side
  std::vector<std::vector<int32_t>> components;  // join: in written order; together every column
};

struct GeneralDependencyList {
  std::vector<GeneralDependency> dependencies;  // in file order
};

// A line is a join dependency when it starts with "*(" and holds no '-' or '>': no functional
// dependency line can be one, since it needs a '-' or '>' to have a right side. It must end
// with ')'; between the parentheses '|' separates the components and ',' their names.
bool isJoinDependencyLine(std::string_view line);

// A line is a multivalued dependency when the separator bytes after its left side are exactly
// "->>"; it is cut like a functional dependency line otherwise.
bool isMultivaluedDependencyLine(std::string_view line);

// Stores the dependencies of one line. Returns the warnings for the user when the line, or a
// dependency of it, had to be ignored, as addDependencyLine does: one for each name at fault.
std::vector<std::string> addGeneralDependencyLine(std::string_view line,
                                                  const AttributeRegistry& registry,
                                                  GeneralDependencyList& dependencies);

}  // namespace lossless

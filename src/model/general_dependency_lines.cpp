#include "model/general_dependency_lines.h"

#include <algorithm>

#include "model/dependency_lines.h"
#include "model/quoted_text.h"

namespace lossless {
namespace {

constexpr std::string_view kSeparators = "->";
constexpr std::string_view kMultivaluedArrow = "->>";
constexpr std::string_view kJoinOpening = "*(";

// Read by the tool's own rules, so that warnings and stored dependencies are the tool's.
std::vector<std::string> addFunctionalLine(std::string_view line, const AttributeRegistry& registry,
                                           GeneralDependencyList& dependencies) {
  DependencyList functional;
  std::vector<std::string> warnings = addDependencyLine(line, registry, functional);
  for (int64_t line = 0; line < functional.lineCount(); ++line) {
    std::span<const int32_t> left = functional.lineLeftSide(line);
    for (int32_t right : functional.lineRightColumns(line)) {
      dependencies.dependencies.push_back(
          {DependencyKind::kFunctional, {left.begin(), left.end()}, {right}, {}});
    }
  }
  return warnings;
}

// A multivalued dependency is one dependency however many names its right side has, since
// X->>Y,Z does not follow from X->>Y and X->>Z: one bad name drops it whole.
std::vector<std::string> addMultivaluedLine(std::string_view line,
                                            const AttributeRegistry& registry,
                                            GeneralDependencyList& dependencies) {
  DependencyLineParts parts = splitDependencyLine(line);
  if (!parts.hasRightSide) return {"no right side; line ignored"};
  GeneralDependency dependency{DependencyKind::kMultivalued, {}, {}, {}};
  LineFaults faults;
  appendNamedColumns(parts.leftSideText, registry, dependency.left, faults);
  for (std::string_view name : parts.rightSideNames) {
    int32_t column = name.empty() ? -1 : registry.attributeIndex(name);
    if (column < 0) faults.note(name);
    dependency.right.push_back(column);
  }
  std::vector<std::string> warnings = faults.warnings();
  if (!warnings.empty()) return warnings;
  std::sort(dependency.right.begin(), dependency.right.end());
  dependency.right.erase(std::unique(dependency.right.begin(), dependency.right.end()),
                         dependency.right.end());
  dependencies.dependencies.push_back(std::move(dependency));
  return {};
}

// The first column that no component holds, or -1.
int32_t firstUncoveredColumn(const std::vector<std::vector<int32_t>>& components,
                             int32_t attributeCount) {
  std::vector<bool> covered(static_cast<size_t>(attributeCount));
  for (const std::vector<int32_t>& component : components) {
    for (int32_t column : component) covered[column] = true;
  }
  auto found = std::find(covered.begin(), covered.end(), false);
  return found == covered.end() ? -1 : static_cast<int32_t>(found - covered.begin());
}

// True when a component's names, cut at every comma as a multivalued dependency's right side
// is, hold an empty one; the empty name after a final comma is none.
bool hasEmptyName(std::string_view names) {
  size_t start = 0;
  for (size_t comma = names.find(','); comma != std::string_view::npos;
       comma = names.find(',', start)) {
    if (comma == start) return true;
    start = comma + 1;
  }
  return false;
}

// A join dependency over only some attributes would ask for symbols that are in no row, so it
// must name every attribute. An empty name or, beside other components, an empty component
// drops it, as an empty name drops a multivalued dependency: `*()` alone is one empty
// component, which the attributes' check then refuses.
std::vector<std::string> addJoinLine(std::string_view line, const AttributeRegistry& registry,
                                     GeneralDependencyList& dependencies) {
  if (line.size() <= kJoinOpening.size() || line.back() != ')') {
    return {"join dependency without its closing ')'; line ignored"};
  }
  std::string_view inside = line.substr(kJoinOpening.size(), line.size() - kJoinOpening.size() - 1);
  const bool several = inside.find('|') != std::string_view::npos;
  GeneralDependency dependency{DependencyKind::kJoin, {}, {}, {}};
  LineFaults faults;
  bool emptyName = false, emptyComponent = false;
  for (size_t start = 0; start <= inside.size();) {
    size_t bar = std::min(inside.find('|', start), inside.size());
    std::string_view names = inside.substr(start, bar - start);
    emptyName = emptyName || hasEmptyName(names);
    emptyComponent = emptyComponent || (several && names.empty());
    appendNamedColumns(names, registry, dependency.components.emplace_back(), faults);
    start = bar + 1;
  }
  std::vector<std::string> warnings = faults.warnings();
  if (emptyName) warnings.push_back("empty attribute name in a component; dependency ignored");
  if (emptyComponent) warnings.push_back("empty component; dependency ignored");
  if (!warnings.empty()) return warnings;
  int32_t missing = firstUncoveredColumn(dependency.components, registry.attributeCount());
  if (missing >= 0) {
    return {quotedName(registry.name(missing)) +
            " is in no component of the join dependency; dependency ignored"};
  }
  dependencies.dependencies.push_back(std::move(dependency));
  return {};
}

}  // namespace

bool isJoinDependencyLine(std::string_view line) {
  return line.starts_with(kJoinOpening) &&
         line.find_first_of(kSeparators) == std::string_view::npos;
}

bool isMultivaluedDependencyLine(std::string_view line) {
  size_t leftBegin = line.find_first_not_of(kSeparators);
  if (leftBegin == std::string_view::npos) return false;
  size_t leftEnd = line.find_first_of(kSeparators, leftBegin);
  if (leftEnd == std::string_view::npos) return false;
  size_t rightBegin = line.find_first_not_of(kSeparators, leftEnd);
  return line.substr(leftEnd, rightBegin - leftEnd) == kMultivaluedArrow;
}

std::vector<std::string> addGeneralDependencyLine(std::string_view line,
                                                  const AttributeRegistry& registry,
                                                  GeneralDependencyList& dependencies) {
  if (isJoinDependencyLine(line)) return addJoinLine(line, registry, dependencies);
  if (isMultivaluedDependencyLine(line)) return addMultivaluedLine(line, registry, dependencies);
  return addFunctionalLine(line, registry, dependencies);
}

}  // namespace lossless

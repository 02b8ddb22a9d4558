#include "model/dependency_lines.h"

#include <algorithm>
#include <array>
#include <new>
#include <unordered_set>

#include "model/quoted_text.h"
#include "model/token_splitter.h"

namespace lossless {
namespace {

std::vector<std::string_view> splitRightSide(std::string_view rightSide) {
  std::vector<std::string_view> names;
  size_t start = 0;
  for (size_t comma = rightSide.find(','); comma != std::string_view::npos;
       comma = rightSide.find(',', start)) {
    names.push_back(rightSide.substr(start, comma - start));
    start = comma + 1;
  }
  if (start < rightSide.size()) names.push_back(rightSide.substr(start));
  return names;
}

std::string unknownAttribute(std::string_view name) {
  return quoted(name) + " is not an attribute of any component; dependency ignored";
}

// The columns of a left side, sorted and without repeats: a name written twice adds nothing.
// Returns the warning for the first name that no component holds.
std::string resolveLeftSide(std::string_view leftSideText, const AttributeRegistry& registry,
                            std::vector<int32_t>& columns) {
  std::vector<std::string_view> names;
  splitTokens(leftSideText, names, ",");
  for (std::string_view name : names) {
    int32_t column = registry.attributeIndex(name);
    if (column < 0) return unknownAttribute(name);
    columns.push_back(column);
  }
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return "";
}

// A column not met before in `columns`: a scan while there are few, a set past that, so that a
// line of many repeated names stays linear and the usual line allocates nothing.
class SeenColumns {
 public:
  bool firstSight(int32_t column) {
    if (count_ < kScanned) {
      auto end = columns_.begin() + count_;
      if (std::find(columns_.begin(), end, column) != end) return false;
      columns_[count_++] = column;
      return true;
    }
    if (set_.empty()) set_.insert(columns_.begin(), columns_.end());
    return set_.insert(column).second;
  }

 private:
  static constexpr size_t kScanned = 16;
  std::array<int32_t, kScanned> columns_{};
  size_t count_ = 0;
  std::unordered_set<int32_t> set_;
};

// One dependency per right-side attribute, each stored once however often it is written, so
// that the work of a line stays within the number of attributes. Returns the first warning.
std::string storeDependencies(const std::vector<int32_t>& leftColumns,
                              const std::vector<std::string_view>& rightSideNames,
                              const AttributeRegistry& registry, DependencyList& dependencies) {
  // Sixteen gigabytes of left-side columns: far past any memory the run could be given.
  if (leftColumns.size() > UINT32_MAX - dependencies.leftColumns.size()) throw std::bad_alloc();
  Dependency dependency;
  dependency.leftBegin = static_cast<uint32_t>(dependencies.leftColumns.size());
  dependency.leftEnd = dependency.leftBegin + static_cast<uint32_t>(leftColumns.size());
  std::string warning;
  SeenColumns seen;
  bool stored = false;
  for (std::string_view name : rightSideNames) {
    dependency.rightColumn = name.empty() ? -1 : registry.attributeIndex(name);
    if (dependency.rightColumn >= 0) {
      if (seen.firstSight(dependency.rightColumn)) {
        dependencies.dependencies.push_back(dependency);
        stored = true;
      }
    } else if (warning.empty()) {
      warning = name.empty() ? "empty attribute name on the right side; dependency ignored"
                             : unknownAttribute(name);
    }
  }
  if (stored) {
    dependencies.leftColumns.insert(dependencies.leftColumns.end(), leftColumns.begin(),
                                    leftColumns.end());
  }
  return warning;
}

}  // namespace

DependencyLineParts splitDependencyLine(std::string_view line) {
  std::vector<std::string_view> tokens;
  splitTokens(line, tokens, "->");
  DependencyLineParts parts;
  if (tokens.size() < 2) return parts;
  parts.hasRightSide = true;
  parts.leftSideText = tokens[0];
  parts.rightSideNames = splitRightSide(tokens[1]);
  return parts;
}

std::string addDependencyLine(std::string_view line, const AttributeRegistry& registry,
                              DependencyList& dependencies) {
  DependencyLineParts parts = splitDependencyLine(line);
  if (!parts.hasRightSide) return "no right side; line ignored";
  std::vector<int32_t> leftColumns;
  std::string warning = resolveLeftSide(parts.leftSideText, registry, leftColumns);
  if (!warning.empty()) return warning;
  return storeDependencies(leftColumns, parts.rightSideNames, registry, dependencies);
}

}  // namespace lossless

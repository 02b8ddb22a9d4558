#include "model/dependency_lines.h"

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
  std::string warning = "'";
  warning.append(name).append("' is not an attribute of any component; dependency ignored");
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

  std::vector<std::string_view> leftNames;
  splitTokens(parts.leftSideText, leftNames, ",");
  std::vector<int32_t> leftColumns;
  for (std::string_view name : leftNames) {
    int32_t column = registry.attributeIndex(name);
    if (column < 0) return unknownAttribute(name);
    leftColumns.push_back(column);
  }

  Dependency dependency;
  dependency.leftBegin = static_cast<uint32_t>(dependencies.leftColumns.size());
  dependency.leftEnd = dependency.leftBegin + static_cast<uint32_t>(leftColumns.size());
  std::string warning;
  size_t stored = 0;
  for (std::string_view name : parts.rightSideNames) {
    dependency.rightColumn = name.empty() ? -1 : registry.attributeIndex(name);
    if (dependency.rightColumn >= 0) {
      dependencies.dependencies.push_back(dependency);
      ++stored;
    } else if (warning.empty()) {
      warning = name.empty() ? "empty attribute name on the right side; dependency ignored"
                             : unknownAttribute(name);
    }
  }
  if (stored > 0) {
    dependencies.leftColumns.insert(dependencies.leftColumns.end(), leftColumns.begin(),
                                    leftColumns.end());
  }
  return warning;
}

}  // namespace lossless

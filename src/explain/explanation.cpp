#include "explain/explanation.h"

#include <set>

#include "driver/section_reader.h"

namespace lossless {
namespace {

// Reads the input into the model line by line, noting each dependency line's outcome. Only
// dependency lines store dependencies or give warnings.
void readInput(std::string_view input, Explanation& explanation) {
  SectionReader sections(explanation.model);
  DependencyList& dependencies = explanation.model.dependencies;
  for (int64_t lineNumber = 1; !input.empty(); ++lineNumber) {
    std::string_view line = takeLine(input);
    size_t before = dependencies.dependencies.size();
    LineOutcome outcome = sections.readLine(line);
    if (!outcome.error.empty()) {
      explanation.error = outcome.error;
      if (outcome.errorAtLine) explanation.errorLine = lineNumber;
      return;
    }
    size_t after = dependencies.dependencies.size();
    if (after > before || !outcome.warnings.empty()) {
      explanation.dependencyLines.push_back({lineNumber, before, after, outcome.warnings});
    }
  }
}

}  // namespace

Explanation explainInput(std::string_view input) {
  Explanation explanation;
  readInput(input, explanation);
  if (!explanation.error.empty()) return explanation;
  const Model& model = explanation.model;
  explanation.initial = layOutTableau(model.components, model.attributeCount());
  numberSymbols(explanation.initial);
  explanation.final = explanation.initial;
  explanation.trace = traceChase(explanation.final, model.dependencies);
  explanation.lossless = explanation.trace.distinguishedRow >= 0;
  return explanation;
}

std::vector<std::vector<int32_t>> counterexample(const Tableau& final) {
  std::vector<std::vector<int32_t>> relation;
  std::set<std::vector<int32_t>> seen;
  for (int64_t row = 0; row < final.rowCount; ++row) {
    auto begin = final.cells.begin() + row * final.attributeCount;
    std::vector<int32_t> tuple(begin, begin + final.attributeCount);
    if (seen.insert(tuple).second) relation.push_back(std::move(tuple));
  }
  return relation;
}

}  // namespace lossless

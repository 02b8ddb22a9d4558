#include "explain/explanation.h"

#include <algorithm>
#include <numeric>

namespace lossless {

ExplanationReader::ExplanationReader(WarningSink onWarning, DependencyReading reading)
    : sections_(explanation_.model, reading), onWarning_(std::move(onWarning)) {
  explanation_.general = reading == DependencyReading::kGeneral;
}

// Only dependency lines store dependencies or give warnings, so only they are noted.
bool ExplanationReader::readLine(std::string_view line) {
  if (!explanation_.error.empty()) return false;
  ++lineNumber_;
  const Model& model = explanation_.model;
  auto stored = [&] {
    return explanation_.general ? model.generalDependencies.dependencies.size()
                                : model.dependencies.dependencies.size();
  };
  size_t before = stored();
  LineOutcome outcome = sections_.readLine(line);
  if (!outcome.error.empty()) {
    explanation_.error = outcome.error;
    if (outcome.errorAtLine) explanation_.errorLine = lineNumber_;
    return false;
  }
  size_t after = stored();
  if (!outcome.warnings.empty()) {
    if (onWarning_) {
      for (const std::string& warning : outcome.warnings) onWarning_(lineNumber_, warning);
    }
    if (explanation_.warningCount++ >= kMaxWarningsListed) outcome.warnings.clear();
  }
  if (after > before || !outcome.warnings.empty()) {
    explanation_.dependencyLines.push_back(
        {lineNumber_, before, after, std::move(outcome.warnings)});
  }
  return true;
}

Explanation ExplanationReader::finish() {
  if (explanation_.error.empty()) {
    const Model& model = explanation_.model;
    explanation_.initial = layOutTableau(model.components, model.attributeCount());
    numberSymbols(explanation_.initial);
  }
  if (explanation_.error.empty() && explanation_.general) chaseGeneral();
  return std::move(explanation_);
}

void ExplanationReader::chaseGeneral() {
  explanation_.generalFinal = explanation_.initial;
  explanation_.generalTrace =
      runGeneralChase(explanation_.generalFinal, explanation_.model.generalDependencies);
  if (explanation_.generalTrace.end == ChaseEnd::kRowLimit) {
    explanation_.error = chaseLimitError(explanation_.model.attributeCount());
    explanation_.generalFinal = {};
    explanation_.generalTrace = {};
  }
}

std::string chaseLimitError(int32_t attributeCount) {
  return "the chase needs more than " + std::to_string(ChaseLimits{}.rowsFor(attributeCount)) +
         " rows, its limit; no verdict";
}

Explanation explainInput(std::string_view input, DependencyReading reading) {
  ExplanationReader reader({}, reading);
  while (!input.empty() && reader.readLine(takeLine(input))) {
  }
  return reader.finish();
}

// Sorting row indexes by content finds the repeats without a copy of any row.
std::vector<int64_t> counterexampleRows(const Tableau& final) {
  auto rowBegin = [&](int64_t row) { return final.cells.begin() + row * final.attributeCount; };
  auto sameRow = [&](int64_t a, int64_t b) {
    return std::equal(rowBegin(a), rowBegin(a) + final.attributeCount, rowBegin(b));
  };
  std::vector<int64_t> order(final.rowCount);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int64_t a, int64_t b) {
    return std::lexicographical_compare(rowBegin(a), rowBegin(a) + final.attributeCount,
                                        rowBegin(b), rowBegin(b) + final.attributeCount);
  });
  std::vector<bool> repeat(final.rowCount, false);
  for (size_t i = 1; i < order.size(); ++i) repeat[order[i]] = sameRow(order[i - 1], order[i]);
  std::vector<int64_t> rows;
  for (int64_t row = 0; row < final.rowCount; ++row) {
    if (!repeat[row]) rows.push_back(row);
  }
  return rows;
}

}  // namespace lossless

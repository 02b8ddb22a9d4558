/*
 * Builds what a report adds after its verdict. namedColumns turns a comma-separated list of names
 * into sorted, repeat-free columns. runReportChecks passes the asked sections to
 * checkDecomposition and takes one attribute closure per named set. tableauWithComponent numbers a
 * tableau with one extra component after the model's own.
 */
#include "explain/report_checks.h"

#include <algorithm>

namespace lossless {

ColumnSet namedColumns(const AttributeRegistry& registry, std::string_view names,
                       std::vector<std::string>* unknown) {
  ColumnSet columns;
  size_t start = 0;
  while (true) {
    // find gives npos past the last comma, so min clamps end to the size. An empty name from
    // "A,,B" or a trailing comma is never noted as unknown.
    size_t end = std::min(names.find(',', start), names.size());
    std::string_view name = names.substr(start, end - start);
    int32_t column = registry.attributeIndex(name);
    if (column >= 0) {
      columns.push_back(column);
    } else if (unknown != nullptr && !name.empty() &&
               std::find(unknown->begin(), unknown->end(), name) == unknown->end()) {
      unknown->emplace_back(name);
    }
    if (end == names.size()) break;
    start = end + 1;
  }
  // Sorting and then erasing adjacent repeats turns "B,A,B" into two columns, in index order.
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return columns;
}

bool checksAsked(const ReportOptions& options) {
  return options.checks.any() || !options.closures.empty();
}

ReportChecks runReportChecks(const Explanation& explanation, bool lossless,
                             const ReportOptions& options) {
  const CheckSections& asked = options.checks;
  CheckOptions checkOptions{asked.preservation, asked.keys, asked.forms, asked.repair};
  ReportChecks checks;
  checks.decomposition = checkDecomposition(explanation.model, lossless, checkOptions);
  for (const std::string& names : options.closures) {
    // No unknown list is passed, so unknown names just drop out of the set.
    ColumnSet of = namedColumns(explanation.model.registry, names);
    checks.closures.push_back({of, attributeClosure(explanation.model, of)});
  }
  return checks;
}

Tableau tableauWithComponent(const Model& model, const ColumnSet& added) {
  ComponentList components = model.components;
  components.addRow(added);
  return numberedTableau(components, model.attributeCount());
}

}  // namespace lossless

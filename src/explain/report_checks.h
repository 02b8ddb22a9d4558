// The checks a report adds after its verdict: the decomposition's sections that the options
// ask for, and the closure of each set they name. Each costs what its check costs
// (checks/decomposition_checks.h); a named set costs its names' lookups and one closure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chase/tableau.h"
#include "checks/decomposition_checks.h"
#include "explain/explanation.h"
#include "explain/report.h"

namespace lossless {

struct NamedClosure {
  ColumnSet of;  // the names known, as columns
  ColumnSet closure;
};

struct ReportChecks {
  DecompositionChecks decomposition;
  std::vector<NamedClosure> closures;  // one per set named, in order
};

// The columns of a comma-separated list of names, sorted and without repeats. A name that no
// component holds is left out, and noted in `unknown` (when given) once, in written order.
ColumnSet namedColumns(const AttributeRegistry& registry, std::string_view names,
                       std::vector<std::string>* unknown = nullptr);

// True when the options ask for anything after the verdict.
bool checksAsked(const ReportOptions& options);

// The sections the options ask for; `lossless` is the chase's verdict.
ReportChecks runReportChecks(const Explanation& explanation, bool lossless,
                             const ReportOptions& options);

// The tableau a chase starts from when `added` is one more component, after the others.
Tableau tableauWithComponent(const Model& model, const ColumnSet& added);

}  // namespace lossless

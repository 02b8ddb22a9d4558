// The report of one explained input: attributes, components and dependencies as read, the
// initial tableau, the chase step by step, the final tableau, and the verdict with its reason
// (the all-distinguished row, or a relation that shows the join to be lossy).
#pragma once

#include <string>

#include "explain/explanation.h"

namespace lossless {

enum class ReportFormat { kText, kMarkdown, kLatex };

struct ReportOptions {
  ReportFormat format = ReportFormat::kText;
  bool steps = true;    // show the chase's applications
  bool colour = false;  // ANSI colour, text format only
};

std::string writeReport(const Explanation& explanation, const ReportOptions& options);

}  // namespace lossless

// The report as one JSON document (schema/explain.schema.json), for programs: graders and the
// web page. It holds what the other formats show, with symbols named as they name them, rows,
// columns and dependencies numbered from 1, and the caps of ReportOptions applied and noted
// under "leftOut". Names that are not valid UTF-8 have each invalid byte replaced by U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "explain/explanation.h"
#include "explain/report.h"
#include "model/status.h"

namespace lossless {

inline constexpr int kJsonSchemaVersion = 1;

// The whole run on an input held in memory, as one compact document without a line end. An
// input that cannot be explained gives the document of its error. Of the options, steps,
// maxSteps, maxColumns and generalDependencies apply; format and colour do not. Pure: no I/O,
// no globals.
std::string explainJson(std::string_view inputName, std::string_view inputText,
                        const ReportOptions& options);

// The document of an input already explained, error or report, in one string: for a caller
// that needs more of the explanation than its document (the web page's verdict, say).
std::string explanationJson(std::string_view inputName, const Explanation& explanation,
                            const ReportOptions& options);

// The document of an input read, written piece by piece; one line, no line end.
void writeJsonReport(std::string_view inputName, const Explanation& explanation,
                     const ReportOptions& options, const ReportSink& sink);

// The document of an input that could not be read or explained, with the line the error is
// about when it is about one line.
std::string jsonError(std::string_view inputName, const Status& error);

}  // namespace lossless

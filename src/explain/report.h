// The report of one explained input: attributes, components and dependencies as read, the
// initial tableau, the chase step by step, the final tableau, and the verdict with its reason
// (the all-distinguished row, or a relation that shows the join to be lossy). It is handed
// out in pieces as it is made, so a report never needs to be held whole; caps on the listed
// applications and on the tableau columns keep it readable, each saying what it left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "explain/explanation.h"

namespace lossless {

enum class ReportFormat { kText, kMarkdown, kLatex, kJson };

inline constexpr size_t kNoLimit = SIZE_MAX;
inline constexpr size_t kDefaultMaxSteps = 100;
inline constexpr size_t kDefaultMaxColumns = 20;

// The sections after the verdict that look past the join: whether the dependencies are
// preserved, the keys, each component's normal form, the repair of a lossy join, and the
// steps a lossless join's all-distinguished row depends on. A report without them is the
// report of the chase alone, byte for byte.
struct CheckSections {
  bool preservation = false;
  bool keys = false;
  bool forms = false;
  bool repair = false;
  bool why = false;

  static CheckSections all() { return {true, true, true, true, true}; }
  bool any() const { return preservation || keys || forms || repair || why; }
};

struct ReportOptions {
  ReportFormat format = ReportFormat::kText;
  bool steps = true;    // show the chase's applications
  bool colour = false;  // ANSI colour, text format only
  // The chase is followed in the tool's order for this many applications that change a cell;
  // after them it runs on unlisted to the verdict.
  size_t maxSteps = kDefaultMaxSteps;
  size_t maxColumns = kDefaultMaxColumns;  // tableaux show their first columns only
  // JSON only, for a reader that draws rows (the web page): the components, tableaux and
  // relation list their first maxRows rows, and a step the changes and agreeing rows among
  // them, each with the count of all, so the document stays small however many rows there are.
  size_t maxRows = kNoLimit;
  // Dependency lines read with multivalued (X->>Y) and join (*(A,B|B,C)) dependencies, and
  // chased by runGeneralChase; off, every line reads as lossless-join reads it.
  bool generalDependencies = false;
  CheckSections checks = {};  // none, unless asked for
  // Sets whose closures are shown after the verdict, each a comma-separated list of names.
  std::vector<std::string> closures = {};

  // The most applications a report lists, which are all a chase need keep.
  size_t stepsListed() const { return steps ? maxSteps : 0; }
};

// Receives the report piece by piece, in order.
using ReportSink = std::function<void(std::string_view)>;

// The text, Markdown and LaTeX reports; JSON has writeJsonReport (json_report.h).
void writeReport(const Explanation& explanation, const ReportOptions& options,
                 const ReportSink& sink);
// The whole report in one string.
std::string writeReport(const Explanation& explanation, const ReportOptions& options);

}  // namespace lossless

/*
 * Sorts each line into its section, adds components and dependencies to the shared model, and cuts
 * lines off text held in memory; the section number is the reader's only state, so lines must come
 * in file order, each once.
 */
#include "driver/section_reader.h"

#include <algorithm>

#include "chase/tableau.h"

namespace lossless {

// Symbols are numbered 1, 2, 3, ... over the cells, and cells are 32-bit.
static_assert(kMaxTableauCells < INT32_MAX);

LineOutcome SectionReader::readLine(std::string_view line) {
  LineOutcome outcome;
  // Checked first, so an overlong line is refused in every section, even one whose lines are
  // dropped; the error is tied to the line.
  if (line.size() > kMaxLineBytes) {
    outcome.error = "line longer than the limit of " + std::to_string(kMaxLineBytes) + " bytes";
    outcome.errorAtLine = true;
  } else if (line.empty()) {
    ++sectionNumber_;
    outcome.copy = true;
  } else if (sectionNumber_ == 0) {
    // A non-empty line in a section after the first two falls through every branch and keeps the
    // default outcome: not copied, no warnings, no error.
    outcome = readComponentLine(line);
  } else if (sectionNumber_ == 1) {
    outcome.copy = true;
    outcome.warnings = addDependencyLine(line, model_.registry, model_.dependencies);
  }
  return outcome;
}

LineOutcome SectionReader::readComponentLine(std::string_view line) {
  addComponentLine(line, model_.registry, model_.components);
  LineOutcome outcome;
  outcome.copy = true;
  // Rows without attributes count as one column each, so the rows stay within the limit too.
  if (exceedsCellLimit(model_.rowCount(), std::max(model_.attributeCount(), 1))) {
    outcome.error = "tableau of " + std::to_string(model_.rowCount()) + " rows x " +
                    std::to_string(model_.attributeCount()) + " attributes exceeds the limit of " +
                    std::to_string(kMaxTableauCells) + " cells";
  }
  return outcome;
}

std::string_view withoutLineEnd(std::string_view line, bool endedByLineFeed) {
  // Only a CR right before a LF is dropped: "a\r\n" gives "a", while a last line "a\r" with no LF
  // keeps its CR.
  if (endedByLineFeed && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string_view takeLine(std::string_view& text) {
  size_t lineFeed = text.find('\n');
  bool ended = lineFeed != std::string_view::npos;
  std::string_view line = withoutLineEnd(text.substr(0, lineFeed), ended);
  text.remove_prefix(ended ? lineFeed + 1 : text.size());
  return line;
}

}  // namespace lossless

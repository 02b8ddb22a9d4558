/*
 * Routes each input line by section, with empty lines separating sections; every empty line is
 * copied and advances the section count. Lines of section 0 are components, checked against the
 * cell limit after each one. Lines of section 1 are copied and read as general or functional
 * dependencies, as reading_ chooses. Other lines are neither copied nor stored here. lineNumber_
 * counts every line, including the one that fails.
 */
#include "text/section_reader.h"

#include <algorithm>

namespace lossless {

// Symbols are numbered 1, 2, 3, ... over the cells, and cells are 32-bit.
static_assert(kMaxTableauCells < INT32_MAX);

LineOutcome SectionReader::readLine(std::string_view line) {
  ++lineNumber_;
  LineOutcome outcome;
  // The length check comes first, so an overlong line is neither stored nor copied, and its error
  // carries its line number.
  if (line.size() > kMaxLineBytes) {
    outcome.status = Status::inputError(
        "line longer than the limit of " + std::to_string(kMaxLineBytes) + " bytes", lineNumber_);
  } else if (line.empty()) {
    ++sectionNumber_;
    outcome.copy = true;
  } else if (sectionNumber_ == 0) {
    outcome = readComponentLine(line);
  } else if (sectionNumber_ == 1) {
    outcome.copy = true;
    outcome.warnings =
        reading_ == DependencyReading::kGeneral
            ? addGeneralDependencyLine(line, model_.registry, model_.generalDependencies)
            : addDependencyLine(line, model_.registry, model_.dependencies);
  }
  return outcome;
}

LineOutcome SectionReader::readComponentLine(std::string_view line) {
  // The component is added before the check, so on failure the model already holds the row that
  // crossed the limit.
  addComponentLine(line, model_.registry, model_.components);
  LineOutcome outcome;
  outcome.copy = true;
  // Rows without attributes count as one column each, so the rows stay within the limit too.
  if (exceedsCellLimit(model_.rowCount(), std::max(model_.attributeCount(), 1))) {
    outcome.status = Status::inputError("tableau of " + std::to_string(model_.rowCount()) +
                                        " rows x " + std::to_string(model_.attributeCount()) +
                                        " attributes exceeds the limit of " +
                                        std::to_string(kMaxTableauCells) + " cells");
  }
  return outcome;
}

}  // namespace lossless

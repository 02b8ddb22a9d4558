// Everything a report says about one input before the chase: the model read exactly as the
// tool reads it, with the dependency lines and their warnings in file order, and the numbered
// tableau. It is read a line at a time, so the input is never held whole; it prints nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "recorded_chase/general_chase.h"
#include "chase/tableau.h"
#include "model/model.h"
#include "model/status.h"
#include "text/line_stream.h"
#include "text/section_reader.h"

namespace lossless {

// One non-empty line of the dependency section and what became of it.
struct DependencyLineRecord {
  int64_t lineNumber = 0;      // from 1
  size_t firstDependency = 0;  // [firstDependency, endDependency) index the model's list
  size_t endDependency = 0;
  std::vector<std::string> warnings;  // as the tool gives them, without the line number
};

// The report lists this many warnings at most; a file of ignored lines could hold millions.
inline constexpr int64_t kMaxWarningsListed = 1000;

struct Explanation {
  Model model;
  // Read with multivalued and join dependencies: the line records index
  // model.generalDependencies, and the chase has already run, since one that outgrows its row
  // limit refuses the input before any report.
  bool general = false;
  std::vector<DependencyLineRecord> dependencyLines;  // warnings past the cap left out
  int64_t warningCount = 0;                           // warnings listed and left out
  Tableau initial;                                    // numbered, before the chase
  Tableau generalFinal;
  GeneralChaseTrace generalTrace;
  Status status;  // not ok when the input cannot be explained; the fields above are then
                  // incomplete
};

// Receives every warning as its line is read: the line number and the text.
using WarningSink = std::function<void(int64_t, std::string_view)>;

// Reads an input into an Explanation through the tool's own run loop, then lays out and numbers
// the tableau, unless the input was refused. A general chase keeps only its first `stepsKept`
// steps, those a report lists, and counts the others.
Explanation readExplanation(LineSource& source, DependencyReading reading,
                            const WarningSink& onWarning = {}, size_t stepsKept = SIZE_MAX);

// How the options ask for dependency lines to be read.
inline DependencyReading readingOf(bool generalDependencies) {
  return generalDependencies ? DependencyReading::kGeneral : DependencyReading::kFunctional;
}

// Reads a whole input held in memory.
Explanation explainInput(std::string_view input,
                         DependencyReading reading = DependencyReading::kFunctional,
                         size_t stepsKept = SIZE_MAX);

// The final tableau of a lossy decomposition read as a relation: its distinct rows, in order,
// as row indexes. It satisfies every dependency, yet the join of its projections holds the
// all-distinguished tuple, which is none of its rows.
std::vector<int64_t> counterexampleRows(const Tableau& final);

}  // namespace lossless

// Everything a report says about one input before the chase: the model read exactly as the
// tool reads it, with the dependency lines and their warnings in file order, and the numbered
// tableau. It is read a line at a time, so the input is never held whole; it prints nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chase/general_chase.h"
#include "chase/tableau.h"
#include "driver/section_reader.h"
#include "model/model.h"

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
  std::vector<DependencyLineRecord> dependencyLines;  // warnings past the cap left empty
  int64_t warningCount = 0;                           // those listed and those left out
  Tableau initial;        // numbered, before the chase
  Tableau generalFinal;
  GeneralChaseTrace generalTrace;
  std::string error;      // the input cannot be explained; the fields above are then incomplete
  int64_t errorLine = 0;  // the line the error belongs to, or 0 when it is the input's
};

// Reads an input into an Explanation line by line, as the tool reads its input file.
class ExplanationReader {
 public:
  // Receives every warning as its line is read: the line number and the text.
  using WarningSink = std::function<void(int64_t, std::string_view)>;
  explicit ExplanationReader(WarningSink onWarning = {},
                             DependencyReading reading = DependencyReading::kFunctional);

  // False once the input has been refused; the error is then in the explanation.
  bool readLine(std::string_view line);
  // Lays out and numbers the tableau after the last line, unless the input was refused.
  Explanation finish();

 private:
  void chaseGeneral();

  Explanation explanation_;
  SectionReader sections_;
  int64_t lineNumber_ = 0;
  WarningSink onWarning_;
};

// How the options ask for dependency lines to be read.
inline DependencyReading readingOf(bool generalDependencies) {
  return generalDependencies ? DependencyReading::kGeneral : DependencyReading::kFunctional;
}

// Reads a whole input held in memory.
Explanation explainInput(std::string_view input,
                         DependencyReading reading = DependencyReading::kFunctional);

// The reason given for an input whose general chase outgrew its limit.
std::string chaseLimitError(int32_t attributeCount);

// The final tableau of a lossy decomposition read as a relation: its distinct rows, in order,
// as row indexes. It satisfies every dependency, yet the join of its projections holds the
// all-distinguished tuple, which is none of its rows.
std::vector<int64_t> counterexampleRows(const Tableau& final);

}  // namespace lossless

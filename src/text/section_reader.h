// Routes the input's lines by section. Empty lines separate sections and are copied; the
// non-empty lines of section 0 are components, those of section 1 dependencies, and those of
// later sections are dropped. The reader owns no line: each is handled once, in file order,
// which numbers the lines that a refusal names.
// It refuses what would outgrow the limits: a line longer than kMaxLineBytes, and a tableau
// beyond kMaxTableauCells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "model/status.h"

namespace lossless {

// Longer lines are refused: a line is held whole while it is read and parsed, so this
// bounds the memory one line can take, whatever the input.
inline constexpr size_t kMaxLineBytes = size_t{1} << 24;

struct LineOutcome {
  bool copy = false;                  // the line belongs in the output file
  std::vector<std::string> warnings;  // the line was handled, but not all of it could be used
  Status status;                      // not ok when the run cannot go on
};

// How dependency lines are read: as the tool reads them, or with multivalued and join
// dependencies into Model::generalDependencies.
enum class DependencyReading { kFunctional, kGeneral };

class SectionReader {
 public:
  explicit SectionReader(Model& model, DependencyReading reading = DependencyReading::kFunctional)
      : model_(model), reading_(reading) {}

  LineOutcome readLine(std::string_view line);

 private:
  LineOutcome readComponentLine(std::string_view line);

  Model& model_;
  DependencyReading reading_;
  int64_t sectionNumber_ = 0;
  int64_t lineNumber_ = 0;  // of the line being read, from 1
};

// The last line of the output: the verdict, in the words of the file format.
inline std::string_view verdictLine(bool lossless) {
  return lossless ? "vesztesegmentes" : "nem vesztesegmentes";
}

}  // namespace lossless

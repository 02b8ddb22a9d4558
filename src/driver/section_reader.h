// Routes the input's lines by section. Empty lines separate sections and are copied; the
// non-empty lines of section 0 are components, those of section 1 dependencies, and those of
// later sections are dropped. The reader owns no line: each is handled once, in file order.
// It refuses what would outgrow the limits: a line longer than kMaxLineBytes, and a tableau
// beyond kMaxTableauCells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"

namespace lossless {

// Longer lines are refused: a line is held whole while it is read and parsed, so this
// bounds the memory one line can take, whatever the input.
inline constexpr size_t kMaxLineBytes = size_t{1} << 24;

struct LineOutcome {
  bool copy = false;         // the line belongs in the output file
  std::vector<std::string> warnings;  // the line was handled, but not all of it could be used
  std::string error;         // the run cannot go on
  bool errorAtLine = false;  // the error is about this line rather than the whole input
};

class SectionReader {
 public:
  explicit SectionReader(Model& model) : model_(model) {}

  LineOutcome readLine(std::string_view line);

 private:
  LineOutcome readComponentLine(std::string_view line);

  Model& model_;
  int64_t sectionNumber_ = 0;
};

// A line without its line end: a CR right before the LF belongs to the line end.
std::string_view withoutLineEnd(std::string_view line, bool endedByLineFeed);

// Cuts the next line off the front of a text held in memory, the way the tool reads a file:
// up to and without its line end; the text after the last LF is the last line.
std::string_view takeLine(std::string_view& text);

inline constexpr std::string_view kLosslessVerdict = "vesztesegmentes";
inline constexpr std::string_view kLossyVerdict = "nem vesztesegmentes";

inline std::string_view verdictLine(bool lossless) {
  return lossless ? kLosslessVerdict : kLossyVerdict;
}

}  // namespace lossless

// A run on an input held in memory: the same run loop as the tool's, over a text source and a
// text sink, giving the output file's text, the warnings and the verdict exactly as the tool
// would from a file. Tests and fuzzing drive the tool through it without the file system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/line_stream.h"
#include "text/section_reader.h"

namespace lossless {

// The lines of a text in memory, cut the way the tool reads a file: each up to and without its
// line end; the text after the last LF is the last line. Reading it never fails.
class TextSource : public LineSource {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}
  bool nextLine(std::string_view& line) override;
  Status readStatus() const override { return Status(); }

 private:
  std::string_view text_;
};

// Output lines gathered in memory, each with its LF; writing never fails.
class TextSink : public LineSink {
 public:
  bool writeLine(std::string_view line) override;
  Status writeStatus() const override { return Status(); }

  std::string text;
};

struct TextRunResult {
  std::string output;                 // the output file's bytes; what was written before an error
  std::vector<std::string> warnings;  // "LINE: warning: reason"
  std::string error;                  // empty when the run reached its verdict; "LINE: reason"
                                      // when it is about one line
  bool lossless = false;
};

TextRunResult runOnText(std::string_view input);

// The run without its verdict: the lines the output file copies, the warnings and any error of
// reading, with the dependency lines read as `reading` says. The closing empty line and the
// verdict are the caller's, from whatever chase it runs on the same input.
TextRunResult readOnText(std::string_view input, DependencyReading reading);

}  // namespace lossless

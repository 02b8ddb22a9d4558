// The two ends of a run: a source of input lines and a sink for output lines, backed by files
// in the tool and by memory in tests and fuzzing. A source gives each line once, in order and
// without its line end; a sink takes a line whole (with its LF) or not at all. Either stops at
// its first failure and keeps it as its status.
#pragma once

#include <string_view>

#include "model/status.h"

namespace lossless {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line, valid until the next call; false at the end of the input or on a failure.
  virtual bool nextLine(std::string_view& line) = 0;
  // Ok unless reading failed.
  virtual Status readStatus() const = 0;
};

class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual bool writeLine(std::string_view line) = 0;
  // Sends every line taken so far on its way without waiting for it, so that it is written
  // while the run works on; waitWritten still waits for it.
  virtual void startWriting() {}
  // Returns once every line taken is in its place; false if one could not be written.
  virtual bool waitWritten() { return writeStatus().ok(); }
  // Ok unless a write failed.
  virtual Status writeStatus() const = 0;
};

// A sink for a reading that keeps no copy of the input.
class DiscardingSink : public LineSink {
 public:
  bool writeLine(std::string_view) override { return true; }
  Status writeStatus() const override { return Status(); }
};

// A line without its line end: a CR right before the LF belongs to the line end.
inline std::string_view withoutLineEnd(std::string_view line, bool endedByLineFeed) {
  if (endedByLineFeed && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace lossless

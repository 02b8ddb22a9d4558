#include "text/run_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chase/chase.h"
#include "text/section_reader.h"
#include "text/text_run.h"

namespace lossless {
namespace {

// Takes `room` lines, then fails as a full disk would.
class FullSink : public TextSink {
 public:
  explicit FullSink(int room) : room_(room) {}
  bool writeLine(std::string_view line) override {
    return room_-- > 0 ? TextSink::writeLine(line) : false;
  }
  Status writeStatus() const override {
    return room_ < 0 ? Status::outputError("No space left on device") : Status();
  }

 private:
  int room_;
};

// What the run told its listener, in order: a line number per line, 0 for the input copied.
struct Heard : RunListener {
  void lineRead(int64_t lineNumber, const std::vector<std::string>&) override {
    events.push_back(lineNumber);
  }
  void inputCopied() override { events.push_back(0); }

  std::vector<int64_t> events;
};

// Five lines to copy, then the closing empty line and the verdict.
constexpr std::string_view kInput = "A,B\nB,C\n\nA->X\nB->C\n";

// A failed write ends the run on the spot: the line is not reported as read, nothing later is
// written, and the status is the sink's.
TEST(RunLoop, StopsAtTheFirstFailedWrite) {
  static const struct {
    int room;
    std::vector<int64_t> heard;
  } kCases[] = {
      {0, {}},
      {3, {1, 2, 3}},
      {5, {1, 2, 3, 4, 5}},
      {6, {1, 2, 3, 4, 5, 0}},
  };
  for (const auto& c : kCases) {
    TextSource source(kInput);
    FullSink sink(c.room);
    Heard heard;
    RunResult result = runOnLines(source, sink, testLossless, heard);
    EXPECT_EQ(result.status.subject(), Status::Subject::kOutput) << c.room;
    EXPECT_EQ(result.status.reason(), "No space left on device") << c.room;
    EXPECT_EQ(heard.events, c.heard) << c.room;
    EXPECT_EQ(std::count(sink.text.begin(), sink.text.end(), '\n'), c.room) << c.room;
  }
}

TEST(RunLoop, RefusalNamesItsLineAndStopsReading) {
  std::string input = "A\n" + std::string(kMaxLineBytes + 1, 'B') + "\nC\n";
  TextSource source(input);
  TextSink sink;
  Heard heard;
  RunResult result = runOnLines(source, sink, testLossless, heard);
  EXPECT_EQ(result.status.subject(), Status::Subject::kInput);
  EXPECT_EQ(result.status.lineNumber(), 2);
  EXPECT_EQ(heard.events, (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(sink.text, "A\n");
}

}  // namespace
}  // namespace lossless

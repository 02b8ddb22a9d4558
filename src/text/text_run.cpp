/*
 * Runs the tool's line loop over text held in memory: TextSource cuts the input into lines,
 * TextSink gathers the written lines, and WarningList turns each line's warnings into numbered
 * strings inside the result. runOnText goes on to the chase's verdict, while readOnText stops
 * after reading into a Model of its own.
 */
#include "text/text_run.h"

#include "chase/chase.h"
#include "text/run_loop.h"

namespace lossless {
namespace {

class WarningList : public RunListener {
 public:
  explicit WarningList(std::vector<std::string>& warnings) : warnings_(warnings) {}
  void lineRead(int64_t lineNumber, const std::vector<std::string>& warnings) override {
    for (const std::string& warning : warnings) {
      warnings_.push_back(std::to_string(lineNumber) + ": warning: " + warning);
    }
  }

 private:
  std::vector<std::string>& warnings_;
};

}  // namespace

bool TextSource::nextLine(std::string_view& line) {
  if (text_.empty()) return false;
  size_t lineFeed = text_.find('\n');
  bool ended = lineFeed != std::string_view::npos;
  line = withoutLineEnd(text_.substr(0, lineFeed), ended);
  // After a last line with no LF the whole rest is dropped, so the next call finds the text empty
  // and returns false; for "a\n" the one line is "a" and no empty line follows it.
  text_.remove_prefix(ended ? lineFeed + 1 : text_.size());
  return true;
}

bool TextSink::writeLine(std::string_view line) {
  text.append(line).push_back('\n');
  return true;
}

TextRunResult runOnText(std::string_view input) {
  TextRunResult result;
  TextSource source(input);
  TextSink sink;
  WarningList warnings(result.warnings);
  RunResult run = runOnLines(source, sink, testLossless, warnings);
  result.output = std::move(sink.text);
  result.error = run.status.toString();
  result.lossless = run.lossless;
  return result;
}

TextRunResult readOnText(std::string_view input, DependencyReading reading) {
  TextRunResult result;
  TextSource source(input);
  TextSink sink;
  WarningList warnings(result.warnings);
  Model model;
  result.error = readInput(source, sink, model, warnings, reading).toString();
  result.output = std::move(sink.text);
  return result;
}

}  // namespace lossless

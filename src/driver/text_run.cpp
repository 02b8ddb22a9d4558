/*
 * Runs the tool on text held in memory: each line goes through a SectionReader, copied lines and
 * line-numbered warnings are collected, and the first error ends the run without a verdict;
 * otherwise an empty line and the verdict close the output.
 */
#include "driver/text_run.h"

#include "chase/chase.h"
#include "driver/section_reader.h"

namespace lossless {

TextRunResult runOnText(std::string_view input) {
  TextRunResult result;
  Model model;
  SectionReader sections(model);
  size_t lineNumber = 0;
  // The loop ends when the text is empty, so "a\n" and "a" both give the single line "a", with no
  // empty line after it.
  while (!input.empty()) {
    std::string_view line = takeLine(input);
    ++lineNumber;
    LineOutcome outcome = sections.readLine(line);
    if (outcome.copy) result.output.append(line).push_back('\n');
    for (const std::string& warning : outcome.warnings) {
      result.warnings.push_back(std::to_string(lineNumber) + ": warning: " + warning);
    }
    if (!outcome.error.empty()) {
      result.error =
          outcome.errorAtLine ? std::to_string(lineNumber) + ": " + outcome.error : outcome.error;
      return result;
    }
  }
  result.lossless = testLossless(model);
  result.output.append("\n").append(verdictLine(result.lossless)).push_back('\n');
  return result;
}

}  // namespace lossless

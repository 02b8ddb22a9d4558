/*
 * Checks runOnText, the in-memory run. Its output copies the input lines with LF endings and then
 * adds an empty line and the verdict, "vesztesegmentes" when the decomposition is lossless and
 * "nem vesztesegmentes" when it is not. It also reports warnings naming their line and refuses
 * lines over the length limit.
 */
#include "text/text_run.h"

#include <gtest/gtest.h>

#include <string>

#include "sample_inputs.h"
#include "text/section_reader.h"

namespace lossless {
namespace {

TEST(RunOnText, OutputFileText) {
  // As the cases show, CR LF becomes LF, a missing final LF is added, and other bytes, even NUL or
  // a lone CR, are kept. Lines after the empty line that closes the dependencies are dropped, but
  // empty lines among them are still written.
  static const struct {
    const char* name;
    std::string input;
    std::string output;
  } kCases[] = {
      {"worked example", "A,B\nB,C\n\nA->B\nB->C\n", "A,B\nB,C\n\nA->B\nB->C\n\nvesztesegmentes\n"},
      {"without B->C", "A,B\nB,C\n\nA->B\n", "A,B\nB,C\n\nA->B\n\nnem vesztesegmentes\n"},
      {"no final LF", "A,B\nB,C\n\nA->B\nB->C", "A,B\nB,C\n\nA->B\nB->C\n\nvesztesegmentes\n"},
      {"CR LF", "A,B\r\nB,C\r\n\r\nA->B\r\nB->C\r\n",
       "A,B\nB,C\n\nA->B\nB->C\n\nvesztesegmentes\n"},
      {"later section", "A,B\nB,C\n\n\nB->C\n", "A,B\nB,C\n\n\n\nnem vesztesegmentes\n"},
      {"later sections keep empty lines", "A\n\nA->A\n\nx\n\ny\n",
       "A\n\nA->A\n\n\n\nvesztesegmentes\n"},
      {"empty input", "", "\nnem vesztesegmentes\n"},
      {"dependencies only", "\nA->B\n", "\nA->B\n\nnem vesztesegmentes\n"},
      {"bytes kept", std::string("A\0\x80\x1a,B\rC\n", 9),
       std::string("A\0\x80\x1a,B\rC\n\nvesztesegmentes\n", 26)},
      {"final CR without LF is a byte", "A,B\r", "A,B\r\n\nvesztesegmentes\n"},
      {"blank line is a component", "A\n \n\nA-> \n", "A\n \n\nA-> \n\nnem vesztesegmentes\n"},
  };
  for (const auto& c : kCases) {
    TextRunResult result = runOnText(c.input);
    EXPECT_EQ(result.output, c.output) << c.name;
    EXPECT_EQ(result.error, "") << c.name;
  }
}

// lossless-join has no multivalued or join dependencies: X->>Y is X->Y, and a join
// dependency a line without right side.
TEST(RunOnText, ReadsMultivaluedArrowsAsFunctional) {
  TextRunResult mvd = runOnText("A,B\nB,C,D\n\nB->>C\n*(A,B|B,C,D)\n");
  EXPECT_FALSE(mvd.lossless);
  EXPECT_EQ(mvd.warnings, std::vector<std::string>{"5: warning: no right side; line ignored"});
  TextRunResult fd = runOnText("A,B\nB,C\n\nB->>C\n");
  EXPECT_TRUE(fd.lossless);
  EXPECT_EQ(fd.output, "A,B\nB,C\n\nB->>C\n\nvesztesegmentes\n");
}

TEST(RunOnText, WarningsNameTheLine) {
  // B->X names no component attribute and A has no right side; both are skipped, and A->B, B->C
  // still make the join lossless.
  TextRunResult result = runOnText("A,B\nB,C\n\nA->B\nB->X\nA\nB->C\n");
  EXPECT_EQ(result.warnings,
            (std::vector<std::string>{
                "5: warning: 'X' is not an attribute of any component; dependency ignored",
                "6: warning: no right side; line ignored"}));
  EXPECT_TRUE(result.lossless);
}

TEST(RunOnText, LinesBeyondTheLengthLimitAreRefused) {
  // A line of exactly kMaxLineBytes is accepted, whether it ends in LF or CR LF, so the CR does
  // not count toward the limit.
  const std::string longest(kMaxLineBytes, 'A');
  EXPECT_EQ(runOnText(longest + "\n").error, "");
  EXPECT_EQ(runOnText("B\n\n" + longest + "\r\n").error, "");
  TextRunResult refused = runOnText("B\n\n" + longest + "A\r\nB->B\n");
  EXPECT_EQ(refused.error,
            "3: line longer than the limit of " + std::to_string(kMaxLineBytes) + " bytes");
  EXPECT_EQ(refused.output, "B\n\n");
}

TEST(RunOnText, ManyComponents) {
  // The 150-arm star is lossy with no dependencies or with only K->A7, and lossless once all 150
  // K->Ai are given.
  std::string input = starComponents(150);
  EXPECT_FALSE(runOnText(input).lossless);
  EXPECT_FALSE(runOnText(input + "\nK->A7\n").lossless);
  EXPECT_TRUE(runOnText(starInput(150)).lossless);
}

}  // namespace
}  // namespace lossless

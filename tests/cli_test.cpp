// Runs the built tool on files in a scratch directory and checks the output file, the
// standard streams and the exit status byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "sample_inputs.h"
#include "scratch_directory.h"
#include "text/section_reader.h"

namespace {

namespace fs = std::filesystem;

using lossless::readFile;
using lossless::Result;
using lossless::writeFile;

// The environment that preloads the I/O faults into the tool, the sanitizers' runtime after it.
const std::string kIoFaults =
    std::string("LD_PRELOAD='") + IO_FAULTS_PATH + "' ASAN_OPTIONS=verify_asan_link_order=0";

class Cli : public lossless::ScratchDirectory {
 protected:
  // Runs the tool in the scratch directory. All three are shell text: `setup` comes before
  // the tool (variables, ulimit), `redirections` after its arguments.
  Result run(const std::string& arguments, const std::string& redirections = ">.stdout 2>.stderr",
             const std::string& setup = "") {
    return runShell(setup + " '" LOSSLESS_JOIN_PATH "' " + arguments + " " + redirections);
  }

  // Runs the tool with its address space capped, so that it must keep within the memory it
  // is given. The sanitizers reserve terabytes of address space and cannot run so.
  Result runWithMemoryLimit(const std::string& arguments, int megabytes) {
    return run(arguments, ">.stdout 2>.stderr",
               "ulimit -v " + std::to_string(megabytes * 1024) + " &&");
  }

  void copyFixture(const std::string& name, const std::string& as = "") {
    fs::copy_file(fs::path(FIXTURE_DIR) / name, dir_ / (as.empty() ? name : as));
  }
  std::string fixture(const std::string& name) { return readFile(fs::path(FIXTURE_DIR) / name); }
  std::string file(const std::string& name) { return readFile(dir_ / name); }
};

TEST_F(Cli, WorkedExampleInEveryLineEnding) {
  for (const char* input : {"worked.txt", "worked_crlf.txt", "worked_no_final_lf.txt"}) {
    copyFixture(input);
    Result result = run(std::string(input) + " out.txt");
    EXPECT_EQ(result.status, 0) << input;
    EXPECT_EQ(result.out, "\n") << input;
    EXPECT_EQ(result.err, "") << input;
    EXPECT_EQ(file("out.txt"), fixture("worked.expected")) << input;
  }
}

TEST_F(Cli, SectionsBeyondTheSecondAreNotCopied) {
  copyFixture("later_sections.txt");
  EXPECT_EQ(run("later_sections.txt out.txt").status, 0);
  EXPECT_EQ(file("out.txt"), fixture("later_sections.expected"));
}

TEST_F(Cli, MalformedDependencyLinesWarnWithTheirLineNumber) {
  copyFixture("malformed.txt");
  Result result = run("malformed.txt out.txt");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "\n");
  EXPECT_EQ(result.err, fixture("malformed.stderr"));
  EXPECT_EQ(file("out.txt"), fixture("malformed.expected"));
}

TEST_F(Cli, DefaultNamesForAnyOtherArgumentCount) {
  copyFixture("worked.txt", "input2k.txt");
  static const struct {
    const char* arguments;
    const char* warning;
  } kCases[] = {
      {"", ""},
      {"worked.txt",
       "lossless-join: warning: expected no arguments or 2 (INPUT OUTPUT), got 1; arguments "
       "ignored, using input2k.txt and output.txt\n"},
      {"a b c",
       "lossless-join: warning: expected no arguments or 2 (INPUT OUTPUT), got 3; arguments "
       "ignored, using input2k.txt and output.txt\n"},
  };
  for (const auto& c : kCases) {
    fs::remove(dir_ / "output.txt");
    Result result = run(c.arguments);
    EXPECT_EQ(result.status, 0) << c.arguments;
    EXPECT_EQ(result.err, c.warning) << c.arguments;
    EXPECT_EQ(file("output.txt"), fixture("worked.expected")) << c.arguments;
  }
}

TEST_F(Cli, MissingInputLeavesOutputAlone) {
  writeFile(dir_ / "out.txt", "precious\n");
  Result result = run("missing.txt out.txt");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "lossless-join: missing.txt: No such file or directory\n");
  EXPECT_EQ(file("out.txt"), "precious\n");

  EXPECT_EQ(run("missing.txt new.txt").status, 1);
  EXPECT_FALSE(fs::exists(dir_ / "new.txt"));
}

TEST_F(Cli, MissingDefaultInputShowsUsage) {
  Result result = run("");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "lossless-join: input2k.txt: No such file or directory\n"
            "usage: lossless-join [INPUT OUTPUT]\n");
  EXPECT_FALSE(fs::exists(dir_ / "output.txt"));
}

TEST_F(Cli, InputThatIsADirectory) {
  fs::create_directory(dir_ / "folder");
  Result result = run("folder out.txt");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lossless-join: folder: Is a directory\n");
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
}

TEST_F(Cli, OutputThatIsTheInput) {
  copyFixture("worked.txt");
  fs::create_symlink("worked.txt", dir_ / "link.txt");
  fs::create_hard_link(dir_ / "worked.txt", dir_ / "hard.txt");
  for (const char* output : {"worked.txt", "./worked.txt", "link.txt", "hard.txt"}) {
    Result result = run(std::string("worked.txt ") + output);
    EXPECT_EQ(result.status, 1) << output;
    EXPECT_EQ(result.err, std::string("lossless-join: ") + output + ": input file is output file\n")
        << output;
    EXPECT_EQ(file("worked.txt"), fixture("worked.txt")) << output;
  }
}

// A file that no one may write, not even root (a read-only sysfs attribute): opening it as the
// output fails, so only the check by name gives the message that says what is wrong.
TEST_F(Cli, UnwritableInputNamedAsTheOutput) {
  const std::string kFile = "/sys/devices/system/cpu/online";
  if (!fs::exists(kFile)) GTEST_SKIP() << "no " << kFile;
  Result result = run(kFile + " " + kFile);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lossless-join: " + kFile + ": input file is output file\n");
}

// The output name is a link that another thread keeps switching between the input and a file
// of its own while the tool runs again and again: whenever the tool opens the input as its
// output, it must find out before changing a byte of it.
TEST_F(Cli, OutputLinkSwitchedToTheInputMidRun) {
  copyFixture("worked.txt");
  ASSERT_EQ(::symlink("other.txt", (dir_ / "out.txt").c_str()), 0);
  std::atomic<bool> stop = false;
  std::thread switcher([&] {
    std::string spare = (dir_ / "spare.txt").string(), link = (dir_ / "out.txt").string();
    for (bool toInput = true; !stop; toInput = !toInput) {
      // A rename puts the new link in place at once: the name never goes missing.
      if (::symlink(toInput ? "worked.txt" : "other.txt", spare.c_str()) == 0) {
        ::rename(spare.c_str(), link.c_str());
      }
    }
  });
  for (int attempt = 0; attempt < 200; ++attempt) {
    Result result = run("worked.txt out.txt");
    if (file("worked.txt") != fixture("worked.txt")) {
      ADD_FAILURE() << "the input changed on run " << attempt << ", status " << result.status;
      break;
    }
    bool refused = result.err == "lossless-join: out.txt: input file is output file\n";
    EXPECT_TRUE(result.status == 0 || (result.status == 1 && refused)) << result.err;
  }
  stop = true;
  switcher.join();
}

TEST_F(Cli, OutputThatCannotBeWritten) {
  copyFixture("worked.txt");
  Result full = run("worked.txt /dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "lossless-join: /dev/full: No space left on device\n");

  fs::create_directory(dir_ / "folder");
  Result folder = run("worked.txt folder");
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "lossless-join: folder: Is a directory\n");
  EXPECT_EQ(file("worked.txt"), fixture("worked.txt"));
}

TEST_F(Cli, MoreThanAHundredComponents) {
  std::string input = lossless::starInput(250);
  writeFile(dir_ / "in.txt", input);
  EXPECT_EQ(run("in.txt out.txt").status, 0);
  EXPECT_EQ(file("out.txt"), input + "\nvesztesegmentes\n");
}

TEST_F(Cli, TableauBeyondTheCellLimitIsRefused) {
  writeFile(dir_ / "in.txt", lossless::beyondTheCellLimit());
  Result result = run("in.txt out.txt");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "lossless-join: in.txt: tableau of 13422 rows x 20000 attributes exceeds the limit "
            "of 268435456 cells\n");
}

TEST_F(Cli, ReadErrorPartWayThroughTheInput) {
  copyFixture("worked.txt");
  // The first nine bytes are the component section and its empty line.
  Result result = run("worked.txt out.txt", ">.stdout 2>.stderr", "FAIL_READ_AFTER=9 " + kIoFaults);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "lossless-join: worked.txt: Input/output error\n");
  EXPECT_EQ(file("out.txt"), "A,B\nB,C\n\n");
  EXPECT_EQ(file("worked.txt"), fixture("worked.txt"));
}

// The file size limit stops the output part way through the dependencies: the file keeps the
// whole lines before the one that failed, and standard error has the warnings of exactly those
// lines, then the failure. The warnings go to a pipe, which the limit does not reach.
TEST_F(Cli, FileSizeLimitStopsTheCopyAndTheWarningsAtTheSameLine) {
  std::vector<std::string> lines = {"A,B", "B,C", ""};
  for (int i = 0; i < 8000; ++i) lines.push_back(i % 40 == 0 ? "A->Z" + std::to_string(i) : "A->B");
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  writeFile(dir_ / "in.txt", input);
  Result result = run("in.txt out.txt", "2>&1 >.stdout | cat >.stderr", "ulimit -f 20 &&");
  std::string written = file("out.txt");
  ASSERT_GT(written.size(), 1000u);
  ASSERT_LT(written.size(), input.size() / 2);
  EXPECT_EQ(written, input.substr(0, written.size()));
  EXPECT_EQ(written.back(), '\n');
  std::string warnings;
  size_t copied = 0;
  for (size_t i = 0; copied < written.size(); copied += lines[i].size() + 1, ++i) {
    if (lines[i].find('Z') == std::string::npos) continue;
    warnings += "lossless-join: in.txt:" + std::to_string(i + 1) + ": warning: '" +
                lines[i].substr(3) + "' is not an attribute of any component; dependency ignored\n";
  }
  EXPECT_EQ(result.err, warnings + "lossless-join: out.txt: File too large\n");
}

// A write may write less than asked: a part of the line, or the line without its LF. The rest
// follows, so the file is the same as from whole writes, short lines and long ones alike.
TEST_F(Cli, ShortWritesAreCompleted) {
  copyFixture("malformed.txt");
  std::string longLine = "K";
  for (int i = 0; i < 2000; ++i) longLine += ",L" + std::to_string(i);
  std::string withLongLine = longLine + "\nK,M\n\nK->M\n";
  writeFile(dir_ / "long.txt", withLongLine);
  // Past 64 KB a line is gathered with its LF, not copied to meet it.
  std::string longerLine = "K";
  for (int i = 0; i < 20000; ++i) longerLine += ",L" + std::to_string(i);
  std::string withLongerLine = "K,M\n" + longerLine + "\n\nK->M\n";
  writeFile(dir_ / "longer.txt", withLongerLine);
  static const struct {
    const char* input;
    std::string expected;
  } kCases[] = {
      {"malformed.txt", fixture("malformed.expected")},
      {"long.txt", withLongLine + "\nvesztesegmentes\n"},
      {"longer.txt", withLongerLine + "\nvesztesegmentes\n"},
  };
  for (const auto& c : kCases) {
    for (const char* most : {"0", "1", "3", "1000000"}) {
      Result result = run(std::string(c.input) + " out.txt", ">.stdout 2>.stderr",
                          "SHORT_WRITE=" + std::string(most) + " " + kIoFaults);
      EXPECT_EQ(result.status, 0) << c.input << " " << most;
      EXPECT_EQ(file("out.txt"), c.expected) << c.input << " " << most;
    }
  }
}

TEST_F(Cli, DanglingSymbolicLinkAsOutputCreatesItsTarget) {
  copyFixture("worked.txt");
  fs::create_symlink("target.txt", dir_ / "link.txt");
  Result result = run("worked.txt link.txt");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(file("target.txt"), fixture("worked.expected"));

  fs::create_symlink("missing/target.txt", dir_ / "nowhere.txt");
  Result nowhere = run("worked.txt nowhere.txt");
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_EQ(nowhere.err, "lossless-join: nowhere.txt: No such file or directory\n");
  EXPECT_EQ(file("worked.txt"), fixture("worked.txt"));
}

TEST_F(Cli, StandardOutputThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  copyFixture("worked.txt");
  static const struct {
    const char* redirection;
    const char* message;
  } kCases[] = {
      {">&-", "lossless-join: standard output: Bad file descriptor\n"},
      {">/dev/full", "lossless-join: standard output: No space left on device\n"},
  };
  for (const auto& c : kCases) {
    fs::remove(dir_ / "out.txt");
    Result result = run("worked.txt out.txt", std::string(c.redirection) + " 2>.stderr");
    EXPECT_EQ(result.status, 0) << c.redirection;
    EXPECT_EQ(result.err, c.message) << c.redirection;
    // With descriptor 1 closed, no file may take its place and receive the empty line.
    EXPECT_EQ(file("out.txt"), fixture("worked.expected")) << c.redirection;
    EXPECT_EQ(file("worked.txt"), fixture("worked.txt")) << c.redirection;
  }
}

// With standard error closed, and standard input or output too, the two files would take the
// free descriptors and messages meant for standard error would land in the output file.
TEST_F(Cli, ClosedStandardStreamsAreNotTakenByTheFiles) {
  copyFixture("malformed.txt");
  for (const char* redirections : {"<&- 2>&-", ">&- 2>&-", "<&- >&- 2>&-"}) {
    Result result = run("malformed.txt out.txt", redirections);
    EXPECT_EQ(result.status, 0) << redirections;
    EXPECT_EQ(file("out.txt"), fixture("malformed.expected")) << redirections;
  }
}

// Standard output redirected to the output file itself: its empty line follows the verdict,
// written where the file ends, and no byte of the copy is overwritten.
TEST_F(Cli, StandardOutputThatIsTheOutputFile) {
  copyFixture("worked.txt");
  for (const char* redirection : {">out.txt", ">>out.txt"}) {
    writeFile(dir_ / "out.txt", "left from an earlier run\n");
    Result result = run("worked.txt /dev/stdout", std::string(redirection) + " 2>.stderr");
    EXPECT_EQ(result.status, 0) << redirection;
    EXPECT_EQ(result.err, "") << redirection;
    EXPECT_EQ(file("out.txt"), fixture("worked.expected") + "\n") << redirection;
  }
}

// Runs started together on one output name: each waits for the one before it, so the file
// that remains is one run's whole output, never lines of several.
TEST_F(Cli, RunsSharingAnOutputFileFollowEachOther) {
  constexpr int kRuns = 12;
  std::vector<std::string> expected;
  std::string runs;
  for (int i = 0; i < kRuns; ++i) {
    std::string input;
    for (int row = 0; row < 20000 + 997 * i; ++row) {
      input += "K" + std::to_string(i) + ",A" + std::to_string(row % 50) + "\n";
    }
    input += "\nK" + std::to_string(i) + "->A0\n";
    std::string name = "in" + std::to_string(i) + ".txt";
    writeFile(dir_ / name, input);
    ASSERT_EQ(run(name + " alone.txt").status, 0);
    expected.push_back(file("alone.txt"));
    runs += "'" LOSSLESS_JOIN_PATH "' " + name + " shared.txt >/dev/null 2>>.stderr & ";
  }
  Result result = runShell(runs + "wait");
  EXPECT_EQ(result.err, "");
  std::string shared = file("shared.txt");
  EXPECT_NE(std::find(expected.begin(), expected.end(), shared), expected.end())
      << "the shared file is no run's output: " << shared.size() << " bytes";
}

TEST_F(Cli, StandardOutputIntoAClosedPipe) {
  copyFixture("worked.txt");
  Result result = runIntoClosedPipe({LOSSLESS_JOIN_PATH, "worked.txt", "out.txt"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "lossless-join: standard output: Broken pipe\n");
  EXPECT_EQ(file("out.txt"), fixture("worked.expected"));
}

// Under a file size limit the run ends with the message of a failed write, the file holding
// whole lines only and no verdict.
TEST_F(Cli, OutputBeyondTheFileSizeLimit) {
  std::string input;
  for (int i = 0; i < 200; ++i) input += "A,B" + std::to_string(i) + "\n";
  writeFile(dir_ / "in.txt", input);
  Result result = run("in.txt out.txt", ">.stdout 2>.stderr", "ulimit -f 1 &&");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lossless-join: out.txt: File too large\n");
  std::string output = file("out.txt");
  EXPECT_FALSE(output.empty());
  EXPECT_LE(output.size(), 512u);
  EXPECT_EQ(input.rfind(output, 0), 0u);
  EXPECT_EQ(output.back(), '\n');
}

// Room for all but the last 12 bytes of the verdict line: the file goes back to its length
// before the verdict, so no failed run leaves a verdict, whole or cut.
TEST_F(Cli, VerdictLineThatDoesNotFitIsTakenBack) {
  // 1020 bytes up to the verdict with the closing empty line; 1024 allowed.
  std::string input = "A,B," + std::string(1004, 'X') + "\nB,C\n\nB->C\n";
  writeFile(dir_ / "in.txt", input);
  Result result = run("in.txt out.txt", ">.stdout 2>.stderr", "trap '' XFSZ; ulimit -f 2 &&");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lossless-join: out.txt: File too large\n");
  EXPECT_EQ(file("out.txt"), input + "\n");
}

TEST_F(Cli, NamesThatWouldNotReadPlainlyAreQuoted) {
  copyFixture("worked.txt");
  writeFile(dir_ / "out.txt", "precious\n");
  static const struct {
    const char* arguments;
    const char* message;
  } kCases[] = {
      {"'' out.txt", "lossless-join: '': No such file or directory\n"},
      {"worked.txt ''", "lossless-join: '': No such file or directory\n"},
      {"'' ''", "lossless-join: '': No such file or directory\n"},
      {"'my input.txt' out.txt", "lossless-join: 'my input.txt': No such file or directory\n"},
      {"\"$(printf 'in\\nput')\" out.txt",
       "lossless-join: 'in\\x0aput': No such file or directory\n"},
      {"\"$(printf 'c1\\302\\233')\" out.txt",
       "lossless-join: 'c1\\xc2\\x9b': No such file or directory\n"},
      {"\"$(printf 'raw\\233')\" out.txt",
       "lossless-join: 'raw\\x9b': No such file or directory\n"},
  };
  for (const auto& c : kCases) {
    Result result = run(c.arguments);
    EXPECT_EQ(result.status, 1) << c.arguments;
    EXPECT_EQ(result.out, "") << c.arguments;
    EXPECT_EQ(result.err, c.message) << c.arguments;
    EXPECT_EQ(file("out.txt"), "precious\n") << c.arguments;
    EXPECT_EQ(file("worked.txt"), fixture("worked.txt")) << c.arguments;
  }
}

// An attribute name in a warning is quoted by the same rule, C1 controls included.
TEST_F(Cli, ControlCharactersInWarningsAreEscaped) {
  writeFile(dir_ / "in.txt",
            "A,B\n\nA->\x1b[2J\nA->\xc2\x9b"
            "2J\nA->\x9b"
            "2J\n");
  Result result = run("in.txt out.txt");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err,
            "lossless-join: in.txt:3: warning: '\\x1b[2J' is not an attribute of any component; "
            "dependency ignored\n"
            "lossless-join: in.txt:4: warning: '\\xc2\\x9b2J' is not an attribute of any "
            "component; dependency ignored\n"
            "lossless-join: in.txt:5: warning: '\\x9b2J' is not an attribute of any component; "
            "dependency ignored\n");
}

// Each line's warnings leave in one write, however many there are, which may hold those of the
// lines around it too, never part of them; a long name is cut to its first bytes and its size.
TEST_F(Cli, WarningsOfALineLeaveTogetherAndQuoteLongNamesCut) {
  std::string manyFaults = "A->";
  for (int i = 0; i < 12; ++i) manyFaults += (i == 0 ? "U" : ",U") + std::to_string(i);
  std::string longName(70, 'L');
  writeFile(dir_ / "in.txt", "A,B\n\n" + manyFaults + "\nA->B\nA->" + longName + ",V\n");
  Result result = run("in.txt out.txt", ">.stdout 2>.stderr", "MARK_ERROR_WRITES=1 " + kIoFaults);
  EXPECT_EQ(result.status, 0);
  std::string third;
  for (int i = 0; i < 10; ++i) {
    third += "lossless-join: in.txt:3: warning: 'U" + std::to_string(i) +
             "' is not an attribute of any component; dependency ignored\n";
  }
  third +=
      "lossless-join: in.txt:3: warning: and 2 more empty or unknown names, ignored likewise\n";
  std::string fifth = "lossless-join: in.txt:5: warning: '" + std::string(64, 'L') +
                      "...' (70 bytes) is not an attribute of any component; dependency ignored\n"
                      "lossless-join: in.txt:5: warning: 'V' is not an attribute of any component; "
                      "dependency ignored\n";
  EXPECT_TRUE(result.err == third + fifth + "|" || result.err == third + "|" + fifth + "|")
      << result.err;
}

// Through a pipe that other runs may share, warnings leave in writes that the pipe keeps whole
// among theirs, each of whole warnings, however many lines' worth a batch holds.
TEST_F(Cli, WarningsThroughAPipeLeaveInWritesThatLandWhole) {
  std::string input = "A,B\n\n", expected;
  for (int i = 0; i < 200; ++i) {
    input += "A->U" + std::to_string(i) + "\n";
    expected += "lossless-join: in.txt:" + std::to_string(i + 3) + ": warning: 'U" +
                std::to_string(i) + "' is not an attribute of any component; dependency ignored\n";
  }
  writeFile(dir_ / "in.txt", input);
  Result result =
      run("in.txt out.txt", "2>&1 >.stdout | cat >.stderr", "MARK_ERROR_WRITES=1 " + kIoFaults);
  EXPECT_EQ(result.status, 0);
  std::string joined;
  for (size_t begin = 0, end; begin < result.err.size(); begin = end + 1) {
    end = result.err.find('|', begin);
    ASSERT_NE(end, std::string::npos) << result.err.substr(begin);
    std::string write = result.err.substr(begin, end - begin);
    EXPECT_LE(write.size(), size_t{PIPE_BUF});
    EXPECT_EQ(write.back(), '\n') << write;
    joined += write;
  }
  EXPECT_EQ(joined, expected);
}

TEST_F(Cli, LineOfHundredsOfMegabytesIsRefusedWithinBoundedMemory) {
  // A sparse file: 300 MB of NUL bytes without a line end, one line, no disk space.
  fs::resize_file((writeFile(dir_ / "huge.txt", ""), dir_ / "huge.txt"), 300 << 20);
  std::string arguments = "huge.txt out.txt";
  Result result = SANITIZED_BUILD ? run(arguments) : runWithMemoryLimit(arguments, 256);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lossless-join: huge.txt:1: line longer than the limit of " +
                            std::to_string(lossless::kMaxLineBytes) + " bytes\n");
  EXPECT_EQ(file("out.txt"), "");
}

TEST_F(Cli, OutOfMemoryIsReportedNotKilled) {
  if (SANITIZED_BUILD) GTEST_SKIP() << "the sanitizers cannot run in a capped address space";
  // A tableau of 4096 rows x 32768 attributes: 512 MB of cells, beyond the cap of 256 MB. Row 3
  // comes to hold 0 throughout only by agreeing with row 2 on a symbol that is not 0, which
  // nothing sees before the tableau is laid out.
  std::string input = "A2,A3,A4\nA3\nA0,A1,A2\nA0,A1,A3";
  for (int i = 5; i < 32768; ++i) input += ",A" + std::to_string(i);
  input += "\n";
  for (int i = 4; i < 4096; ++i) input += "A1\n";
  input += "\nA1->A4\nA2,A3->A4\nA4->A2\n";
  writeFile(dir_ / "in.txt", input);
  Result result = runWithMemoryLimit("in.txt out.txt", 256);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lossless-join: in.txt: out of memory\n");
  // Memory runs out as the verdict is drawn, while the copy may still be being written: the
  // file holds all of it, and standard output, kept for runs that give a verdict, nothing.
  EXPECT_EQ(file("out.txt"), input + "\n");
  EXPECT_EQ(result.out, "");
}

// Every line read is in the file before the tool reads on.
// The input is read in blocks; a CR LF cut between two blocks is still one line end.
TEST_F(Cli, CrLfAcrossTheReadBoundary) {
  static const struct {
    size_t crAt;  // where the first line's CR lies in the file
  } kCases[] = {{(1 << 16) - 1}, {(1 << 16)}, {(2 << 16) - 1}};
  for (const auto& c : kCases) {
    std::string name(c.crAt, 'A');
    writeFile(dir_ / "in.txt", name + "\r\n" + name + ",B\r\n\r\nB->" + name + "\r\n");
    ASSERT_EQ(run("in.txt out.txt").status, 0) << c.crAt;
    EXPECT_EQ(file("out.txt"), name + "\n" + name + ",B\n\nB->" + name + "\n\nvesztesegmentes\n")
        << c.crAt;
  }
}

TEST_F(Cli, OutputHoldsEveryLineAsItIsRead) {
  std::string writer =
      "mkfifo in.fifo; (exec 3>in.fifo; printf 'A,B\\n' >&3; i=0;"
      " while [ \"$(cat out.txt)\" != A,B ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done;"
      " cp out.txt seen.txt; printf 'B,C\\n' >&3) 2>/dev/null &";
  Result result =
      run("in.fifo out.txt", ">.stdout 2>.stderr; status=$?; wait; exit $status", writer);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(file("seen.txt"), "A,B\n");
  EXPECT_EQ(file("out.txt"), "A,B\nB,C\n\nnem vesztesegmentes\n");
}

TEST_F(Cli, MillionsOfEmptyLinesAndComponentsWithoutNames) {
  std::string input;
  for (int i = 0; i < 1'000'000; ++i) input += ",\n";
  input += "A,B\nB,C\n\nB->C\n" + std::string(2'000'000, '\n');
  writeFile(dir_ / "in.txt", input);
  Result result = run("in.txt out.txt");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(file("out.txt"), input + "\nvesztesegmentes\n");
}

}  // namespace

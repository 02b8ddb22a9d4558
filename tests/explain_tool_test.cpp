// Runs the built lossless-join-explain in a scratch directory: golden reports of the worked
// examples, the command line's messages and exit statuses, and the LaTeX report compiled.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// Each case names an input file in this directory and, beside it, the file holding the report
// expected for it.
const fs::path kFixtures = fs::path(FIXTURE_DIR) / "explain";

// The usage must match the tool's output byte for byte. BadCommandLine expects it after every
// error message, and HelpAndVersion expects --help to begin with it.
constexpr std::string_view kUsage =
    "usage: lossless-join-explain [--format text|markdown|latex|json] [--steps|--no-steps]\n"
    "                             [--dependencies functional|general]\n"
    "                             [--max-steps N|--all-steps] [--max-columns N|--all-columns]\n"
    "                             [--checks LIST|--no-checks] [--closure A,B]...\n"
    "                             INPUT...\n";

using lossless::readFile;
using lossless::Result;

// Tests read each Result's status, out and err. run sends the tool's two streams to .stdout and
// .stderr inside the scratch directory dir_.
class ExplainTool : public lossless::ScratchDirectory {
 protected:
  // Runs `program` (the explain tool unless given) in the scratch directory; shell text.
  Result run(const std::string& arguments, const std::string& program = EXPLAIN_PATH) {
    // The program path is single-quoted so that a path with spaces stays one shell word. The
    // arguments are passed as shell text, so callers quote their own file names, as every case
    // here does.
    return runShell("'" + program + "' " + arguments + " >.stdout 2>.stderr");
  }

  // Without the checks the report is the same up to its verdict and ends there: the report
  // of the chase alone, as it was before there were checks.
  void expectChecksAfterTheReport(const std::string& arguments, const std::string& withChecks) {
    // --no-checks goes before the caller's text, ahead of any options and operands it holds.
    Result plain = run("--no-checks " + arguments);
    EXPECT_EQ(plain.status, 0) << arguments;
    // The checked report must begin with the unchecked one byte for byte. If the checked report is
    // the shorter of the two, substr yields all of it and the comparison fails on length.
    std::string_view before = std::string_view(withChecks).substr(0, plain.out.size());
    EXPECT_EQ(before, plain.out) << arguments;
    // The search starts where the plain report ends, so the checks section must come after that
    // report, not inside it.
    EXPECT_NE(withChecks.find("Dependency preservation", plain.out.size()), std::string::npos)
        << arguments;
  }
};

// Every golden case also goes through expectChecksAfterTheReport, so each expected file must keep
// the unchecked report as its prefix.
TEST_F(ExplainTool, GoldenReports) {
  static const struct {
    const char* options;
    const char* input;
    const char* expected;
  } kCases[] = {
      {"", "one_dependency.txt", "one_dependency.expected"},
      {"", "whole_column.txt", "whole_column.expected"},
      {"", "dependency_order.txt", "dependency_order.expected"},
      {"", "fourth_pass.txt", "fourth_pass.expected"},
      {"--format markdown", "fourth_pass.txt", "fourth_pass.md.expected"},
      {"--format latex", "whole_column.txt", "whole_column.tex.expected"},
  };
  for (const auto& c : kCases) {
    // An empty options string leaves a leading space, which the shell ignores.
    Result result = run(std::string(c.options) + " '" + (kFixtures / c.input).string() + "'");
    EXPECT_EQ(result.status, 0) << c.expected;
    EXPECT_EQ(result.err, "") << c.expected;
    // The whole expected file is compared, so trailing newlines in a fixture matter.
    EXPECT_EQ(result.out, readFile(kFixtures / c.expected)) << c.expected;
    expectChecksAfterTheReport(std::string(c.options) + " '" + (kFixtures / c.input).string() + "'",
                               result.out);
  }
}

// Multivalued and join dependencies: warnings as for functional ones, rows added and marked.
TEST_F(ExplainTool, GoldenReportsOfGeneralDependencies) {
  static const struct {
    const char* options;
    const char* input;
    const char* expected;
    const char* warnings;
  } kCases[] = {
      {"--dependencies general", "multivalued.txt", "multivalued.expected",
       ":7: warning: 'X' is not an attribute of any component; dependency ignored\n"},
      {"--dependencies=general --format markdown", "join.txt", "join.md.expected", ""},
  };
  for (const auto& c : kCases) {
    std::string path = (kFixtures / c.input).string();
    Result result = run(std::string(c.options) + " '" + path + "'");
    EXPECT_EQ(result.status, 0) << c.expected;
    // An empty warnings field means stderr must be empty. Otherwise the tool name and the input
    // path are put in front, so each fixture's text starts at the line number, for example ":7:".
    std::string warnings =
        c.warnings[0] == '\0' ? "" : "lossless-join-explain: " + path + c.warnings;
    EXPECT_EQ(result.err, warnings) << c.expected;
    EXPECT_EQ(result.out, readFile(kFixtures / c.expected)) << c.expected;
    expectChecksAfterTheReport(std::string(c.options) + " '" + path + "'", result.out);
  }
}

// Without the option every line reads as lossless-join reads it: X->>Y as X->Y, and a join
// dependency as a line without right side.
TEST_F(ExplainTool, GeneralDependenciesOnlyWhenAskedFor) {
  // --no-steps keeps the report short. Only the warning and the verdict are checked.
  Result result = run("--no-steps '" + (kFixtures / "join.txt").string() + "'");
  EXPECT_EQ(result.status, 0);
  // Read as functional dependencies, the join line gets the same warning as any line with no right
  // side.
  EXPECT_EQ(result.err, "lossless-join-explain: " + (kFixtures / "join.txt").string() +
                            ":6: warning: no right side; line ignored\n");
  // The verdict is matched as a substring, so the rest of the report may change without breaking
  // this test.
  EXPECT_NE(result.out.find("nem vesztesegmentes"), std::string::npos);
}

// A chase that would outgrow its row limit gives no report and no verdict: 8 single-attribute
// components joined make 8^8 rows.
TEST_F(ExplainTool, ChaseBeyondItsRowLimitIsRefused) {
  std::string input;
  std::string join = "*(";
  // No row holds 0 on both A0 and A1, so no joined row is all distinguished: 8^7 rows.
  for (int i = 0; i < 8; ++i) {
    input += "A" + std::to_string(i) + "\n";
    // Builds *(A0,A1|A2|...|A7): A0 and A1 are joined by a comma, and each later name comes after
    // a '|'. For i = 0, 1, 2 the pieces are "A0", ",A1" and "|A2".
    join += (i > 1 ? "|A" : i == 1 ? ",A" : "A") + std::to_string(i);
  }
  // The components come first, then a blank line, then the dependency line. The other inputs in
  // these tests use the same layout.
  lossless::writeFile(dir_ / "big.txt", input + "\n" + join + ")\n");
  Result result = run("--dependencies general big.txt");
  // A refused chase exits 1 and writes no part of a text report.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "lossless-join-explain: big.txt: the chase needs more than 65536 rows, its limit; "
            "no verdict\n");
  // In JSON the error still goes out as a one-line document carrying the schema and the input, so
  // stdout is not empty here.
  Result json = run("--dependencies general --format json big.txt");
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(json.out,
            "{\"schema\":1,\"input\":\"big.txt\",\"error\":\"the chase needs more than 65536 "
            "rows, its limit; no verdict\"}\n");
}

TEST_F(ExplainTool, ReadsStandardInput) {
  // "-" names standard input. The shell feeds the fixture into it, and the report must equal the
  // one produced when the file is named directly.
  Result result = run("- <'" + (kFixtures / "whole_column.txt").string() + "'");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, readFile(kFixtures / "whole_column.expected"));
}

TEST_F(ExplainTool, WarnsAsTheToolDoes) {
  // The file is copied into the scratch directory so both tools see the same relative name. Their
  // messages then differ only in the program prefix.
  fs::copy_file(fs::path(FIXTURE_DIR) / "malformed.txt", dir_ / "malformed.txt");
  Result explain = run("malformed.txt");
  // lossless-join also takes an output file; only its stderr is used here.
  Result tool = run("malformed.txt out.txt", LOSSLESS_JOIN_PATH);
  EXPECT_EQ(explain.status, 0);
  std::string expected = tool.err;
  // Each 14-byte "lossless-join:" is replaced by the 22-byte "lossless-join-explain:". Moving on
  // by 22 bytes resumes the search after the inserted text.
  for (size_t at = 0; (at = expected.find("lossless-join:", at)) != std::string::npos;) {
    expected.replace(at, 14, "lossless-join-explain:");
    at += 22;
  }
  EXPECT_EQ(explain.err, expected);
  EXPECT_NE(explain.out.find("  line 5: warning: 'X' is not an attribute of any component; "
                             "dependency ignored\n"),
            std::string::npos);
}

TEST_F(ExplainTool, HelpAndVersion) {
  Result help = run("--help");
  EXPECT_EQ(help.status, 0);
  // rfind(kUsage, 0) is 0 only when the help text starts with the usage; more text may follow it.
  EXPECT_EQ(help.out.rfind(kUsage, 0), 0u);
  EXPECT_EQ(help.err, "");
  Result version = run("--version");
  EXPECT_EQ(version.status, 0);
  // PROJECT_VERSION is a string-literal macro, joined to the literal around it at compile time.
  EXPECT_EQ(version.out, "lossless-join-explain " PROJECT_VERSION "\n");
}

// Status 2 marks a command-line error, kept apart from the status 1 that the input and output
// failures below expect.
TEST_F(ExplainTool, BadCommandLine) {
  static const struct {
    const char* arguments;
    const char* message;
  } kCases[] = {
      {"", "missing INPUT"},
      {"--frmat latex in.txt", "unknown option '--frmat'"},
      {"--format pdf in.txt", "unknown format 'pdf' (expected text, markdown, latex or json)"},
      {"in.txt out.txt", "more than one INPUT needs --format json"},
      {"--max-steps all in.txt", "option '--max-steps' needs a count, not 'all'"},
      {"--dependencies mvd in.txt", "unknown dependencies 'mvd' (expected functional or general)"},
      {"--dependencies", "option '--dependencies' needs a value"},
      {"--checks=keys,normal in.txt",
       "unknown check 'normal' (expected preservation, keys, forms, repair or why)"},
      {"in.txt --closure", "option '--closure' needs a value"},
  };
  for (const auto& c : kCases) {
    Result result = run(c.arguments);
    EXPECT_EQ(result.status, 2) << c.arguments;
    EXPECT_EQ(result.out, "") << c.arguments;
    // Each command-line error prints its message and then the full usage on stderr, with nothing
    // on stdout.
    EXPECT_EQ(result.err,
              std::string("lossless-join-explain: ") + c.message + "\n" + std::string(kUsage))
        << c.arguments;
  }
}

// One warning line for each --closure that names attributes no component holds, for each
// input; the closure is that of the names known.
TEST_F(ExplainTool, ClosureOfUnknownNamesWarns) {
  // The components are A,B and B,C, and the only dependency is B->C.
  lossless::writeFile(dir_ / "in.txt", "A,B\nB,C\n\nB->C\n");
  // Both --closure=B and --closure B are accepted. The quoted 'C,x y' keeps its space, so 'x y' is
  // read as one name.
  Result result = run("--checks=why --closure A,Q,Q,R --closure=B --closure 'C,x y' in.txt");
  EXPECT_EQ(result.status, 0);
  // Q appears twice in 'A,Q,Q,R' but is named once. --closure=B names only known attributes and
  // gives no warning line.
  EXPECT_EQ(result.err,
            "lossless-join-explain: in.txt: warning: --closure 'A,Q,Q,R': 'Q', 'R' are not "
            "attributes of any component; ignored\n"
            "lossless-join-explain: in.txt: warning: --closure 'C,x y': 'x y' is not an "
            "attribute of any component; ignored\n");
  // A's closure is A alone, since no dependency has A on its left. B's closure gains C through
  // B->C.
  EXPECT_TRUE(result.out.ends_with("\nClosures:\n  The closure of A is A\n"
                                   "  The closure of B is B,C\n  The closure of C is C\n"
                                   "\nWhy lossless:\n  The all-distinguished row depends on "
                                   "step 1 of the 1 listed, counted from 1.\n"))
      << result.out;
}

TEST_F(ExplainTool, UnreadableInput) {
  // A directory as input triggers a read error, and "- <folder" checks that standard input is
  // named as such in the message.
  fs::create_directory(dir_ / "folder");
  static const struct {
    const char* input;
    const char* message;
  } kCases[] = {
      {"missing.txt", "lossless-join-explain: missing.txt: No such file or directory\n"},
      {"folder", "lossless-join-explain: folder: Is a directory\n"},
      {"- <folder", "lossless-join-explain: standard input: Is a directory\n"},
  };
  for (const auto& c : kCases) {
    Result result = run(c.input);
    // An unreadable input exits 1 with nothing on stdout.
    EXPECT_EQ(result.status, 1) << c.input;
    EXPECT_EQ(result.out, "") << c.input;
    EXPECT_EQ(result.err, c.message) << c.input;
  }
}

// File names are shown as lossless-join shows them: quoted and escaped unless plainly readable.
TEST_F(ExplainTool, NamesThatWouldNotReadPlainlyAreQuoted) {
  // The shell's printf builds names holding a newline, an escape byte and bytes above 0x7f. Each
  // such byte is shown as \x and two lowercase hex digits, even when two of them form a UTF-8
  // sequence. An empty name and a name with a space are quoted as they are.
  static const struct {
    const char* input;
    const char* message;
  } kCases[] = {
      {"''", "lossless-join-explain: '': No such file or directory\n"},
      {"'my input.txt'", "lossless-join-explain: 'my input.txt': No such file or directory\n"},
      {"\"$(printf 'a\\nb')\"", "lossless-join-explain: 'a\\x0ab': No such file or directory\n"},
      {"\"$(printf '\\033[2J')\"",
       "lossless-join-explain: '\\x1b[2J': No such file or directory\n"},
      {"\"$(printf 'c1\\302\\233')\"",
       "lossless-join-explain: 'c1\\xc2\\x9b': No such file or directory\n"},
      {"\"$(printf 'raw\\233')\"",
       "lossless-join-explain: 'raw\\x9b': No such file or directory\n"},
  };
  for (const auto& c : kCases) {
    Result result = run(c.input);
    EXPECT_EQ(result.status, 1) << c.input;
    EXPECT_EQ(result.err, c.message) << c.input;
  }
}

TEST_F(ExplainTool, LineOverTheLimitNamesItsLine) {
  lossless::writeFile(dir_ / "long.txt", "A,B\n" + std::string((1 << 24) + 1, 'A') + "\n");
  Result result = run("long.txt");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "lossless-join-explain: long.txt:2: line longer than the limit of 16777216 bytes\n");
}

TEST_F(ExplainTool, ReportThatCannotBeWritten) {
  // Writes to /dev/full fail for lack of space. std::system is called directly because stdout goes
  // there instead of to .stdout.
  std::string command = "'" EXPLAIN_PATH "' '" + (kFixtures / "one_dependency.txt").string() +
                        "' >/dev/full 2>'" + (dir_ / "err").string() + "'";
  int status = std::system(command.c_str());
  // std::system returns a wait status. It is decoded here, and -1 stands for an exit that was not
  // normal.
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  EXPECT_EQ(readFile(dir_ / "err"),
            "lossless-join-explain: standard output: No space left on device\n");
}

// Closed streams are reopened on /dev/null: the report would vanish there, and the input would
// read as empty. Neither may pass for success.
TEST_F(ExplainTool, ClosedStandardStreams) {
  // In these cases ">&-" closes stdout and "<&-" closes stdin before the tool starts.
  std::string input = "'" + (kFixtures / "one_dependency.txt").string() + "'";
  static const struct {
    std::string command;
    const char* message;
  } kCases[] = {
      {input + " >&- 2>.stderr", "lossless-join-explain: standard output: Bad file descriptor\n"},
      {"--version >&- 2>.stderr", "lossless-join-explain: standard output: Bad file descriptor\n"},
      {"- <&- >.stdout 2>.stderr", "lossless-join-explain: standard input: Bad file descriptor\n"},
  };
  for (const auto& c : kCases) {
    Result result = runShell("'" EXPLAIN_PATH "' " + c.command);
    EXPECT_EQ(result.status, 1) << c.command;
    EXPECT_EQ(result.err, c.message) << c.command;
  }
  // With stdin closed but a file named as input, standard input is never read, so the run
  // succeeds.
  EXPECT_EQ(run(input + " <&-").status, 0);
}

TEST_F(ExplainTool, ReportIntoAClosedPipe) {
  // The tool must name the broken pipe on stderr and exit 1 when its reader goes away.
  Result result = runIntoClosedPipe({EXPLAIN_PATH, (kFixtures / "fourth_pass.txt").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lossless-join-explain: standard output: Broken pipe\n");
}

TEST_F(ExplainTool, ReportBeyondTheFileSizeLimit) {
  // ulimit -f caps the size of files the shell lets the tool write at one block, far below
  // fourth_pass's report.
  Result result = runShell("ulimit -f 1 && '" EXPLAIN_PATH "' '" +
                           (kFixtures / "fourth_pass.txt").string() + "' >report.txt 2>.stderr");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lossless-join-explain: standard output: File too large\n");
}

// One JSON line an INPUT, in order; an input that cannot be read gives its error and the rest
// go on, and the run fails.
TEST_F(ExplainTool, JsonLinesForSeveralInputs) {
  // With components A,B and B,C, the dependency A->C gives no lossless join, so the expected JSON
  // has lossless false.
  lossless::writeFile(dir_ / "lossy.txt", "A,B\nB,C\n\nA->C\n");
  lossless::writeFile(dir_ / "long.txt", "A,B\n" + std::string((1 << 24) + 1, 'A') + "\n");
  // The inputs are a good file, a missing file, a file with an over-long line, and standard input
  // fed from lossy.txt. The middle two make the status 1.
  Result result = run("--format json --no-checks lossy.txt missing.txt long.txt - <lossy.txt");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "lossless-join-explain: missing.txt: No such file or directory\n"
            "lossless-join-explain: long.txt:2: line longer than the limit of 16777216 bytes\n");
  // %s stands for the input name and is filled in by named below.
  std::string lossy =
      "{\"schema\":1,\"input\":\"%s\",\"attributes\":[\"A\",\"B\",\"C\"],\"components\":"
      "[{\"row\":1,\"attributes\":[\"A\",\"B\"]},{\"row\":2,\"attributes\":[\"B\",\"C\"]}],"
      "\"dependencies\":[{\"number\":1,\"line\":4,\"left\":[\"A\"],\"right\":\"C\"}],"
      "\"warnings\":[],\"initialTableau\":[[\"a1\",\"a2\",\"b13\"],[\"b21\",\"a2\",\"a3\"]],"
      "\"steps\":[],\"passes\":1,\"finalTableau\":[[\"a1\",\"a2\",\"b13\"],[\"b21\",\"a2\",\"a3\"]]"
      ","
      "\"verdict\":\"nem vesztesegmentes\",\"lossless\":false,\"counterexample\":{\"relation\":"
      "[[\"a1\",\"a2\",\"b13\"],[\"b21\",\"a2\",\"a3\"]],\"tuple\":[\"a1\",\"a2\",\"a3\"]},"
      "\"leftOut\":{}}\n";
  auto named = [&](const std::string& name) {
    std::string document = lossy;
    // Only the first %s is replaced. The edited copy is returned by value.
    return document.replace(document.find("%s"), 2, name);
  };
  // Standard input is shown as "-" in the JSON documents, while error messages call it standard
  // input.
  EXPECT_EQ(result.out,
            named("lossy.txt") +
                "{\"schema\":1,\"input\":\"missing.txt\",\"error\":\"No such file or directory\"}\n"
                "{\"schema\":1,\"input\":\"long.txt\",\"error\":\"line longer than the limit of "
                "16777216 bytes\",\"line\":2}\n" +
                named("-"));
}

// An input that exhausts memory in a batch gets its error document; the documents before it
// are whole and the inputs after it are explained.
TEST_F(ExplainTool, InputOutOfMemoryInABatch) {
  // SANITIZED_BUILD comes from the build; sanitizer runtimes need more address space than the cap
  // allows.
  if (SANITIZED_BUILD) GTEST_SKIP() << "the sanitizers cannot run in a capped address space";
  lossless::writeFile(dir_ / "small.txt", "A,B\nB,C\n\nB->C\n");
  // 4096 rows x 32768 attributes: 512 MB of cells, beyond the cap.
  std::string wide = "A0";
  for (int i = 1; i < 32768; ++i) wide += ",A" + std::to_string(i);
  std::string big = wide + "\n";
  for (int i = 1; i < 4096; ++i) big += "A" + std::to_string(i) + "\n";
  lossless::writeFile(dir_ / "big.txt", big + "\nA0->A1\n");
  Result alone = run("--format json small.txt");
  ASSERT_EQ(alone.status, 0);
  // ulimit -v counts kilobytes, so 262144 gives 256 MB of address space, half of what big.txt's
  // tableau needs.
  Result result = runShell("ulimit -v 262144; '" EXPLAIN_PATH
                           "' --format json small.txt big.txt small.txt >.stdout 2>.stderr");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lossless-join-explain: big.txt: out of memory\n");
  // The lone run's output must appear on both sides of big.txt's error document. The first
  // document must be complete, and the third input must be explained normally after the failure.
  EXPECT_EQ(result.out, alone.out +
                            "{\"schema\":1,\"input\":\"big.txt\",\"error\":\"out of memory\"}\n" +
                            alone.out);
}

// The reversed chain takes a pass a link in the tool's order: a thousand links would list
// hundreds of thousands of applications. Capped by default, the report stays small; uncapped,
// it is written as it is made, so memory stays bounded either way.
TEST_F(ExplainTool, ReversedChainInBoundedMemory) {
  if (SANITIZED_BUILD) GTEST_SKIP() << "the sanitizers cannot run in a capped address space";
  // chain(3) gives the rows a1,a2 then a2,a3 then a3,a4, and the dependency lines a3->a4, a2->a3,
  // a1->a2.
  auto chain = [](int links) {
    std::string rows, lines;
    for (int i = 1; i <= links; ++i) {
      rows += "a" + std::to_string(i) + ",a" + std::to_string(i + 1) + "\n";
      // Putting each new line in front of the others lists the links in reverse.
      lines = "a" + std::to_string(i) + "->a" + std::to_string(i + 1) + "\n" + lines;
    }
    return rows + "\n" + lines;
  };
  lossless::writeFile(dir_ / "chain1000.txt", chain(1000));
  lossless::writeFile(dir_ / "chain200.txt", chain(200));
  static const struct {
    const char* arguments;
    size_t maxReportBytes;
  } kCases[] = {
      {"chain1000.txt", size_t{1} << 20},
      {"--format json chain1000.txt", size_t{1} << 20},
      {"--all-steps --all-columns chain200.txt", size_t{1} << 26},
  };
  for (const auto& c : kCases) {
    // 98304 KB is 96 MB of address space for every case.
    Result result = runShell("ulimit -v 98304; '" EXPLAIN_PATH "' " + std::string(c.arguments) +
                             " >.stdout 2>.stderr");
    EXPECT_EQ(result.status, 0) << c.arguments << "\n" << result.err;
    EXPECT_NE(result.out.find("vesztesegmentes"), std::string::npos) << c.arguments;
    // With the default caps, the 1000-link report stays under 1 MiB. With every step and column
    // shown, 200 links must stay under 64 MiB (1 << 26).
    EXPECT_LT(result.out.size(), c.maxReportBytes) << c.arguments;
  }
}

// The LaTeX fragment must compile in a plain article, names full of TeX's special characters
// included.
TEST_F(ExplainTool, LatexReportCompiles) {
  // command -v exits 0 only when pdflatex is on the PATH.
  if (std::system("command -v pdflatex >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "pdflatex not found: the LaTeX report was not compiled";
  }
  for (const char* input :
       {"whole_column.txt", "fourth_pass.txt", "special_names.txt", "blank_names.txt",
        "--dependencies general multivalued.txt", "--dependencies general join.txt"}) {
    std::string_view operand = input;
    // For "whole_column.txt", rfind gives npos, and npos + 1 wraps to 0, so options is empty. For
    // "--dependencies general join.txt", options is "--dependencies general " and the operand left
    // is "join.txt".
    std::string options(operand.substr(0, operand.rfind(' ') + 1));
    operand.remove_prefix(options.size());
    Result report = run("--format latex " + options + "'" + (kFixtures / operand).string() + "'");
    ASSERT_EQ(report.status, 0) << input;
    // The report is a fragment, so it is wrapped in the smallest article document that will
    // compile.
    std::ofstream(dir_ / "report.tex") << "\\documentclass{article}\n\\begin{document}\n"
                                       << report.out << "\\end{document}\n";
    // nonstopmode with halt-on-error makes pdflatex exit non-zero at the first error instead of
    // waiting for terminal input.
    Result latex = run("-interaction=nonstopmode -halt-on-error report.tex", "pdflatex");
    EXPECT_EQ(latex.status, 0) << input << "\n" << latex.out;
    EXPECT_TRUE(fs::exists(dir_ / "report.pdf")) << input;
    // Removing the PDF keeps a later input from passing on a file left by an earlier one.
    fs::remove(dir_ / "report.pdf");
  }
}

}  // namespace

// Runs the built lossless-join-explain in a scratch directory: golden reports of the worked
// examples, the command line's messages and exit statuses, and the LaTeX report compiled.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(FIXTURE_DIR) / "explain";

using lossless::readFile;
using lossless::Result;

class ExplainTool : public lossless::ScratchDirectory {
 protected:
  // Runs `program` (the explain tool unless given) in the scratch directory; shell text.
  Result run(const std::string& arguments, const std::string& program = EXPLAIN_PATH) {
    return runShell("'" + program + "' " + arguments + " >.stdout 2>.stderr");
  }
};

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
    Result result = run(std::string(c.options) + " '" + (kFixtures / c.input).string() + "'");
    EXPECT_EQ(result.status, 0) << c.expected;
    EXPECT_EQ(result.err, "") << c.expected;
    EXPECT_EQ(result.out, readFile(kFixtures / c.expected)) << c.expected;
  }
}

TEST_F(ExplainTool, ReadsStandardInput) {
  Result result = run("- <'" + (kFixtures / "whole_column.txt").string() + "'");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, readFile(kFixtures / "whole_column.expected"));
}

TEST_F(ExplainTool, WarnsAsTheToolDoes) {
  fs::copy_file(fs::path(FIXTURE_DIR) / "malformed.txt", dir_ / "malformed.txt");
  Result explain = run("malformed.txt");
  Result tool = run("malformed.txt out.txt", LOSSLESS_JOIN_PATH);
  EXPECT_EQ(explain.status, 0);
  std::string expected = tool.err;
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
  EXPECT_EQ(help.out.rfind("usage: lossless-join-explain [--format text|markdown|latex] "
                           "[--steps|--no-steps] INPUT\n",
                           0),
            0u);
  EXPECT_EQ(help.err, "");
  Result version = run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "lossless-join-explain " PROJECT_VERSION "\n");
}

TEST_F(ExplainTool, BadCommandLine) {
  static const struct {
    const char* arguments;
    const char* message;
  } kCases[] = {
      {"", "missing INPUT"},
      {"--frmat latex in.txt", "unknown option '--frmat'"},
      {"--format pdf in.txt", "unknown format 'pdf' (expected text, markdown or latex)"},
      {"in.txt out.txt", "unexpected argument 'out.txt'"},
  };
  for (const auto& c : kCases) {
    Result result = run(c.arguments);
    EXPECT_EQ(result.status, 2) << c.arguments;
    EXPECT_EQ(result.out, "") << c.arguments;
    EXPECT_EQ(result.err, std::string("lossless-join-explain: ") + c.message +
                              "\nusage: lossless-join-explain [--format text|markdown|latex] "
                              "[--steps|--no-steps] INPUT\n")
        << c.arguments;
  }
}

TEST_F(ExplainTool, UnreadableInput) {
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
    EXPECT_EQ(result.status, 1) << c.input;
    EXPECT_EQ(result.out, "") << c.input;
    EXPECT_EQ(result.err, c.message) << c.input;
  }
}

// File names are shown as lossless-join shows them: quoted and escaped unless plainly readable.
TEST_F(ExplainTool, NamesThatWouldNotReadPlainlyAreQuoted) {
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
  std::string command = "'" EXPLAIN_PATH "' '" + (kFixtures / "one_dependency.txt").string() +
                        "' >/dev/full 2>'" + (dir_ / "err").string() + "'";
  int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  EXPECT_EQ(readFile(dir_ / "err"),
            "lossless-join-explain: standard output: No space left on device\n");
}

// Closed streams are reopened on /dev/null: the report would vanish there, and the input would
// read as empty. Neither may pass for success.
TEST_F(ExplainTool, ClosedStandardStreams) {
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
  EXPECT_EQ(run(input + " <&-").status, 0);
}

TEST_F(ExplainTool, ReportIntoAClosedPipe) {
  Result result = runIntoClosedPipe({EXPLAIN_PATH, (kFixtures / "fourth_pass.txt").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lossless-join-explain: standard output: Broken pipe\n");
}

TEST_F(ExplainTool, ReportBeyondTheFileSizeLimit) {
  Result result = runShell("ulimit -f 1 && '" EXPLAIN_PATH "' '" +
                           (kFixtures / "fourth_pass.txt").string() + "' >report.txt 2>.stderr");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lossless-join-explain: standard output: File too large\n");
}

// The LaTeX fragment must compile in a plain article, names full of TeX's special characters
// included.
TEST_F(ExplainTool, LatexReportCompiles) {
  if (std::system("command -v pdflatex >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "pdflatex not found: the LaTeX report was not compiled";
  }
  for (const char* input : {"whole_column.txt", "fourth_pass.txt", "special_names.txt"}) {
    Result report = run("--format latex '" + (kFixtures / input).string() + "'");
    ASSERT_EQ(report.status, 0) << input;
    std::ofstream(dir_ / "report.tex") << "\\documentclass{article}\n\\begin{document}\n"
                                       << report.out << "\\end{document}\n";
    Result latex = run("-interaction=nonstopmode -halt-on-error report.tex", "pdflatex");
    EXPECT_EQ(latex.status, 0) << input << "\n" << latex.out;
    EXPECT_TRUE(fs::exists(dir_ / "report.pdf")) << input;
    fs::remove(dir_ / "report.pdf");
  }
}

}  // namespace

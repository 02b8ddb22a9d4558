// Runs the built tool on files in a scratch directory and checks the output file, the
// standard streams and the exit status byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct Result {
  int status;
  std::string out;
  std::string err;
};

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lossless-join-test.XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the tool in the scratch directory; `arguments` is shell text.
  Result run(const std::string& arguments) {
    std::string command = "cd '" + dir_.string() + "' && '" LOSSLESS_JOIN_PATH "' " + arguments +
                          " >.stdout 2>.stderr";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir_ / ".stdout"),
            readFile(dir_ / ".stderr")};
  }

  void copyFixture(const std::string& name, const std::string& as = "") {
    fs::copy_file(fs::path(FIXTURE_DIR) / name, dir_ / (as.empty() ? name : as));
  }
  std::string fixture(const std::string& name) { return readFile(fs::path(FIXTURE_DIR) / name); }
  std::string file(const std::string& name) { return readFile(dir_ / name); }

  fs::path dir_;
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
  std::string input, expected;
  for (int i = 0; i < 250; ++i) input += "K,A" + std::to_string(i) + "\n";
  input += "\n";
  for (int i = 0; i < 250; ++i) input += "K->A" + std::to_string(i) + "\n";
  writeFile(dir_ / "in.txt", input);
  EXPECT_EQ(run("in.txt out.txt").status, 0);
  EXPECT_EQ(file("out.txt"), input + "\nvesztesegmentes\n");
}

TEST_F(Cli, TableauBeyondTheCellLimitIsRefused) {
  std::string input = "A0";
  for (int i = 1; i < 20000; ++i) input += ",A" + std::to_string(i);
  input += "\n";
  for (int i = 1; i < 14000; ++i) input += "A0\n";
  writeFile(dir_ / "in.txt", input);
  Result result = run("in.txt out.txt");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "lossless-join: in.txt: tableau of 13422 rows x 20000 attributes exceeds the limit "
            "of 268435456 cells\n");
}

}  // namespace

// A fixture for tests that run a built program: a fresh directory for each test, removed after
// it, and the program's exit status and standard streams captured from a shell command.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lossless {

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct Result {
  int status;  // the exit status, or -1 when the program did not exit
  std::string out;
  std::string err;
};

class ScratchDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lossless-join-test.XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs shell text in the directory; it is to send standard output to .stdout and standard
  // error to .stderr there.
  Result runShell(const std::string& command) {
    int status = std::system(("cd '" + dir_.string() + "' && " + command).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir_ / ".stdout"),
            readFile(dir_ / ".stderr")};
  }

  std::filesystem::path dir_;
};

}  // namespace lossless

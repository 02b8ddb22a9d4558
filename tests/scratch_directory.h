// A fixture for tests that run a built program: a fresh directory for each test, removed after
// it, and the program's exit status and standard streams captured from a shell command.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

  // Runs a program in the directory with standard output a pipe that no one will read (its
  // read end closed before the start) and standard error to .stderr. SIGPIPE takes its default
  // action in the program, as it does under a shell, whatever this process does with it.
  Result runIntoClosedPipe(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::string errorPath = (dir_ / ".stderr").string();
    int ends[2];
    if (::pipe(ends) != 0) return {-1, "", "pipe failed"};
    ::close(ends[0]);
    pid_t child = ::fork();
    if (child == 0) {
      int error = ::open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (::chdir(dir_.c_str()) != 0 || error < 0) ::_exit(126);
      ::dup2(ends[1], STDOUT_FILENO);
      ::dup2(error, STDERR_FILENO);
      std::signal(SIGPIPE, SIG_DFL);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(ends[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", readFile(errorPath)};
  }

  std::filesystem::path dir_;
};

}  // namespace lossless

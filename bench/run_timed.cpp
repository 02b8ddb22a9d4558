// run_timed: runs a command and writes "STATUS MICROSECONDS PEAK_KB" into REPORT: its exit
// status ("timeout" when it was stopped, "signal N" when a signal ended it), its wall time and
// its peak resident set. Measuring in-process keeps the figures free of the start-up cost of
// wrapper programs, which on a slow machine exceeds a small run's own time.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

volatile sig_atomic_t timedOut = 0;
volatile pid_t child = 0;

void stopChild(int) {
  timedOut = 1;
  ::kill(child, SIGKILL);
}

std::string statusText(int status) {
  if (timedOut) return "timeout";
  if (WIFEXITED(status)) return std::to_string(WEXITSTATUS(status));
  return "signal " + std::to_string(WTERMSIG(status));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::atoi(argv[1]) <= 0) {
    std::cerr << "usage: run_timed TIMEOUT_SECONDS REPORT COMMAND [ARGUMENT...]" << std::endl;
    return 1;
  }
  auto start = std::chrono::steady_clock::now();
  child = ::fork();
  if (child < 0) {
    std::cerr << "run_timed: fork: " << std::strerror(errno) << std::endl;
    return 1;
  }
  if (child == 0) {
    ::execvp(argv[3], argv + 3);
    std::cerr << "run_timed: " << argv[3] << ": " << std::strerror(errno) << std::endl;
    std::_Exit(127);
  }
  std::signal(SIGALRM, stopChild);
  ::alarm(static_cast<unsigned>(std::atoi(argv[1])));
  int status = 0;
  rusage usage{};
  while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  std::ofstream report(argv[2]);
  report << statusText(status) << ' ' << micros.count() << ' ' << usage.ru_maxrss << '\n';
  return report.flush() ? 0 : 1;
}

// Runs the checks of the fuzzer on saved inputs, with any compiler and no fuzzing engine:
// each argument is a file or a folder of files. Fails when an input fails its checks, and
// when it was given no input at all, so an empty corpus never passes unseen.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "general_chase_check.h"
#include "text_run_check.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputFiles(int argc, char** argv) {
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    if (!fs::is_directory(argv[i])) {
      files.emplace_back(argv[i]);
      continue;
    }
    for (const auto& entry : fs::directory_iterator(argv[i])) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  return files;
}

bool replay(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "fuzz_replay: %s: cannot be read\n", file.c_str());
    return false;
  }
  std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string problem = lossless::checkTextRun(input);
  if (problem.empty()) problem = lossless::checkGeneralChase(input);
  if (problem.empty()) return true;
  std::fprintf(stderr, "fuzz_replay: %s: %s\n", file.c_str(), problem.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> files = inputFiles(argc, argv);
  int failed = 0;
  for (const fs::path& file : files) failed += replay(file) ? 0 : 1;
  std::printf("fuzz_replay: %zu inputs, %d failed\n", files.size(), failed);
  return files.empty() || failed > 0 ? 1 : 0;
}

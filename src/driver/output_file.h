// The output file, written a line at a time and flushed to the file system with each line,
// so that at any moment it holds every line written so far. The first failure is kept and
// every later write is refused.
#pragma once

#include <string>
#include <string_view>

namespace lossless {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Creates the file, or empties it when it exists.
  bool open(const std::string& path);
  bool writeLine(std::string_view line);
  bool close();

  int error() const { return error_; }  // an errno value, 0 when none

 private:
  int fd_ = -1;
  int error_ = 0;
};

// Writes all of `data` to a file descriptor, retrying short writes; false with errno set.
bool writeAll(int fd, std::string_view data);

}  // namespace lossless

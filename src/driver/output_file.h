// The output file, written a line at a time through a buffer. The run flushes it whenever it
// is about to wait for input and before the chase, so the file holds every line read so far
// whenever the tool waits or works, without a system call per line. The first failure is
// kept and every later write is refused.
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
  // Adds the line and its LF; writes the buffer out when it is full.
  bool writeLine(std::string_view line);
  // Hands every line added so far to the file system.
  bool flush();
  // Flushes and closes.
  bool close();

  int error() const { return error_; }  // an errno value, 0 when none

 private:
  int fd_ = -1;
  int error_ = 0;
  std::string buffer_;
};

// Writes all of `data` to a file descriptor, retrying short writes; false with errno set.
bool writeAll(int fd, std::string_view data);

}  // namespace lossless

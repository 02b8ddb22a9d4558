// The output file, the tool's line sink: written a line at a time and flushed to the file
// system with each line, so that at any moment it holds every line written so far, each
// whole: a line that cannot be written whole is taken back out of a regular file. The first
// failure is kept and every later write is refused.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "text/line_stream.h"

namespace lossless {

enum class OutputOpening { kOpened, kInputFile, kFailed };

class OutputFile : public LineSink {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Creates the file, or opens it as it is; refuses it, still unchanged, when the opened file
  // is the input (whatever name or link led to it, and whenever the name changed); then takes
  // an exclusive lock on a regular file, waiting while another run holds it, so that runs
  // writing one file follow each other; only then empties it. The lock is held until close.
  OutputOpening open(const std::string& path, const struct stat& input);
  // Whether `fd` is open on this same regular file, as standard output is when it is
  // redirected to the output file: bytes written there would land over the file's own.
  bool sharesRegularFileWith(int fd) const;
  bool writeLine(std::string_view line) override;
  // The same for a line that already ends in its LF, written as it is, without a copy.
  bool writeEndedLine(std::string_view line);
  Status writeStatus() const override {
    return Status::fromErrno(Status::Subject::kOutput, error_);
  }
  bool close();

  int error() const { return error_; }  // an errno value, 0 when none

 private:
  OutputOpening failed();  // keeps errno
  void waitForLock();
  // `first` then `second` as one line, by one system call where it takes them whole.
  bool writeParts(std::string_view first, std::string_view second);
  // All of `data`, at `at` in a regular file, however many writes it takes.
  bool writeFrom(std::string_view data, off_t at);
  // The same for data in two parts, gathered.
  bool writeFrom(std::string_view first, std::string_view second, off_t at);
  void takeBackTo(off_t size);

  int fd_ = -1;
  int error_ = 0;
  bool regular_ = false;   // a regular file, which can be emptied and cut back
  dev_t device_ = 0;
  ino_t inode_ = 0;
  off_t size_ = 0;         // bytes written since the file was emptied
  std::string endedLine_;  // the line being written, with its LF
};

// Writes all of `data` to a file descriptor, retrying short writes; false with errno set.
bool writeAll(int fd, std::string_view data);

}  // namespace lossless

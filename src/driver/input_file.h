// The input file, read line by line through a buffer so that the input is never held whole:
// the tool's line source. Opening also reads the first block, so a file that cannot be read at
// all (a directory, an I/O error) is refused before the output file is touched.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/large_block_allocator.h"
#include "text/line_stream.h"

namespace lossless {

class InputFile : public LineSource {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  bool open(const std::string& path);
  // Reads standard input, which stays open afterwards.
  bool openStandardInput();
  // The next line without its line end; false at the end of the input or on a read error.
  // A line longer than kMaxLineBytes is cut a little beyond it, for the reader to refuse.
  bool nextLine(std::string_view& line) override;
  // Called before each read of the file after the first, which may wait for input to come.
  void beforeRead(std::function<void()> hook) { beforeRead_ = std::move(hook); }
  Status readStatus() const override { return Status::fromErrno(Status::Subject::kInput, error_); }

  int error() const { return error_; }  // an errno value, 0 when none
  const struct stat& status() const { return status_; }

 private:
  bool start();
  bool fill();
  bool readLine(LargeString& line);

  int fd_ = -1;
  bool owned_ = true;
  int error_ = 0;
  bool atEnd_ = false;
  struct stat status_ {};
  std::vector<char> buffer_;
  LargeString line_;  // the line nextLine gave
  std::function<void()> beforeRead_;
  size_t begin_ = 0;
  size_t end_ = 0;
};

}  // namespace lossless

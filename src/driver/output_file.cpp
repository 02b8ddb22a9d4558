#include "driver/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lossless {
namespace {

constexpr size_t kBufferBytes = size_t{1} << 16;

}  // namespace

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::open(const std::string& path) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) error_ = errno;
  return fd_ >= 0;
}

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t count = ::write(fd, data.data(), data.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    data.remove_prefix(static_cast<size_t>(count));
  }
  return true;
}

bool OutputFile::writeLine(std::string_view line) {
  if (error_ != 0) return false;
  buffer_.append(line).push_back('\n');
  return buffer_.size() < kBufferBytes || flush();
}

bool OutputFile::flush() {
  if (error_ != 0) return false;
  if (!writeAll(fd_, buffer_)) {
    error_ = errno;
    return false;
  }
  buffer_.clear();
  return true;
}

bool OutputFile::close() {
  if (fd_ < 0) return error_ == 0;
  flush();
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && error_ == 0) error_ = errno;
  return error_ == 0;
}

}  // namespace lossless

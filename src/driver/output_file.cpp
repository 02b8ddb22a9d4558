#include "driver/output_file.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace lossless {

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
  // One system call per line in the common case: the line and its LF together.
  iovec parts[2] = {{const_cast<char*>(line.data()), line.size()}, {const_cast<char*>("\n"), 1}};
  ssize_t count;
  do {
    count = ::writev(fd_, parts, 2);
  } while (count < 0 && errno == EINTR);
  bool written = count >= 0;
  if (written && static_cast<size_t>(count) < line.size() + 1) {
    auto done = static_cast<size_t>(count);
    written = done < line.size() ? writeAll(fd_, line.substr(done)) && writeAll(fd_, "\n")
                                 : writeAll(fd_, "\n");
  }
  if (!written) error_ = errno;
  return written;
}

bool OutputFile::close() {
  int fd = fd_;
  fd_ = -1;
  if (fd >= 0 && ::close(fd) != 0 && error_ == 0) error_ = errno;
  return error_ == 0;
}

}  // namespace lossless

#include "driver/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace lossless {
namespace {

// Lines of this many bytes or more are gathered with their LF rather than copied to meet it.
constexpr size_t kGatheredLineBytes = 1 << 16;

}  // namespace

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

// No O_TRUNC: a name checked before the open could lead elsewhere by the time of the open
// (a link switched in between), so the file is emptied only once the descriptor itself has
// been found to be another file than the input.
OutputOpening OutputFile::open(const std::string& path, const struct stat& input) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  struct stat status {};
  if (fd_ < 0 || ::fstat(fd_, &status) != 0) return failed();
  if (status.st_dev == input.st_dev && status.st_ino == input.st_ino) {
    ::close(fd_);
    fd_ = -1;
    return OutputOpening::kInputFile;
  }
  // Devices, pipes and terminals have no length to cut.
  regular_ = S_ISREG(status.st_mode);
  device_ = status.st_dev;
  inode_ = status.st_ino;
  if (regular_) waitForLock();
  if (regular_ && ::ftruncate(fd_, 0) != 0) return failed();
  return OutputOpening::kOpened;
}

// A file system without locks (ENOLCK) leaves the file unlocked, as every run was before
// locks were taken: refusing it would stop runs that work there.
void OutputFile::waitForLock() {
  while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
  }
}

bool OutputFile::sharesRegularFileWith(int fd) const {
  struct stat status {};
  return regular_ && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_dev == device_ && status.st_ino == inode_;
}

OutputOpening OutputFile::failed() {
  error_ = errno;
  return OutputOpening::kFailed;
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

// One system call per line: a kernel takes a single buffer faster than a gathered pair (a
// quarter less time a line, measured on 200,000 short lines), so a short line is copied to
// meet its LF. A long one is gathered with it: a copy would cost more time than the gathering
// saves, and as much memory again as the line.
bool OutputFile::writeLine(std::string_view line) {
  if (error_ != 0) return false;
  if (line.size() >= kGatheredLineBytes) return writeParts(line, "\n");
  endedLine_.assign(line);
  endedLine_.push_back('\n');
  return writeEndedLine(endedLine_);
}

// A regular file is written at its known length, not at the file position: with the writing
// thread beside the reading one, a plain write would take the position's lock every line.
bool OutputFile::writeEndedLine(std::string_view line) { return writeParts(line, {}); }

bool OutputFile::writeParts(std::string_view first, std::string_view second) {
  if (error_ != 0) return false;
  if (second.empty() ? writeFrom(first, size_) : writeFrom(first, second, size_)) {
    size_ += static_cast<off_t>(first.size() + second.size());
    return true;
  }
  error_ = errno;
  // A full disk or a size limit can stop a line part way; a reader of the file must never
  // take the part for a line, least of all for a verdict.
  takeBackTo(size_);
  return false;
}

bool OutputFile::writeFrom(std::string_view data, off_t at) {
  if (!regular_) return writeAll(fd_, data);
  while (!data.empty()) {
    ssize_t count = ::pwrite(fd_, data.data(), data.size(), at);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    data.remove_prefix(static_cast<size_t>(count));
    at += count;
  }
  return true;
}

bool OutputFile::writeFrom(std::string_view first, std::string_view second, off_t at) {
  while (!first.empty() || !second.empty()) {
    struct iovec parts[] = {{const_cast<char*>(first.data()), first.size()},
                            {const_cast<char*>(second.data()), second.size()}};
    ssize_t count = regular_ ? ::pwritev(fd_, parts, 2, at) : ::writev(fd_, parts, 2);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    auto written = static_cast<size_t>(count);
    size_t ofFirst = std::min(written, first.size());
    first.remove_prefix(ofFirst);
    second.remove_prefix(written - ofFirst);
    at += count;
  }
  return true;
}

// Best effort: when even this fails, the write's own error is the one to report.
void OutputFile::takeBackTo(off_t size) {
  if (regular_) ::ftruncate(fd_, size);
}

bool OutputFile::close() {
  int fd = fd_;
  fd_ = -1;
  if (fd >= 0 && ::close(fd) != 0 && error_ == 0) error_ = errno;
  return error_ == 0;
}

}  // namespace lossless

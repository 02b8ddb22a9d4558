#include "driver/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/section_reader.h"

namespace lossless {
namespace {

constexpr size_t kBlockSize = 1 << 16;

// A line past a mapped block is given room for the longest line read at once: its pages are
// faulted in only as the line fills them, where doubling would copy it into fresh pages each
// time.
void reserveLongLine(LargeString& line) {
  if (line.capacity() >= kMappedBlockFrom / 2) line.reserve(kMaxLineBytes + kBlockSize + 2);
}

}  // namespace

InputFile::~InputFile() {
  if (fd_ >= 0 && owned_) ::close(fd_);
}

bool InputFile::open(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return start();
}

bool InputFile::openStandardInput() {
  fd_ = STDIN_FILENO;
  owned_ = false;
  return start();
}

bool InputFile::start() {
  if (fd_ < 0 || ::fstat(fd_, &status_) != 0) {
    error_ = errno;
    return false;
  }
  if (S_ISDIR(status_.st_mode)) {
    error_ = EISDIR;
    return false;
  }
  buffer_.resize(kBlockSize);
  return fill() || error_ == 0;
}

bool InputFile::fill() {
  if (atEnd_ || error_ != 0) return false;
  if (beforeRead_) beforeRead_();
  ssize_t count;
  do {
    count = ::read(fd_, buffer_.data(), buffer_.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) error_ = errno;
  if (count <= 0) {
    atEnd_ = true;
    return false;
  }
  begin_ = 0;
  end_ = static_cast<size_t>(count);
  return true;
}

bool InputFile::nextLine(std::string_view& line) {
  if (readLine(line_)) {
    line = line_;
    return true;
  }
  // The longest line's memory is given back before the chase, which has no use for it.
  LargeString().swap(line_);
  releaseKeptBlocks();
  return false;
}

bool InputFile::readLine(LargeString& line) {
  line.clear();
  bool gotBytes = false;
  while (begin_ < end_ || fill()) {
    gotBytes = true;
    const char* start = buffer_.data() + begin_;
    const void* lineFeed = std::memchr(start, '\n', end_ - begin_);
    if (lineFeed == nullptr) {
      if (line.size() + (end_ - begin_) > line.capacity()) reserveLongLine(line);
      line.append(start, end_ - begin_);
      begin_ = end_;
      // Past the limit (and a CR that may still belong to the line end) the line is refused
      // anyway: stop here rather than hold hundreds of megabytes.
      if (line.size() > kMaxLineBytes + 1) return true;
      continue;
    }
    size_t length = static_cast<const char*>(lineFeed) - start;
    line.append(start, length);
    begin_ += length + 1;
    line.resize(withoutLineEnd(line, true).size());
    return true;
  }
  return gotBytes && error_ == 0;
}

}  // namespace lossless

// Preloaded into the tool by tests to make its file I/O fail or fall short, as a disk or a
// file system may; the standard streams (descriptors 0 to 2) are left alone, but for marking.
// - MARK_ERROR_WRITES=1: each write(2) to standard error is followed by a '|' of its own, so
//   that a test can tell where one write ends.
// - FAIL_READ_AFTER=N: read(2) delivers N bytes and then fails with EIO, as a disk going bad
//   part way through the input would.
// - SHORT_WRITE=N: every other pwrite(2) or pwritev(2), the first of each two, writes no more
//   than N bytes, as a write interrupted by a signal may, so that a writer retrying the rest
//   still gets through.
#include <dlfcn.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace {

size_t limitFrom(const char* variable) {
  const char* limit = std::getenv(variable);
  return limit == nullptr ? SIZE_MAX : std::strtoull(limit, nullptr, 10);
}

size_t shortWriteLimit() {
  static const size_t most = limitFrom("SHORT_WRITE");
  return most;
}

// Whether a write to `fd` may fall short.
bool cutShort(int fd) { return fd > STDERR_FILENO && shortWriteLimit() != SIZE_MAX; }

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  using Read = ssize_t (*)(int, void*, size_t);
  static const Read realRead = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
  static size_t remaining = limitFrom("FAIL_READ_AFTER");
  if (fd <= STDERR_FILENO || remaining == SIZE_MAX) return realRead(fd, buffer, count);
  if (remaining == 0) {
    errno = EIO;
    return -1;
  }
  ssize_t got = realRead(fd, buffer, count < remaining ? count : remaining);
  if (got > 0) remaining -= static_cast<size_t>(got);
  return got;
}

extern "C" ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  using Pwrite = ssize_t (*)(int, const void*, size_t, off_t);
  static const Pwrite realPwrite = reinterpret_cast<Pwrite>(dlsym(RTLD_NEXT, "pwrite"));
  static std::atomic<uint64_t> calls{0};
  if (cutShort(fd) && calls++ % 2 == 0 && count > shortWriteLimit()) count = shortWriteLimit();
  return realPwrite(fd, buffer, count, offset);
}

extern "C" ssize_t pwritev(int fd, const struct iovec* parts, int count, off_t offset) {
  using Pwritev = ssize_t (*)(int, const struct iovec*, int, off_t);
  static const Pwritev realPwritev = reinterpret_cast<Pwritev>(dlsym(RTLD_NEXT, "pwritev"));
  static std::atomic<uint64_t> calls{0};
  constexpr int kMostParts = 16;
  if (!cutShort(fd) || calls++ % 2 != 0 || count > kMostParts) {
    return realPwritev(fd, parts, count, offset);
  }
  // The parts up to the limit, the one that reaches it cut there.
  struct iovec cut[kMostParts];
  size_t left = shortWriteLimit();
  int kept = 0;
  for (; kept < count && (left > 0 || kept == 0); ++kept) {
    cut[kept] = parts[kept];
    cut[kept].iov_len = std::min(cut[kept].iov_len, left);
    left -= cut[kept].iov_len;
  }
  return realPwritev(fd, cut, kept, offset);
}

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
  using Write = ssize_t (*)(int, const void*, size_t);
  static const Write realWrite = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
  static const bool marking = std::getenv("MARK_ERROR_WRITES") != nullptr;
  ssize_t written = realWrite(fd, buffer, count);
  if (marking && fd == STDERR_FILENO && written > 0) realWrite(fd, "|", 1);
  return written;
}

// Preloaded into the tool by tests: read(2) on a file (any descriptor above 2) delivers the
// number of bytes given in FAIL_READ_AFTER and then fails with EIO, as a disk going bad part
// way through the input would.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  using Read = ssize_t (*)(int, void*, size_t);
  static const Read realRead = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
  static const char* limit = std::getenv("FAIL_READ_AFTER");
  static size_t remaining = limit == nullptr ? SIZE_MAX : std::strtoull(limit, nullptr, 10);
  if (fd <= STDERR_FILENO || remaining == SIZE_MAX) return realRead(fd, buffer, count);
  if (remaining == 0) {
    errno = EIO;
    return -1;
  }
  ssize_t got = realRead(fd, buffer, count < remaining ? count : remaining);
  if (got > 0) remaining -= static_cast<size_t>(got);
  return got;
}

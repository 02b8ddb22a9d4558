#include "model/large_block_allocator.h"

#include <cstdint>
#include <cstring>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace lossless {

#ifdef __linux__
namespace {

size_t wholePages(size_t bytes) { return (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1); }

}  // namespace

// A mapping of one huge page more than the block, cut down to the aligned block inside it.
void* allocateLargeBlock(size_t bytes) {
  if (bytes < kLargeBlockFrom) {
    void* map = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) throw std::bad_alloc();
    return map;
  }
  size_t size = wholePages(bytes);
  size_t mapped = size + kHugePageBytes;
  void* map = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) throw std::bad_alloc();
  auto start = reinterpret_cast<uintptr_t>(map);
  uintptr_t begin = (start + kHugePageBytes - 1) & ~uintptr_t{kHugePageBytes - 1};
  uintptr_t end = begin + size;
  if (begin > start) ::munmap(map, begin - start);
  if (start + mapped > end) ::munmap(reinterpret_cast<void*>(end), start + mapped - end);
  ::madvise(reinterpret_cast<void*>(begin), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(begin);
}

void freeLargeBlock(void* block, size_t bytes) {
  ::munmap(block, bytes < kLargeBlockFrom ? bytes : wholePages(bytes));
}
#else
void* allocateLargeBlock(size_t bytes) { return ::operator new(bytes); }

void freeLargeBlock(void* block, size_t) { ::operator delete(block); }
#endif

void* resizeLargeBlock(void* block, size_t bytes, size_t newBytes, size_t usedBytes) {
  LargeBlockAllocator<char> allocator;
  char* grown = allocator.allocate(newBytes);
#ifdef __linux__
  if (bytes >= kLargeBlockFrom && newBytes >= kLargeBlockFrom) {
    // Over the start of the new block, whose pages are not yet touched: the old pages keep
    // their offsets from a huge page boundary, and the old mapping is gone.
    void* moved = ::mremap(block, wholePages(bytes), wholePages(bytes),
                           MREMAP_MAYMOVE | MREMAP_FIXED, grown);
    if (moved != MAP_FAILED) return grown;
  }
#endif
  if (usedBytes > 0) std::memcpy(grown, block, usedBytes);
  if (block != nullptr) allocator.deallocate(static_cast<char*>(block), bytes);
  return grown;
}

}  // namespace lossless

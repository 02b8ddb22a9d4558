#include "model/large_block_allocator.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace lossless {

#ifdef __linux__
namespace {

size_t wholePages(size_t bytes) { return (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1); }

// The size of the mapping that holds a block of `bytes`: a large block in whole huge pages, a
// smaller one in a power of two, so that arrays of about one size share mappings. Pages past
// what the block's user touches are never faulted in.
size_t mappedBytes(size_t bytes) {
  return bytes < kLargeBlockFrom ? std::bit_ceil(bytes) : wholePages(bytes);
}

// Mappings given back, kept for the next block of the same mapped size. The stages of a run
// make arrays of the same sizes one after another, and a kept mapping's pages are already
// faulted in, where a fresh one costs a fault for each page it touches. A request that no kept
// mapping fits returns them all to the kernel first, so that keeping them never adds to what
// the run holds at once when it must map afresh.
class KeptBlocks {
 public:
  void* take(size_t mapped) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Block& block : blocks_) {
      if (block.start != nullptr && block.mapped == mapped) return std::exchange(block.start, nullptr);
    }
    releaseAll();
    return nullptr;
  }

  void release() {
    std::lock_guard<std::mutex> lock(mutex_);
    releaseAll();
  }

  // False when every place is taken: the caller unmaps the block.
  bool keep(void* start, size_t mapped) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Block& block : blocks_) {
      if (block.start == nullptr) {
        block = {start, mapped};
        return true;
      }
    }
    return false;
  }

 private:
  struct Block {
    void* start = nullptr;
    size_t mapped = 0;
  };
  void releaseAll() {
    for (Block& block : blocks_) {
      if (block.start != nullptr) ::munmap(std::exchange(block.start, nullptr), block.mapped);
    }
  }
  std::mutex mutex_;
  std::array<Block, 8> blocks_;
};

KeptBlocks& keptBlocks() {
  static KeptBlocks* blocks = new KeptBlocks;  // never destroyed: blocks may be freed at exit
  return *blocks;
}

// A fresh mapping of `mapped` bytes, from kLargeBlockFrom bytes on a huge page boundary: one
// huge page more is mapped and cut down to the aligned block inside it.
void* mapBlock(size_t mapped) {
  if (mapped < kLargeBlockFrom) {
    void* map = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) throw std::bad_alloc();
    return map;
  }
  size_t withSlack = mapped + kHugePageBytes;
  void* map = ::mmap(nullptr, withSlack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) throw std::bad_alloc();
  auto start = reinterpret_cast<uintptr_t>(map);
  uintptr_t begin = (start + kHugePageBytes - 1) & ~uintptr_t{kHugePageBytes - 1};
  uintptr_t end = begin + mapped;
  if (begin > start) ::munmap(map, begin - start);
  if (start + withSlack > end) ::munmap(reinterpret_cast<void*>(end), start + withSlack - end);
  ::madvise(reinterpret_cast<void*>(begin), mapped, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(begin);
}

}  // namespace

void* allocateLargeBlock(size_t bytes) {
  size_t mapped = mappedBytes(bytes);
  if (void* kept = keptBlocks().take(mapped)) return kept;
  return mapBlock(mapped);
}

void freeLargeBlock(void* block, size_t bytes) {
  size_t mapped = mappedBytes(bytes);
  if (!keptBlocks().keep(block, mapped)) ::munmap(block, mapped);
}

void releaseKeptBlocks() { keptBlocks().release(); }
#else
void* allocateLargeBlock(size_t bytes) { return ::operator new(bytes); }

void freeLargeBlock(void* block, size_t) { ::operator delete(block); }

void releaseKeptBlocks() {}
#endif

void* resizeLargeBlock(void* block, size_t bytes, size_t newBytes, size_t usedBytes) {
  LargeBlockAllocator<char> allocator;
  char* grown = allocator.allocate(newBytes);
#ifdef __linux__
  if (bytes >= kLargeBlockFrom && newBytes >= kLargeBlockFrom) {
    // Over the start of the new block, whose pages are not yet touched: the old pages keep
    // their offsets from a huge page boundary, and the old mapping is gone.
    void* moved = ::mremap(block, mappedBytes(bytes), mappedBytes(bytes),
                           MREMAP_MAYMOVE | MREMAP_FIXED, grown);
    if (moved != MAP_FAILED) return grown;
  }
#endif
  if (usedBytes > 0) std::memcpy(grown, block, usedBytes);
  if (block != nullptr) allocator.deallocate(static_cast<char*>(block), bytes);
  return grown;
}

}  // namespace lossless

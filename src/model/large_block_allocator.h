// An allocator for large arrays, such as the attribute registry's and the stages' arrays of a
// column each: a block of kLargeBlockFrom bytes or more is mapped on its own, on a 2 MB
// boundary and marked for huge pages, so that the kernel can map it a 2 MB page at a time
// rather than in hundreds of 4 KB faults; a block of kMappedBlockFrom bytes or more is mapped
// on its own too; a smaller block comes from the usual heap. A mapping given back is kept for
// the next block of its size, a few at most, and its pages with it: a fresh page costs a fault,
// and the stages of a run make arrays of the same sizes one after another. Where huge pages
// are off, a mapped block is still good a 4 KB page at a time; off Linux, every block comes
// from the usual heap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace lossless {

inline constexpr size_t kHugePageBytes = size_t{2} << 20;
inline constexpr size_t kLargeBlockFrom = size_t{1} << 20;
inline constexpr size_t kMappedBlockFrom = size_t{1} << 17;

// A block of at least `bytes`, on Linux mapped on its own, and from kLargeBlockFrom bytes on a
// kHugePageBytes boundary; throws std::bad_alloc.
void* allocateLargeBlock(size_t bytes);
void freeLargeBlock(void* block, size_t bytes);
// Gives every kept mapping back to the kernel, for a caller that has just given back memory
// that the run will not need again.
void releaseKeptBlocks();
// `block`, a block of `bytes` (nullptr and 0 for none) from LargeBlockAllocator, as one of
// `newBytes` holding its first `usedBytes`; on Linux a large block's pages are moved, not
// copied. Throws std::bad_alloc, leaving `block` as it was.
void* resizeLargeBlock(void* block, size_t bytes, size_t newBytes, size_t usedBytes);

// The capacity for an array of `size` elements of `elementBytes` that must grow, when up to
// `expected` more may follow: double while it is smaller than a mapped block, and past that take
// all that is expected at once, so that the array is copied once rather than at each doubling,
// each copy faulting in pages afresh; a mapped block's pages are faulted in only once touched,
// so what is taken and never used costs no memory. A small array that stays small maps nothing.
inline size_t grownCapacity(size_t size, size_t expected, size_t elementBytes) {
  if ((size + 1) * elementBytes < kMappedBlockFrom) return 2 * size + 1;
  return std::max(2 * size, size + expected);
}

template <class T>
struct LargeBlockAllocator {
  using value_type = T;

  LargeBlockAllocator() = default;
  template <class U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) {}

  T* allocate(size_t count) {
    if (count * sizeof(T) < kMappedBlockFrom) return std::allocator<T>().allocate(count);
    return static_cast<T*>(allocateLargeBlock(count * sizeof(T)));
  }
  void deallocate(T* block, size_t count) {
    if (count * sizeof(T) < kMappedBlockFrom) return std::allocator<T>().deallocate(block, count);
    freeLargeBlock(block, count * sizeof(T));
  }
  friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator&) { return true; }
};

// A vector whose blocks come from LargeBlockAllocator: for arrays of a column, a side or a
// dependency each, which a run's stages make one after another at the same sizes.
template <class T>
using LargeVector = std::vector<T, LargeBlockAllocator<T>>;
// A string of the same: a line of the input may run to megabytes.
using LargeString = std::basic_string<char, std::char_traits<char>, LargeBlockAllocator<char>>;

}  // namespace lossless

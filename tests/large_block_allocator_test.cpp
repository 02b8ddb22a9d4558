#include "model/large_block_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lossless {
namespace {

// Grown an element at a time from empty, across the size where blocks are mapped on their
// own: every element survives each move, and on Linux every large block lies on a huge page
// boundary.
TEST(LargeBlockAllocator, GrowingArrayKeepsItsElementsInAlignedBlocks) {
  std::vector<uint64_t, LargeBlockAllocator<uint64_t>> array;
  size_t count = 3 * kHugePageBytes / sizeof(uint64_t);
  for (uint64_t i = 0; i < count; ++i) {
    array.push_back(i * 0x9E3779B97F4A7C15);
#ifdef __linux__
    if (array.capacity() * sizeof(uint64_t) >= kLargeBlockFrom) {
      ASSERT_EQ(reinterpret_cast<uintptr_t>(array.data()) % kHugePageBytes, 0u) << i;
    }
#endif
  }
  for (uint64_t i = 0; i < count; ++i) ASSERT_EQ(array[i], i * 0x9E3779B97F4A7C15) << i;
}

TEST(LargeBlockAllocator, BlocksAroundTheThresholdHoldTheirBytes) {
  static const struct {
    size_t bytes;
  } kCases[] = {
      {1},          {kMappedBlockFrom - 1}, {kMappedBlockFrom},     {kLargeBlockFrom - 1},
      {kLargeBlockFrom}, {kHugePageBytes},     {kHugePageBytes + 1}};
  for (const auto& c : kCases) {
    std::basic_string<char, std::char_traits<char>, LargeBlockAllocator<char>> text(c.bytes, 'x');
    text.back() = 'y';
    EXPECT_EQ(text.size(), c.bytes) << c.bytes;
    EXPECT_EQ(text.front(), c.bytes == 1 ? 'y' : 'x') << c.bytes;
    EXPECT_EQ(text.back(), 'y') << c.bytes;
  }
}

// Blocks given back are handed out again for blocks of their size, and a block of another size
// first gives every kept one back: whatever the order, each block holds only its own bytes.
TEST(LargeBlockAllocator, KeptBlocksServeLaterArraysOfTheirSize) {
  using Array = LargeVector<uint32_t>;
  static const struct {
    size_t count;
  } kCases[] = {{kMappedBlockFrom / 4}, {kLargeBlockFrom / 4}, {kMappedBlockFrom / 4},
                {3 * kHugePageBytes / 4}, {kLargeBlockFrom / 4}, {kMappedBlockFrom / 4 + 1}};
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : kCases) {
      Array first(c.count, 7);
      const uint32_t* firstData = first.data();
      first = Array();
      Array second(c.count);
      for (size_t i = 0; i < c.count; ++i) ASSERT_EQ(second[i], 0u) << c.count << " " << i;
      Array other(2 * c.count + 1, 5);  // of no kept size: the kept blocks go back
      for (size_t i = 0; i < c.count; ++i) second[i] = static_cast<uint32_t>(i);
      for (size_t i = 0; i < c.count; ++i) ASSERT_EQ(second[i], i) << c.count;
      for (uint32_t value : other) ASSERT_EQ(value, 5u) << c.count;
#ifdef __linux__
      EXPECT_EQ(second.data(), firstData) << c.count;
#else
      (void)firstData;
#endif
    }
  }
}

}  // namespace
}  // namespace lossless

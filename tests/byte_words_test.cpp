#include "model/byte_words.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace lossless {
namespace {

// Bytes equal to the ones sought, one off them, or off them in the high bit only: the marks
// are exactly the equal ones, by words and by vectors alike.
TEST(ByteWords, BlockMarksExactlyTheBytesSought) {
  const std::string kBytes = std::string("-,>.=+\xad\xac\xbe", 9) + std::string(1, '\0');
  std::mt19937 random(5);
  for (int round = 0; round < 2000; ++round) {
    char block[kBlockBytes];
    for (char& byte : block) byte = kBytes[random() % kBytes.size()];
    char a = kBytes[random() % 3], b = kBytes[random() % kBytes.size()];
    uint64_t expected = 0;
    for (size_t i = 0; i < kBlockBytes; ++i) {
      if (block[i] == a || block[i] == b) expected |= uint64_t{1} << i;
    }
    EXPECT_EQ(blockBytesEqualByWords(block, a, b), expected) << round;
#if defined(__SSE2__)
    EXPECT_EQ(blockBytesEqualByVectors(block, a, b), expected) << round;
#endif
  }
}

// A text of any length up to past two blocks, the byte sought at any offset: found there and
// nowhere past the text's end, from any start.
TEST(ByteWords, FindsTheFirstByteAtEveryOffset) {
  for (size_t length = 0; length <= 2 * kBlockBytes + 9; ++length) {
    for (size_t at = 0; at <= length; ++at) {
      std::string buffer(length + 16, '>');  // past the text: bytes that would match
      std::string_view text(buffer.data(), length);
      for (size_t i = 0; i < length; ++i) buffer[i] = "ab-"[i % 2];
      for (size_t i = 0; i < length; ++i) {
        if (buffer[i] == '-') buffer[i] = 'c';
      }
      if (at < length) buffer[at] = '>';
      for (size_t from : {size_t{0}, at / 2, at}) {
        EXPECT_EQ(findEitherByte(text, from, '-', '>'), at) << length << " " << at << " " << from;
      }
    }
  }
}

}  // namespace
}  // namespace lossless

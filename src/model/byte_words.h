// Bytes read and searched eight at a time: a word holds eight bytes with the first of them
// lowest, on a big-endian machine too, and a search marks in such a word the high bit of each
// byte it looks for, exactly those bytes and no others.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lossless {

inline uint64_t loadBytes(const void* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The high bit of each byte of `word` equal to `byte`.
inline uint64_t bytesEqual(uint64_t word, char byte) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;
  uint64_t x = word ^ (kOnes * static_cast<unsigned char>(byte));
  return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

// Where the first byte at or after `from` that `marks(word)` marks lies, or the text's end. The
// bytes after the last whole word are read in the word that ends the text, never past it; a
// text under eight bytes is read a byte at a time.
template <class Marks>
size_t findMarkedByte(std::string_view text, size_t from, Marks marks) {
  size_t size = text.size();
  for (; from + 8 <= size; from += 8) {
    uint64_t found = marks(loadBytes(text.data() + from));
    if (found != 0) return from + static_cast<size_t>(std::countr_zero(found)) / 8;
  }
  if (from < size && size >= 8) {
    size_t skipped = from - (size - 8);  // bytes of the last word before `from`
    uint64_t found = marks(loadBytes(text.data() + size - 8)) >> (8 * skipped);
    return found == 0 ? size : from + static_cast<size_t>(std::countr_zero(found)) / 8;
  }
  for (; from < size; ++from) {
    if (marks(static_cast<unsigned char>(text[from])) & 0x80) return from;
  }
  return size;
}

}  // namespace lossless

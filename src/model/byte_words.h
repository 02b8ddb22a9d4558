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

// The bytes of the eight from `from` that `marks(word)` marks, byte i as bit i; bytes past the
// text's end are not marked, and not read where the text has eight bytes.
template <class Marks>
uint64_t markedBits(std::string_view text, size_t from, Marks marks) {
  size_t size = text.size();
  uint64_t marked = 0;
  if (from + 8 <= size) {
    marked = marks(loadBytes(text.data() + from));
  } else if (size >= 8) {
    marked = marks(loadBytes(text.data() + size - 8)) >> (8 * (from - (size - 8)));
  } else {
    for (size_t i = from; i < size; ++i) {
      marked |= (marks(static_cast<unsigned char>(text[i])) & 0x80) << (8 * (i - from));
    }
  }
  // Each byte's high bit gathered into the top byte, byte i's into bit 56 + i.
  return (marked & 0x8080808080808080) * 0x0002040810204081 >> 56;
}

// Calls visit(position) for every byte of the text that `marks(word)` marks, in order. The
// marks of 64 bytes are gathered into one word first, so that a text of many short runs between
// marks costs a step a mark, not a search.
template <class Marks, class Visit>
void forEachMarkedByte(std::string_view text, Marks marks, Visit visit) {
  for (size_t block = 0; block < text.size(); block += 64) {
    uint64_t found = 0;
    for (size_t word = 0; word < 8 && block + 8 * word < text.size(); ++word) {
      found |= markedBits(text, block + 8 * word, marks) << (8 * word);
    }
    for (; found != 0; found &= found - 1) {
      visit(block + static_cast<size_t>(std::countr_zero(found)));
    }
  }
}

}  // namespace lossless

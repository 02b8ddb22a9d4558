// Bytes read and searched many at a time: a word holds eight bytes with the first of them
// lowest, on a big-endian machine too, and a search marks the bytes equal to one of two values
// in a block of 64 at once, byte i as bit i, exactly those bytes and no others. Where the
// machine has 16-byte vectors (SSE2) a block costs four compares; elsewhere eight words.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

inline constexpr size_t kBlockBytes = 64;

// The bytes of the 64 at `bytes` equal to `a` or `b`, byte i as bit i: by words, and where the
// machine has them by vectors, which blockBytesEqual takes.
inline uint64_t blockBytesEqualByWords(const char* bytes, char a, char b) {
  uint64_t marked = 0;
  for (int word = 0; word < 8; ++word) {
    uint64_t bytesWord = loadBytes(bytes + 8 * word);
    uint64_t high = bytesEqual(bytesWord, a) | bytesEqual(bytesWord, b);
    // Each byte's high bit gathered into the top byte, byte i's into bit 56 + i.
    marked |= ((high & 0x8080808080808080) * 0x0002040810204081 >> 56) << (8 * word);
  }
  return marked;
}

#if defined(__SSE2__)
inline uint64_t blockBytesEqualByVectors(const char* bytes, char a, char b) {
  const __m128i wantA = _mm_set1_epi8(a), wantB = _mm_set1_epi8(b);
  uint64_t marked = 0;
  for (int part = 0; part < 4; ++part) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    __m128i equal = _mm_or_si128(_mm_cmpeq_epi8(v, wantA), _mm_cmpeq_epi8(v, wantB));
    marked |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(equal))} << (16 * part);
  }
  return marked;
}
#endif

inline uint64_t blockBytesEqual(const char* bytes, char a, char b) {
#if defined(__SSE2__)
  return blockBytesEqualByVectors(bytes, a, b);
#else
  return blockBytesEqualByWords(bytes, a, b);
#endif
}

// The same for the `count` bytes at `bytes`, at most 64: none past them is read or marked.
inline uint64_t bytesEqualWithin(const char* bytes, size_t count, char a, char b) {
  if (count >= kBlockBytes) return blockBytesEqual(bytes, a, b);
  if (count == 0) return 0;
  char block[kBlockBytes] = {};
  std::memcpy(block, bytes, count);
  return blockBytesEqual(block, a, b) & (~uint64_t{0} >> (kBlockBytes - count));
}

// Where the first byte at or after `from` equal to `a` or `b` lies, or the text's end.
inline size_t findEitherByte(std::string_view text, size_t from, char a, char b) {
  for (; from < text.size(); from += kBlockBytes) {
    uint64_t found = bytesEqualWithin(text.data() + from, text.size() - from, a, b);
    if (found != 0) return from + static_cast<size_t>(std::countr_zero(found));
  }
  return text.size();
}

// Calls visit(position) for every byte of the text equal to `byte`, in order: a text of many
// short runs between them costs a step a byte found, not a search.
template <class Visit>
void forEachByte(std::string_view text, char byte, Visit visit) {
  for (size_t block = 0; block < text.size(); block += kBlockBytes) {
    uint64_t found = bytesEqualWithin(text.data() + block, text.size() - block, byte, byte);
    for (; found != 0; found &= found - 1) {
      visit(block + static_cast<size_t>(std::countr_zero(found)));
    }
  }
}

}  // namespace lossless

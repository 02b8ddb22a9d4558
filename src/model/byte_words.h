// Eight bytes read as one word with the first of them lowest, as the searches that test
// eight bytes at once number them: on a big-endian machine the word is turned around.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace lossless {

inline uint64_t loadBytes(const void* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

}  // namespace lossless

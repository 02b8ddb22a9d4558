#include "colliding_names.h"

namespace lossless {
namespace {

// The registry's hash of a name of 8 or 16 bytes: from a start word drawn from the length, one
// mix a word (read little-endian), then a multiplication and a shift to finish. Every step is
// a bijection on 64 bits, so a wanted hash is undone step by step into the last word.
constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15;
constexpr uint64_t kFinisher = 0xD6E8FEB86659FD93;

uint64_t mix(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * kMultiplier;
  return hash ^ (hash >> 32);
}

uint64_t inverseOf(uint64_t odd) {
  uint64_t inverse = odd;  // right in the low 3 bits; each step doubles them
  for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
  return inverse;
}

uint64_t undoShift(uint64_t value, int shift) {
  uint64_t x = value;
  for (int i = 0; i < 64 / shift + 1; ++i) x = value ^ (x >> shift);
  return x;
}

// The value before the finishing steps that gives `hash`.
uint64_t unfinished(uint64_t hash) { return undoShift(hash, 29) * inverseOf(kFinisher); }

// The word that `mix(before, word)` turns into `after`.
uint64_t wordBetween(uint64_t before, uint64_t after) {
  return (undoShift(after, 32) * inverseOf(kMultiplier)) ^ before;
}

bool nameWord(uint64_t word) {
  for (int i = 0; i < 8; ++i) {
    if (!nameByte(static_cast<unsigned char>(word >> (8 * i)))) return false;
  }
  return true;
}

void appendWord(std::string& name, uint64_t word) {
  for (int i = 0; i < 8; ++i) name.push_back(static_cast<char>(word >> (8 * i)));
}

// The bytes allowed in names, in order, and the `index`th word made of them.
class NameWords {
 public:
  NameWords() {
    for (int byte = 0; byte < 256; ++byte) {
      if (nameByte(static_cast<unsigned char>(byte))) bytes_.push_back(static_cast<char>(byte));
    }
  }
  uint64_t word(uint64_t index) const {
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i, index /= bytes_.size()) {
      word |= uint64_t{static_cast<unsigned char>(bytes_[index % bytes_.size()])} << (8 * i);
    }
    return word;
  }

 private:
  std::string bytes_;
};

constexpr uint64_t kSharedLowBits = 0x5EED5EED;

}  // namespace

bool nameByte(unsigned char byte) {
  if (byte >= 0x80) return true;
  return byte > ' ' && byte < 0x7F && byte != ',' && byte != '-' && byte != '>';
}

std::vector<std::string> namesSharingLowBits(int64_t count) {
  std::vector<std::string> names;
  const uint64_t start = mix(kMultiplier, 8);
  for (uint64_t high = 1; static_cast<int64_t>(names.size()) < count; ++high) {
    uint64_t word = wordBetween(start, unfinished(high << 32 | kSharedLowBits));
    if (!nameWord(word)) continue;
    names.emplace_back();
    appendWord(names.back(), word);
  }
  return names;
}

std::vector<std::string> namesSharingHash(int64_t count) {
  std::vector<std::string> names;
  const NameWords words;
  const uint64_t start = mix(kMultiplier, 16);
  const uint64_t mixed = unfinished(kSharedLowBits);
  for (uint64_t index = 0; static_cast<int64_t>(names.size()) < count; ++index) {
    uint64_t first = words.word(index);
    uint64_t second = wordBetween(mix(start, first), mixed);
    if (!nameWord(second)) continue;
    names.emplace_back();
    appendWord(names.back(), first);
    appendWord(names.back(), second);
  }
  return names;
}

}  // namespace lossless

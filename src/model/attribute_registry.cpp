#include "model/attribute_registry.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "model/byte_words.h"
#include "model/process_seed.h"

namespace lossless {
namespace {

// Names are hashed as polynomials modulo this prime, at a point drawn for the process.
constexpr uint64_t kPrime = (uint64_t{1} << 61) - 1;
constexpr uint64_t kLow56 = (uint64_t{1} << 56) - 1;
// A table of this many slots or fewer fits in a first-level data cache.
constexpr size_t kCachedSlots = 8192;

// A point in [1, kPrime - 1].
uint64_t pointOf(uint64_t key) { return 1 + key % (kPrime - 1); }

uint64_t processHashPoint() {
  static const uint64_t point = pointOf(processSeed());
  return point;
}

// a * b modulo kPrime, for a < 2^63 and b < 2^61, as a number below 2^61 + 8: congruent to
// the product but not always reduced, which a hash does not need.
uint64_t timesPoint(uint64_t a, uint64_t b) {
  __extension__ using Wide = unsigned __int128;
  Wide product = static_cast<Wide>(a) * b;
  uint64_t folded = (static_cast<uint64_t>(product) & kPrime) + static_cast<uint64_t>(product >> 61);
  return (folded & kPrime) + (folded >> 61);
}

// Four bytes, the first of them lowest, read within the four.
uint64_t loadFourBytes(const char* bytes) {
  uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
  return word;
}

// The bytes of a name under 8 bytes as one number, low byte first.
uint64_t shortNameBytes(const char* bytes, size_t count) {
  if (count >= 4) {
    uint64_t low = loadFourBytes(bytes);
    uint64_t high = loadFourBytes(bytes + count - 4) << (8 * (count - 4));
    return low | high;
  }
  uint64_t word = 0;
  for (size_t i = 0; i < count; ++i) word |= uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  return word;
}

bool sameName(std::string_view a, std::string_view b) {
  size_t size = a.size();
  if (size != b.size()) return false;
  if (size < 8) return shortNameBytes(a.data(), size) == shortNameBytes(b.data(), size);
  if (size > 16) return a == b;
  return loadBytes(a.data()) == loadBytes(b.data()) &&
         loadBytes(a.data() + size - 8) == loadBytes(b.data() + size - 8);
}

}  // namespace

AttributeRegistry::AttributeRegistry() : hashPoint_(processHashPoint()) {}

AttributeRegistry::AttributeRegistry(uint64_t hashKey) : hashPoint_(pointOf(hashKey)) {}

// A name is cut into 7-byte numbers c1..cL, the last one shorter where the length says so, and
// hashed as c1 r^L + ... + cL r + length modulo kPrime, at the process's point r; a name under
// 8 bytes as (its bytes + length 2^56) r. Two names of at most L numbers give one value at
// no more than L + 1 of the kPrime - 1 points, whatever their bytes: which inputs collide
// cannot be known without the point. The last steps spread the value over the bits that pick
// the slot and make the tag.
[[gnu::always_inline]] inline uint64_t AttributeRegistry::hashOf(std::string_view name) const {
  const char* bytes = name.data();
  size_t count = name.size();
  uint64_t value;
  if (count < 8) {
    value = timesPoint(shortNameBytes(bytes, count) | uint64_t{count} << 56, hashPoint_);
  } else {
    uint64_t sum = 0;
    for (; count > 8; count -= 7, bytes += 7) {
      sum = timesPoint(sum + (loadBytes(bytes) & kLow56), hashPoint_);
    }
    if (count == 8) {
      sum = timesPoint(sum + (loadBytes(bytes) & kLow56), hashPoint_);
      bytes += 7;
      count = 1;
    }
    uint64_t last = loadBytes(bytes + count - 8) >> (8 * (8 - count));
    value = timesPoint(sum + last, hashPoint_) + name.size();
  }
  value ^= value >> 32;
  value *= 0xD6E8FEB86659FD93;
  return value ^ (value >> 29);
}

[[gnu::always_inline]] inline size_t AttributeRegistry::endOf(int32_t column) const {
  if (wraps_.empty()) return nameEnds_[column];
  auto wraps = std::upper_bound(wraps_.begin(), wraps_.end(), column) - wraps_.begin();
  // 64 bits wide where size_t is 32 (WebAssembly), where no name ends past 4 GB.
  return static_cast<size_t>(static_cast<uint64_t>(wraps) << 32 | nameEnds_[column]);
}

std::string_view AttributeRegistry::name(int32_t column) const {
  size_t begin = column == 0 ? 0 : endOf(column - 1);
  return std::string_view(names_.data() + begin, endOf(column) - begin);
}

[[gnu::always_inline]] inline size_t AttributeRegistry::slotOf(std::string_view name,
                                                               uint64_t hash) const {
  size_t mask = slots_.size() - 1;
  uint32_t tag = slotFor(hash, -1);
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    uint32_t entry = slots_[slot];
    if (entry == 0) return slot;
    if ((entry ^ tag) >> kColumnBits == 0 && sameName(this->name(columnIn(entry)), name)) {
      return slot;
    }
  }
}

int32_t AttributeRegistry::attributeIndex(std::string_view name) const {
  return columnIn(slots_[slotOf(name, hashOf(name))]);
}

int32_t AttributeRegistry::addAttribute(std::string_view name) {
  uint64_t hash = hashOf(name);
  size_t slot = slotOf(name, hash);
  if (slots_[slot] != 0) return columnIn(slots_[slot]);
  int32_t column = attributeCount();
  // The cell limit refuses an input long before it names this many attributes.
  if (column + 2 >= int32_t{1} << kColumnBits) throw std::bad_alloc();
  size_t begin = names_.size();
  if (begin + name.size() > names_.capacity()) {
    names_.reserve(std::max(begin + name.size(), grownCapacity(begin, expectedBytes_, 1)));
  }
  if (nameEnds_.size() == nameEnds_.capacity()) {
    nameEnds_.reserve(grownCapacity(nameEnds_.size(), expectedBytes_ / 2 + 1, sizeof(uint32_t)));
  }
  names_.append(name);
  for (uint64_t wrap = uint64_t{begin} >> 32; wrap < uint64_t{names_.size()} >> 32; ++wrap) {
    wraps_.push_back(column);
  }
  nameEnds_.push_back(static_cast<uint32_t>(names_.size()));
  slots_[slot] = slotFor(hash, column);
  if (isCrowded()) grow();
  return column;
}

// A table that fits in the first-level cache is kept at most a quarter full, so that a lookup
// seldom meets a neighbour and mispredicts the end of its probe; a larger one at most four
// fifths full, so that a name costs little more than its slot: a probe of a few slots mostly
// stays within its cache line, and the tag keeps it from reading other names.
bool AttributeRegistry::isCrowded() const {
  size_t names = nameEnds_.size();
  return slots_.size() <= kCachedSlots ? 4 * names > slots_.size() : 5 * names > 4 * slots_.size();
}

// The slots hold only columns, so the names are hashed again to be placed; the old table goes
// first, so that the two never take memory together. Out of memory, the registry is left
// without a table, and the run that filled it ends there.
void AttributeRegistry::grow() {
  size_t size = slots_.size() * 2;
  Array<uint32_t>().swap(slots_);
  slots_.assign(size, 0);
  size_t mask = size - 1;
  for (int32_t column = 0; column < attributeCount(); ++column) {
    uint64_t hash = hashOf(name(column));
    size_t slot = hash & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = slotFor(hash, column);
  }
}

}  // namespace lossless

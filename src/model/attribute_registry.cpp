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

[[gnu::always_inline]] inline bool sameName(std::string_view a, std::string_view b) {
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
  uint16_t delta = endDeltas_[column];
  if (delta != kFarEnd) return static_cast<size_t>(groupBegins_[column >> kGroupBits] + delta);
  auto far = std::lower_bound(farEnds_.begin(), farEnds_.end(), std::make_pair(column, uint64_t{0}));
  return static_cast<size_t>(far->second);
}

[[gnu::always_inline]] inline size_t AttributeRegistry::beginOf(int32_t column) const {
  if ((column & ((1 << kGroupBits) - 1)) == 0) {
    return static_cast<size_t>(groupBegins_[column >> kGroupBits]);
  }
  return endOf(column - 1);
}

[[gnu::always_inline]] inline std::string_view AttributeRegistry::nameAt(int32_t column) const {
  size_t begin = beginOf(column);
  return std::string_view(names_.data() + begin, endOf(column) - begin);
}

std::string_view AttributeRegistry::name(int32_t column) const { return nameAt(column); }

[[gnu::always_inline]] inline size_t AttributeRegistry::slotFrom(std::string_view name,
                                                                 uint32_t tag, size_t slot) const {
  size_t mask = slots_.size() - 1;
  for (;; slot = (slot + 1) & mask) {
    uint32_t entry = slots_[slot];
    if (entry == 0) return slot;
    if (!tagDiffers(entry, tag) && sameName(nameAt(columnIn(entry)), name)) return slot;
  }
}

int32_t AttributeRegistry::attributeIndex(std::string_view name) const {
  uint64_t hash = hashOf(name);
  return columnIn(slots_[slotFrom(name, slotFor(hash, -1), hash & (slots_.size() - 1))]);
}

void AttributeRegistry::attributeIndices(std::span<const std::string_view> names,
                                         std::span<int32_t> columns) const {
  lookUpFrom(names, columns, -1);
}

// Lists of names are mostly written in the order the components gave them: a name is first
// compared with the name after the last one found, whose bytes and index lie next to that
// one's, already fetched; a batch is hashed from the first name where the guess fails. A list
// in any other order pays one failed comparison a batch, within the cache lines of the last
// name found.
int32_t AttributeRegistry::lookUpFrom(std::span<const std::string_view> names,
                                      std::span<int32_t> columns, int32_t guess) const {
  for (size_t first = 0; first < names.size(); first += kBatch) {
    size_t end = std::min(first + kBatch, names.size());
    size_t next = first;
    if (guess >= 0 && guess < attributeCount()) {
      // Each name guessed begins where the one before it ends.
      const int32_t count = attributeCount();
      size_t begin = beginOf(guess);
      for (; next < end && guess < count; ++next, ++guess) {
        size_t nameEnd = endOf(guess);
        if (!sameName(std::string_view(names_.data() + begin, nameEnd - begin), names[next])) break;
        columns[next] = guess;
        begin = nameEnd;
      }
    }
    if (next < end) lookUpBatch(names.data() + next, columns.data() + next, end - next);
    guess = columns[end - 1] < 0 ? -1 : columns[end - 1] + 1;
  }
  return guess;
}

// Four passes over the batch, each starting the next pass's cache misses for every name before
// any of them is waited on: the slot where the hash points; the first slot on from there whose
// tag matches, and its column's index; the candidate's bytes; and last the comparison, which
// probes on as one lookup would where the candidate was another name.
void AttributeRegistry::lookUpBatch(const std::string_view* names, int32_t* columns,
                                    size_t count) const {
  uint32_t tags[kBatch];
  size_t slots[kBatch];
  size_t mask = slots_.size() - 1;
  for (size_t i = 0; i < count; ++i) {
    uint64_t hash = hashOf(names[i]);
    tags[i] = slotFor(hash, -1);
    slots[i] = hash & mask;
    __builtin_prefetch(&slots_[slots[i]]);
  }
  for (size_t i = 0; i < count; ++i) {
    size_t slot = slots[i];
    uint32_t entry;
    while ((entry = slots_[slot]) != 0 && tagDiffers(entry, tags[i])) {
      slot = (slot + 1) & mask;
    }
    slots[i] = slot;
    if (entry == 0) continue;
    int32_t column = columnIn(entry);
    __builtin_prefetch(&endDeltas_[column]);
    __builtin_prefetch(&groupBegins_[column >> kGroupBits]);
  }
  for (size_t i = 0; i < count; ++i) {
    uint32_t entry = slots_[slots[i]];
    if (entry != 0) __builtin_prefetch(names_.data() + beginOf(columnIn(entry)));
  }
  for (size_t i = 0; i < count; ++i) {
    columns[i] = columnIn(slots_[slotFrom(names[i], tags[i], slots[i])]);
  }
}

int32_t AttributeRegistry::addAttribute(std::string_view name) { return addHashed(name, hashOf(name)); }

// Only the slots are fetched ahead: a new name's probe reads little else, and a known one's
// bytes are mostly those of a name just seen.
void AttributeRegistry::addAttributes(std::span<const std::string_view> names,
                                      std::span<int32_t> columns) {
  uint64_t hashes[kBatch];
  for (size_t first = 0; first < names.size(); first += kBatch) {
    size_t count = std::min(kBatch, names.size() - first);
    size_t mask = slots_.size() - 1;
    for (size_t i = 0; i < count; ++i) {
      hashes[i] = hashOf(names[first + i]);
      __builtin_prefetch(&slots_[hashes[i] & mask]);
    }
    for (size_t i = 0; i < count; ++i) columns[first + i] = addHashed(names[first + i], hashes[i]);
  }
}

int32_t AttributeRegistry::addHashed(std::string_view name, uint64_t hash) {
  size_t slot = slotFrom(name, slotFor(hash, -1), hash & (slots_.size() - 1));
  if (slots_[slot] != 0) return columnIn(slots_[slot]);
  int32_t column = attributeCount();
  // The cell limit refuses an input long before it names this many attributes.
  if (column + 2 >= int32_t{1} << kMaxColumnBits) throw std::bad_alloc();
  // Room first: out of memory, the registry is left as it was.
  size_t begin = names_.size();
  bool groupStarts = (column & ((1 << kGroupBits) - 1)) == 0;
  uint64_t delta = begin + name.size() - (groupStarts ? begin : groupBegins_.back());
  if (begin + name.size() > names_.capacity()) {
    names_.reserve(std::max(begin + name.size(), grownCapacity(begin, expectedBytes_, 1)));
  }
  if (endDeltas_.size() == endDeltas_.capacity()) {
    endDeltas_.reserve(grownCapacity(endDeltas_.size(), expectedBytes_ / 2 + 1, sizeof(uint16_t)));
  }
  // A group's begin is an eighth of its names' ends, and mostly far less than the bound the
  // list gives: it doubles, where room for the bound would fault in a huge page for little.
  if (groupStarts && groupBegins_.size() == groupBegins_.capacity()) {
    groupBegins_.reserve(2 * groupBegins_.size() + 1);
  }
  if (delta >= kFarEnd && farEnds_.size() == farEnds_.capacity()) {
    farEnds_.reserve(2 * farEnds_.size() + 1);
  }
  names_.append(name);
  if (groupStarts) groupBegins_.push_back(begin);
  if (delta >= kFarEnd) farEnds_.emplace_back(column, names_.size());
  endDeltas_.push_back(static_cast<uint16_t>(std::min<uint64_t>(delta, kFarEnd)));
  slots_[slot] = slotFor(hash, column);
  if (isCrowded()) grow();
  return column;
}
// A table that fits in the first-level cache is kept at most a quarter full, so that a lookup
// seldom meets a neighbour and mispredicts the end of its probe; a larger one at most four
// fifths full, so that a name costs little more than its slot: a probe of a few slots mostly
// stays within its cache line, and the tag keeps it from reading other names.
bool AttributeRegistry::isCrowded() const {
  size_t names = endDeltas_.size();
  return slots_.size() <= kCachedSlots ? 4 * names > slots_.size() : 5 * names > 4 * slots_.size();
}

// The slots hold only columns, so the names are hashed again to be placed, a batch at a time
// with their slots fetched ahead; the old table goes first, so that the two never take memory
// together. Out of memory, the registry is left without a table, and the run that filled it
// ends there.
void AttributeRegistry::grow() {
  size_t size = slots_.size() * 2;
  Array<uint32_t>().swap(slots_);
  slots_.assign(size, 0);
  columnBits_ = std::countr_zero(size);
  size_t mask = size - 1;
  uint64_t hashes[kBatch];
  for (int32_t first = 0; first < attributeCount(); first += int32_t{kBatch}) {
    int32_t count = std::min(int32_t{kBatch}, attributeCount() - first);
    for (int32_t i = 0; i < count; ++i) {
      hashes[i] = hashOf(nameAt(first + i));
      __builtin_prefetch(&slots_[hashes[i] & mask]);
    }
    for (int32_t i = 0; i < count; ++i) {
      size_t slot = hashes[i] & mask;
      while (slots_[slot] != 0) slot = (slot + 1) & mask;
      slots_[slot] = slotFor(hashes[i], first + i);
    }
  }
}

}  // namespace lossless

#include "model/attribute_registry.h"

#include <cstring>

namespace lossless {
namespace {

constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15;
// A table of this many slots or fewer fits in a first-level data cache.
constexpr size_t kCachedSlots = 4096;

uint64_t load64(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

uint64_t load32(const char* bytes) {
  uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The last 1 to 7 bytes of a name as one word; with the name's length it tells them apart.
uint64_t loadTail(const char* bytes, size_t count) {
  if (count >= 4) return load32(bytes) << 32 | load32(bytes + count - 4);
  auto byte = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])); };
  return byte(0) << 16 | byte(count / 2) << 8 | byte(count - 1);
}

// Whether two names are the same bytes; a name of 16 bytes or fewer is compared as one or two
// words, not by a call.
bool sameName(std::string_view a, std::string_view b) {
  size_t size = a.size();
  if (size != b.size()) return false;
  if (size < 8) return size == 0 || loadTail(a.data(), size) == loadTail(b.data(), size);
  if (size > 16) return a == b;
  return load64(a.data()) == load64(b.data()) &&
         load64(a.data() + size - 8) == load64(b.data() + size - 8);
}

uint64_t mix(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * kMultiplier;
  return hash ^ (hash >> 32);
}

}  // namespace

// Names are mostly a few bytes long, and a library hash costs a call each; this one reads a
// word at a time, and a name under 8 bytes takes two multiplications. The last one spreads
// every byte over the low bits, which pick the slot: names alike but for a digit or two, as
// A0 to A63, would otherwise crowd into runs of slots. A name of under 4 bytes is its own tag,
// the top bit set, so that finding it compares no bytes; a longer name is tagged by the high
// bits of its hash, the top bit clear.
[[gnu::always_inline]] inline AttributeRegistry::Key AttributeRegistry::keyOf(
    std::string_view name) {
  const char* bytes = name.data();
  size_t count = name.size();
  uint64_t tail = 0;  // the bytes of a name under 8 bytes
  uint64_t hash;
  if (count < 8) {
    tail = count == 0 ? 0 : loadTail(bytes, count);
    hash = mix(uint64_t{count} << 56, tail);
  } else {
    hash = mix(kMultiplier, count);
    for (; count >= 8; count -= 8, bytes += 8) hash = mix(hash, load64(bytes));
    if (count > 0) hash = mix(hash, loadTail(bytes, count));
  }
  hash *= 0xD6E8FEB86659FD93;
  hash ^= hash >> 29;
  if (name.size() >= 4) return {hash, static_cast<uint32_t>(hash >> 33)};
  return {hash, 0x80000000 | static_cast<uint32_t>(name.size() << 24 | tail)};
}

std::string_view AttributeRegistry::name(int32_t column) const {
  size_t begin = column == 0 ? 0 : nameEnds_[column - 1];
  return std::string_view(names_.data() + begin, nameEnds_[column] - begin);
}

[[gnu::always_inline]] inline size_t AttributeRegistry::slotOf(std::string_view name,
                                                               Key key) const {
  size_t mask = slots_.size() - 1;
  for (size_t slot = key.hash & mask;; slot = (slot + 1) & mask) {
    uint64_t entry = slots_[slot];
    if (entry == 0) return slot;
    if (entry >> 32 == key.tag &&
        (key.tag >> 31 != 0 || sameName(this->name(columnIn(entry)), name))) {
      return slot;
    }
  }
}

int32_t AttributeRegistry::attributeIndex(std::string_view name) const {
  return columnIn(slots_[slotOf(name, keyOf(name))]);
}

int32_t AttributeRegistry::addAttribute(std::string_view name) {
  Key key = keyOf(name);
  size_t slot = slotOf(name, key);
  if (slots_[slot] != 0) return columnIn(slots_[slot]);
  int32_t column = attributeCount();
  names_.append(name);
  nameEnds_.push_back(names_.size());
  slots_[slot] = slotFor(key.tag, column);
  if (slotsPerName() * nameEnds_.size() > slots_.size()) grow();
  return column;
}

// A table that fits in the first-level cache is kept at most a quarter full, so that a lookup
// seldom meets a neighbour and mispredicts the end of its probe; a larger one half full, so
// that it costs fewer pages and cache lines.
size_t AttributeRegistry::slotsPerName() const { return slots_.size() <= kCachedSlots ? 4 : 2; }

// The tags keep only half of each hash, so the columns are hashed again to be placed.
void AttributeRegistry::grow() {
  slots_.assign(slots_.size() * 2, 0);
  size_t mask = slots_.size() - 1;
  for (int32_t column = 0; column < attributeCount(); ++column) {
    Key key = keyOf(name(column));
    size_t slot = key.hash & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = slotFor(key.tag, column);
  }
}

}  // namespace lossless

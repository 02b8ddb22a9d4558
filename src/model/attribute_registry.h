// The run's attribute names in order of first appearance; a name's position is its
// tableau column. Names are compared as bytes, never trimmed or folded, and a column,
// once given, never changes. Names lie back to back in one buffer, found through an
// open-addressing table of columns, each slot tagged with its name, under 4 bytes, or part of
// the name's hash, so that a probe compares names only where the tags of longer names agree; a
// name costs its bytes and a few words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/large_block_allocator.h"

namespace lossless {

class AttributeRegistry {
 public:
  // The column of `name`, or -1 when no component holds it.
  int32_t attributeIndex(std::string_view name) const;
  // The column of `name`, registering it first when it is new.
  int32_t addAttribute(std::string_view name);

  int32_t attributeCount() const { return static_cast<int32_t>(nameEnds_.size()); }
  std::string_view name(int32_t column) const;

 private:
  // A name's hash, which picks its first slot, and the tag its slot holds.
  struct Key {
    uint64_t hash;
    uint32_t tag;
  };
  static Key keyOf(std::string_view name);

  // A slot holds the name's tag high and column + 1 low; 0 is an empty slot.
  static uint64_t slotFor(uint32_t tag, int32_t column) {
    return uint64_t{tag} << 32 | static_cast<uint32_t>(column + 1);
  }
  static int32_t columnIn(uint64_t slot) { return static_cast<int32_t>(slot & 0xFFFFFFFF) - 1; }

  // The slot holding `name`'s column, or the empty slot where it belongs.
  size_t slotOf(std::string_view name, Key key) const;
  size_t slotsPerName() const;
  void grow();

  // With many names these grow to megabytes while the components are read, before anything
  // after them can be written, so they are mapped in huge pages where the kernel can.
  template <class T>
  using Array = std::vector<T, LargeBlockAllocator<T>>;
  using Bytes = std::basic_string<char, std::char_traits<char>, LargeBlockAllocator<char>>;

  Bytes names_;             // every name, back to back
  Array<size_t> nameEnds_;  // per column: where its name ends in `names_`
  Array<uint64_t> slots_ = Array<uint64_t>(16, 0);
};

}  // namespace lossless

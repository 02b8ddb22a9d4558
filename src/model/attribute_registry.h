// The run's attribute names in order of first appearance; a name's position is its
// tableau column. Names are compared as bytes, never trimmed or folded, and a column,
// once given, never changes. Names lie back to back in one buffer, found through an
// open-addressing table of 4-byte slots, so that a name costs its bytes, 4 bytes for where it
// ends and, past the first thousands of names, 1.25 to 2.5 slots. The hash is keyed per process from the operating system's
// randomness, so that no input can be built to make its names collide: a lookup costs the
// name's length and an expected constant number of probes, whatever the input. Columns, and so
// everything written, never depend on the key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/large_block_allocator.h"

namespace lossless {

class AttributeRegistry {
 public:
  // Hashes with the process's key.
  AttributeRegistry();
  // Hashes with a key of the caller's: the same names get the same columns under every key.
  explicit AttributeRegistry(uint64_t hashKey);

  // The column of `name`, or -1 when no component holds it.
  int32_t attributeIndex(std::string_view name) const;
  // The column of `name`, registering it first when it is new.
  int32_t addAttribute(std::string_view name);
  // The names to register next come from `names`, a list of them separated by single bytes:
  // once they outgrow the buffers, the buffers grow by all that the list can hold, so that a
  // list of many new names is not copied again at each doubling, the old copy beside the new.
  // A list of few new names, however long, reserves nothing.
  void expectNamesFrom(std::string_view names) { expectedBytes_ = names.size(); }

  int32_t attributeCount() const { return static_cast<int32_t>(nameEnds_.size()); }
  std::string_view name(int32_t column) const;

 private:
  // A slot holds a tag of the name's hash in its top bits and column + 1 below; 0 is an
  // empty slot.
  static constexpr int kColumnBits = 28;
  static uint32_t slotFor(uint64_t hash, int32_t column) {
    return static_cast<uint32_t>(hash >> 60) << kColumnBits | static_cast<uint32_t>(column + 1);
  }
  static int32_t columnIn(uint32_t slot) {
    return static_cast<int32_t>(slot & ((uint32_t{1} << kColumnBits) - 1)) - 1;
  }

  uint64_t hashOf(std::string_view name) const;
  // The slot holding `name`'s column, or the empty slot where it belongs.
  size_t slotOf(std::string_view name, uint64_t hash) const;
  size_t endOf(int32_t column) const;
  bool isCrowded() const;
  void grow();

  // With many names these grow to megabytes while the components are read, before anything
  // after them can be written, so they are mapped in huge pages where the kernel can.
  template <class T>
  using Array = std::vector<T, LargeBlockAllocator<T>>;
  using Bytes = std::basic_string<char, std::char_traits<char>, LargeBlockAllocator<char>>;

  uint64_t hashPoint_;          // where the names' polynomials are evaluated
  size_t expectedBytes_ = 0;    // of the list the names come from
  Bytes names_;                 // every name, back to back
  Array<uint32_t> nameEnds_;    // per column: where its name ends in `names_`, modulo 2^32
  std::vector<int32_t> wraps_;  // the columns whose name ends past another 2^32 bytes
  Array<uint32_t> slots_ = Array<uint32_t>(16, 0);
};

}  // namespace lossless

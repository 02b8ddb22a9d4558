// The run's attribute names in order of first appearance; a name's position is its
// tableau column. Names are compared as bytes, never trimmed or folded, and a column,
// once given, never changes. Names lie back to back in one buffer, found through an
// open-addressing table of 4-byte slots; where a name ends is kept as 2 bytes past the start of
// its group of 32 names, so that a name costs its bytes, 2.25 bytes of index and, past the
// first thousands of names, 1.25 to 2.5 slots. The hash is keyed per process from the operating
// system's randomness, so that no input can be built to make its names collide: a lookup costs
// the name's length and an expected constant number of probes, whatever the input. Columns, and
// so everything written, never depend on the key. Names are best looked up a batch at a time
// (lookUpEach, addEach): a lookup of a large registry waits on up to three cache misses (slot,
// index, bytes), and a batch waits on each of them once for all its names.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/large_block_allocator.h"

namespace lossless {

class AttributeRegistry {
 public:
  // Names looked up together: enough misses in flight to cover a memory access, few enough for
  // their hashes and slots to stay in registers and the first-level cache.
  static constexpr size_t kBatch = 16;

  // Hashes with the process's key.
  AttributeRegistry();
  // Hashes with a key of the caller's: the same names get the same columns under every key.
  explicit AttributeRegistry(uint64_t hashKey);

  // The column of `name`, or -1 when no component holds it.
  int32_t attributeIndex(std::string_view name) const;
  // The column of `name`, registering it first when it is new.
  int32_t addAttribute(std::string_view name);
  // The same for each of `names` in order, into `columns` (as many): a name repeated among them
  // gets one column.
  void attributeIndices(std::span<const std::string_view> names, std::span<int32_t> columns) const;
  void addAttributes(std::span<const std::string_view> names, std::span<int32_t> columns);
  // Calls visit(name, column) for each name that forEachName(take) hands to `take`, in order,
  // looked up (or registered) kBatch at a time; the names must outlive the batch. A lookup
  // first tries the column after the last name's: see lookUpFrom.
  template <class ForEachName, class Visit>
  void lookUpEach(ForEachName forEachName, Visit visit) const {
    inBatches(forEachName, visit, [this, guess = int32_t{-1}](auto names, auto columns) mutable {
      guess = lookUpFrom(names, columns, guess);
    });
  }
  template <class ForEachName, class Visit>
  void addEach(ForEachName forEachName, Visit visit) {
    inBatches(forEachName, visit, [this](auto names, auto columns) { addAttributes(names, columns); });
  }
  // The names to register next come from `names`, a list of them separated by single bytes:
  // once they outgrow the buffers, the buffers grow by all that the list can hold, so that a
  // list of many new names is not copied again at each doubling, the old copy beside the new.
  // A list of few new names, however long, reserves nothing.
  void expectNamesFrom(std::string_view names) { expectedBytes_ = names.size(); }

  int32_t attributeCount() const { return static_cast<int32_t>(endDeltas_.size()); }
  std::string_view name(int32_t column) const;

 private:
  // A slot holds column + 1 in its low bits, as many as the table's size has (a table is never
  // full, so a column fits), and above them a tag of the name's hash, so that a probe compares
  // few names but its own: the smaller the table, the longer the tag. 0 is an empty slot.
  static constexpr int kMaxColumnBits = 28;
  uint32_t slotFor(uint64_t hash, int32_t column) const {
    return static_cast<uint32_t>(hash >> (32 + columnBits_)) << columnBits_ |
           static_cast<uint32_t>(column + 1);
  }
  int32_t columnIn(uint32_t slot) const {
    return static_cast<int32_t>(slot & ((uint32_t{1} << columnBits_) - 1)) - 1;
  }
  bool tagDiffers(uint32_t slot, uint32_t tag) const { return (slot ^ tag) >> columnBits_ != 0; }
  // Columns are indexed in groups of 2^kGroupBits: a group's start in `names_` in full, each
  // name's end as its distance from there, or kFarEnd for a distance past 16 bits, whose end is
  // then kept in `farEnds_`; such a name follows 64 KB of its group's names, so those entries
  // cost next to nothing beside the bytes.
  static constexpr int kGroupBits = 5;
  static constexpr uint16_t kFarEnd = UINT16_MAX;

  template <class ForEachName, class Visit, class Resolve>
  static void inBatches(ForEachName& forEachName, Visit& visit, Resolve resolve) {
    std::array<std::string_view, kBatch> names;
    std::array<int32_t, kBatch> columns;
    size_t count = 0;
    auto flush = [&] {
      resolve(std::span<const std::string_view>(names.data(), count),
              std::span<int32_t>(columns.data(), count));
      for (size_t i = 0; i < count; ++i) visit(names[i], columns[i]);
      count = 0;
    };
    forEachName([&](std::string_view name) {
      names[count++] = name;
      if (count == kBatch) flush();
    });
    flush();
  }

  uint64_t hashOf(std::string_view name) const;
  // The slot holding `name`'s column, or the empty slot where it belongs, probing from `slot`:
  // any slot on the way to it from where the hash points.
  size_t slotFrom(std::string_view name, uint32_t tag, size_t slot) const;
  size_t endOf(int32_t column) const;
  size_t beginOf(int32_t column) const;
  std::string_view nameAt(int32_t column) const;
  // attributeIndices, trying each name first at column `guess`, and while that holds at the
  // column after; returns the guess for the name after the last, or -1 for none.
  int32_t lookUpFrom(std::span<const std::string_view> names, std::span<int32_t> columns,
                     int32_t guess) const;
  void lookUpBatch(const std::string_view* names, int32_t* columns, size_t count) const;
  int32_t addHashed(std::string_view name, uint64_t hash);
  bool isCrowded() const;
  void grow();

  // With many names these grow to megabytes while the components are read, before anything
  // after them can be written, so they are mapped in huge pages where the kernel can.
  template <class T>
  using Array = std::vector<T, LargeBlockAllocator<T>>;
  using Bytes = std::basic_string<char, std::char_traits<char>, LargeBlockAllocator<char>>;

  uint64_t hashPoint_;         // where the names' polynomials are evaluated
  size_t expectedBytes_ = 0;   // of the list the names come from
  Bytes names_;                // every name, back to back
  Array<uint64_t> groupBegins_;  // per group of columns: where its first name begins
  Array<uint16_t> endDeltas_;    // per column: where its name ends, from its group's begin
  std::vector<std::pair<int32_t, uint64_t>> farEnds_;  // (column, end) in column order
  Array<uint32_t> slots_ = Array<uint32_t>(16, 0);
  int columnBits_ = 4;  // log2 of the slots' number
};

}  // namespace lossless

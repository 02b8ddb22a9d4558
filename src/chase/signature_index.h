// Maps a left side and a row's signature under it (the symbol classes the row holds in the left
// side's columns) to the one row that stands for every row with that signature. Signatures are
// not stored: the caller gives their hash and a test that compares a stored row with its own.
// Open addressing with linear probing; removal shifts entries back, so no tombstones pile up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lossless {

class SignatureIndex {
 public:
  SignatureIndex() { entries_.resize(kInitialSize); }

  // The row stored under `side` with an equal signature, or -1 after storing `row` there.
  template <class SameSignature>
  int32_t findOrInsert(uint32_t side, uint64_t hash, int32_t row, SameSignature same) {
    if (2 * (count_ + 1) > entries_.size()) grow();
    size_t slot = home(hash);
    for (; entries_[slot].row >= 0; slot = next(slot)) {
      const Entry& entry = entries_[slot];
      if (entry.hash == hash && entry.side == side && same(entry.row)) return entry.row;
    }
    entries_[slot] = {hash, side, row};
    ++count_;
    return -1;
  }

  // Removes the entry of `row` under `side`, stored with `hash`, if there is one.
  void remove(uint32_t side, uint64_t hash, int32_t row);

  size_t size() const { return count_; }

 private:
  struct Entry {
    uint64_t hash = 0;
    uint32_t side = 0;
    int32_t row = -1;  // -1: an empty slot
  };
  static constexpr size_t kInitialSize = 64;

  size_t home(uint64_t hash) const { return (hash * 0x9E3779B97F4A7C15ull) >> shift_; }
  auto homeOf() const {
    return [this](const Entry& entry) { return home(entry.hash); };
  }
  static bool isEmpty(const Entry& entry) { return entry.row < 0; }
  size_t next(size_t slot) const { return (slot + 1) & (entries_.size() - 1); }
  void grow();

  std::vector<Entry> entries_;
  size_t count_ = 0;
  int shift_ = 64 - 6;  // log2 of kInitialSize
};

}  // namespace lossless

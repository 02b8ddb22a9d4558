// A set of attributes as one bit a column of the registry, for the sets the checks grow and test
// again and again (closures, keys, a set reached through the components). Every set of one run
// has the same width, so union, intersection and inclusion cost n/64 word operations.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace lossless {

class AttributeSet {
 public:
  AttributeSet() = default;
  explicit AttributeSet(int32_t attributeCount)
      : words_(static_cast<size_t>(attributeCount + 63) / 64, 0) {}
  AttributeSet(int32_t attributeCount, std::span<const int32_t> columns)
      : AttributeSet(attributeCount) {
    for (int32_t column : columns) add(column);
  }

  bool has(int32_t column) const { return (words_[wordOf(column)] & bitOf(column)) != 0; }
  void add(int32_t column) { words_[wordOf(column)] |= bitOf(column); }
  void remove(int32_t column) { words_[wordOf(column)] &= ~bitOf(column); }
  void clear() { std::fill(words_.begin(), words_.end(), 0); }

  int32_t count() const {
    int32_t total = 0;
    for (uint64_t word : words_) total += std::popcount(word);
    return total;
  }
  bool contains(const AttributeSet& other) const {
    for (size_t i = 0; i < words_.size(); ++i) {
      if ((other.words_[i] & ~words_[i]) != 0) return false;
    }
    return true;
  }
  AttributeSet& operator|=(const AttributeSet& other) {
    for (size_t i = 0; i < words_.size(); ++i) words_[i] |= other.words_[i];
    return *this;
  }
  bool operator==(const AttributeSet& other) const = default;

  // The columns in increasing order.
  std::vector<int32_t> columns() const {
    std::vector<int32_t> result;
    for (size_t i = 0; i < words_.size(); ++i) {
      for (uint64_t word = words_[i]; word != 0; word &= word - 1) {
        result.push_back(static_cast<int32_t>(i * 64) + std::countr_zero(word));
      }
    }
    return result;
  }

 private:
  static size_t wordOf(int32_t column) { return static_cast<size_t>(column) >> 6; }
  static uint64_t bitOf(int32_t column) { return uint64_t{1} << (column & 63); }

  std::vector<uint64_t> words_;
};

}  // namespace lossless

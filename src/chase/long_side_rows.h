// For each awake long left side and each row: how many of the side's columns still hold the row
// in a class of one; once none does, the row's signature under the side as a sum of one term a
// cell, kept up to date a relabelled cell at a time, and the rows found with the same signature,
// as a union-find forest in place of the count. A row can meet another only once its count is
// 0, so both the test and the hash cost O(1) rather than a walk of the side, and rows are
// compared cell by cell at most k - 1 times a side with success. A cell becomes shared once,
// so a side costs O(|side| k/64) words to draw and O(k |side|) in all. Memory: 8 B a row a
// counted side, and only sides of at least 4k columns are counted, whose text, two bytes a
// column or more, is at least as large.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "chase/column_bits.h"
#include "model/process_seed.h"

namespace lossless {

class LongSideRows {
 public:
  // Nothing is allocated until a side is counted: most inputs have no side this long.
  // Sums are kept to `sumBits` bits: fewer make rows share sums more often.
  LongSideRows(uint32_t sideBound, int32_t rowCount, int sumBits = 32)
      : rowCount_(rowCount),
        sideBound_(sideBound),
        seed_(processSeed()),
        sumMask_(sumBits >= 32 ? UINT32_MAX : (uint32_t{1} << sumBits) - 1) {}

  // Whether a side of this many columns is worth its counts.
  bool worthCounting(size_t sideLength) const {
    return sideLength >= 4 * static_cast<size_t>(rowCount_);
  }

  // Starts keeping the side's rows, the shared cells read from `shared`; the rows whose count
  // is 0 need their sums set.
  void count(uint32_t side, std::span<const int32_t> left, const ColumnBits& shared);

  bool counted(uint32_t side) const { return !slot_.empty() && slot_[side] >= 0; }
  // The rest only for a counted side.
  bool allShared(uint32_t side, int32_t row) const { return of(side, row).link <= 0; }
  // True when the row's last cell of a class of one in the side has just become shared: its
  // sum is then to be set.
  bool cellBecameShared(uint32_t side, int32_t row) {
    int32_t& link = of(side, row).link;
    if (--link != 0) return false;
    link = -row;
    return true;
  }

  // Rows of all shared cells joined since they were found to hold the same classes throughout
  // the side: they do so for good, since classes only merge, a whole class at a time.
  bool together(uint32_t side, int32_t a, int32_t b) { return root(side, a) == root(side, b); }
  void join(uint32_t side, int32_t a, int32_t b) {
    int32_t rootA = root(side, a), rootB = root(side, b);
    if (rootA != rootB) of(side, rootA).link = -rootB;
  }

  // A sum of terms, one a left-side cell, valid while the row's count is 0. A cell holding 0
  // adds nothing, so a row holding 0 throughout sums to 0, and a sum other than 0 proves that
  // it does not.
  uint32_t sum(uint32_t side, int32_t row) const { return of(side, row).sum; }
  void setSum(uint32_t side, int32_t row, uint32_t sum) { of(side, row).sum = sum & sumMask_; }
  void addToSum(uint32_t side, int32_t row, uint32_t delta) {
    uint32_t& sum = of(side, row).sum;
    sum = (sum + delta) & sumMask_;
  }
  // Drawn with the process's seed, so that no fixed input can line many rows up on one sum.
  uint32_t term(int32_t column, int32_t id) const {
    if (id == 0) return 0;
    uint64_t key =
        (static_cast<uint64_t>(static_cast<uint32_t>(column)) << 32) | static_cast<uint32_t>(id);
    key = (key ^ seed_) * 0x9E3779B97F4A7C15ull;
    key ^= key >> 31;
    key *= 0xBF58476D1CE4E5B9ull;
    return static_cast<uint32_t>(key >> 32);
  }

 private:
  struct Row {
    // Above 0, the side's columns holding the row in a class of one; otherwise none does, and
    // it is minus the row's parent in the forest.
    int32_t link = 0;
    uint32_t sum = 0;
  };
  int32_t parent(uint32_t side, int32_t row) const { return -of(side, row).link; }
  // With path halving, so that finds cost O(log k) amortised.
  int32_t root(uint32_t side, int32_t row) {
    while (parent(side, row) != row) {
      int32_t up = parent(side, parent(side, row));
      of(side, row).link = -up;
      row = up;
    }
    return row;
  }
  Row& of(uint32_t side, int32_t row) { return rows_[at(side, row)]; }
  const Row& of(uint32_t side, int32_t row) const { return rows_[at(side, row)]; }
  size_t at(uint32_t side, int32_t row) const {
    return static_cast<size_t>(slot_[side]) * static_cast<size_t>(rowCount_) +
           static_cast<size_t>(row);
  }

  int32_t rowCount_;
  uint32_t sideBound_;
  uint64_t seed_;
  uint32_t sumMask_;
  int32_t countedSides_ = 0;
  std::vector<int32_t> slot_;  // per side: its place among the counted sides, or -1
  std::vector<Row> rows_;      // per counted side, one a row
};

}  // namespace lossless

#include "chase/zero_closure.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "chase/side_worklist.h"
#include "model/large_block_allocator.h"

namespace lossless {
namespace {

// Per row, the number of columns where it holds 0, as vertical counters: bit b of plane j of
// word i is bit j of the count of row 64 i + b. Adding one to a word of rows is a carry through
// the planes, and telling which of them reached the number of columns a compare plane by
// plane, O(log n) a word rather than a step a 0.
class RowZeroCounts {
 public:
  RowZeroCounts(size_t words, int32_t columnCount)
      : target_(static_cast<uint32_t>(columnCount)),
        planes_(static_cast<size_t>(std::bit_width(target_))),
        planeWords_(words * planes_, 0) {}

  // Adds one to the count of each row of `rows`, the word-th 64; returns those now at n.
  uint64_t add(size_t word, uint64_t rows) {
    uint64_t* planes = &planeWords_[word * planes_];
    for (size_t j = 0, carry = rows; j < planes_ && carry != 0; ++j) {
      uint64_t next = planes[j] & carry;
      planes[j] ^= carry;
      carry = next;
    }
    // A count never passes n, whose top bit is set: most words stop at the top plane.
    uint64_t full = rows & planes[planes_ - 1];
    for (size_t j = 0; j + 1 < planes_ && full != 0; ++j) {
      full &= (target_ >> j & 1) != 0 ? planes[j] : ~planes[j];
    }
    return full;
  }

 private:
  uint32_t target_;
  size_t planes_;
  std::vector<uint64_t> planeWords_;
};

class ZeroClosure {
 public:
  ZeroClosure(const LeftSides& sides, int64_t rowCount, ColumnBits& zeros)
      : sides_(sides),
        worklist_(sides, zeros.columnCount(), SideWorklist::Reads::kLeft),
        rowCount_(rowCount),
        zeros_(zeros),
        zeroCounts_(static_cast<size_t>(zeros.columnCount()), 0),
        rowZeros_(zeros.wordsPerColumn(), zeros.columnCount()),
        rows_(zeros.wordsPerColumn()) {
    // A row of no columns holds 0 throughout.
    finished_ = zeros.columnCount() == 0;
    for (int32_t column = 0; column < zeros.columnCount(); ++column) {
      zeroCounts_[column] = zeros.count(column);
      auto words = zeros.column(column);
      for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] != 0 && rowZeros_.add(i, words[i]) != 0) finished_ = true;
      }
    }
  }

  // True when some row holds 0 throughout.
  bool run() {
    if (!finished_) worklist_.run([&](uint32_t side) { return applySide(side); });
    return finished_;
  }

 private:
  // The rows holding 0 throughout the side, into rows_; false when there are none. Rows meet
  // only in twos or more: a side with a column of fewer 0s is passed over unread.
  bool rowsHoldingZero(uint32_t side) {
    auto left = sides_.columns(side);
    if (std::any_of(left.begin(), left.end(),
                    [&](int32_t column) { return zeroCounts_[column] < 2; })) {
      return false;
    }
    rowsInAll(zeros_, left, rows_);
    clearPastLastRow(rows_, rowCount_);
    return std::any_of(rows_.begin(), rows_.end(), [](uint64_t word) { return word != 0; });
  }

  // False once some row holds 0 throughout.
  bool applySide(uint32_t side) {
    if (!rowsHoldingZero(side)) return true;
    for (uint32_t k = sides_.firstDependency(side), end = sides_.endDependency(side);
         k < end && !finished_; ++k) {
      int32_t right = sides_.rightColumn(k);
      if (zeros_.meets(right, rows_)) {
        addZeros(right);
      } else {
        worklist_.waitFor(side, k);
      }
    }
    return !finished_;
  }

  // Each word of 0s added counts once for its rows, so the stop costs O(log n) a word.
  void addZeros(int32_t column) {
    auto words = zeros_.column(column);
    bool added = false;
    for (size_t i = 0; i < rows_.size(); ++i) {
      uint64_t fresh = rows_[i] & ~words[i];
      if (fresh == 0) continue;
      added = true;
      zeros_.addWord(column, i, fresh);
      zeroCounts_[column] += countBits(fresh);
      if (rowZeros_.add(i, fresh) != 0) finished_ = true;
    }
    if (added) worklist_.columnChanged(column);
  }

  const LeftSides& sides_;
  SideWorklist worklist_;
  int64_t rowCount_;
  ColumnBits& zeros_;
  LargeVector<int64_t> zeroCounts_;  // per column
  RowZeroCounts rowZeros_;
  std::vector<uint64_t> rows_;
  bool finished_ = false;
};

}  // namespace

bool closeZeros(const LeftSides& sides, int64_t rowCount, ColumnBits& zeros) {
  if (rowCount == 0) return false;
  return ZeroClosure(sides, rowCount, zeros).run();
}

}  // namespace lossless

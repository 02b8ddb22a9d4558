#include "chase/zero_closure.h"

#include <algorithm>
#include <vector>

#include "chase/side_worklist.h"

namespace lossless {
namespace {

class ZeroClosure {
 public:
  ZeroClosure(const LeftSides& sides, int64_t rowCount, ColumnBits& zeros)
      : sides_(sides),
        worklist_(sides, zeros.columnCount(), SideWorklist::Reads::kBoth),
        rowCount_(rowCount),
        zeros_(zeros),
        zeroCounts_(static_cast<size_t>(zeros.columnCount()), 0),
        rowZeros_(static_cast<size_t>(rowCount), 0),
        rows_(zeros.wordsPerColumn()) {
    for (int32_t column = 0; column < zeros.columnCount(); ++column) {
      zeroCounts_[column] = zeros.count(column);
      forEachRow(zeros.column(column), [&](int32_t row) { ++rowZeros_[row]; });
    }
  }

  // True when some row holds 0 throughout.
  bool run() {
    finished_ = std::any_of(rowZeros_.begin(), rowZeros_.end(),
                            [&](int32_t count) { return count == zeros_.columnCount(); });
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
    for (int32_t right : sides_.rightColumns(side)) {
      if (finished_) break;
      if (zeros_.meets(right, rows_)) addZeros(right);
    }
    return !finished_;
  }

  // Each 0 added counts once for its row, so the stop costs a step a 0.
  void addZeros(int32_t column) {
    auto words = zeros_.column(column);
    bool added = false;
    for (size_t i = 0; i < rows_.size(); ++i) {
      uint64_t fresh = rows_[i] & ~words[i];
      if (fresh == 0) continue;
      added = true;
      zeros_.addWord(column, i, fresh);
      zeroCounts_[column] += countBits(fresh);
      forEachRow(std::span<const uint64_t>(&fresh, 1), [&](int32_t bit) {
        if (++rowZeros_[i * 64 + bit] == zeros_.columnCount()) finished_ = true;
      });
    }
    if (added) worklist_.columnChanged(column);
  }

  const LeftSides& sides_;
  SideWorklist worklist_;
  int64_t rowCount_;
  ColumnBits& zeros_;
  std::vector<int64_t> zeroCounts_;  // per column
  std::vector<int32_t> rowZeros_;    // per row: the columns where it holds 0
  std::vector<uint64_t> rows_;
  bool finished_ = false;
};

}  // namespace

bool closeZeros(const LeftSides& sides, int64_t rowCount, ColumnBits& zeros) {
  if (rowCount == 0) return false;
  return ZeroClosure(sides, rowCount, zeros).run();
}

}  // namespace lossless

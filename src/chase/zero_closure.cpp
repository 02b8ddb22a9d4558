#include "chase/zero_closure.h"

#include <algorithm>
#include <vector>

#include "chase/side_passes.h"

namespace lossless {
namespace {

class ZeroClosure {
 public:
  ZeroClosure(const LeftSides& sides, int64_t rowCount, ColumnBits& zeros)
      : sides_(sides),
        passes_(sides),
        rowCount_(rowCount),
        zeros_(zeros),
        changedAt_(static_cast<size_t>(zeros.columnCount()), -1),
        zeroCounts_(static_cast<size_t>(zeros.columnCount()), 0),
        rows_(zeros.wordsPerColumn()) {
    for (int32_t column = 0; column < zeros.columnCount(); ++column) {
      zeroCounts_[column] = zeros.count(column);
    }
  }

  // Passes go down the list of sides and back up in turn, so that a chain listed in either
  // order is followed in one pass. A side is looked at again only if one of its columns
  // changed since it was last looked at, in the pass before. Past the way back up, another
  // pass is made only while the last one added a 0 for every few sides it visited: a pass
  // that moves a shuffled chain by a link or two, or a path by a row, is left to the chase.
  // True when some row holds 0 throughout.
  bool run() {
    int64_t sideCount = passes_.sideCount();
    int64_t visitLimit = 8 * sideCount + 8192;
    for (int64_t added = sideCount, pass = 0;
         (pass == 1 || added * kSidesPerZero >= sideCount) && passes_.visit() < visitLimit;
         ++pass) {
      if (someRowHoldsZeroThroughout()) return true;
      added = 0;
      passes_.pass(pass, [&](uint32_t side, int64_t previous) {
        uint32_t end = sides_.endDependency(side);
        if (previous < 0 || changedSince(side, end, previous)) added += applySide(side, end);
      });
      if (added == 0) break;
    }
    return someRowHoldsZeroThroughout();
  }

 private:
  // Both sides count: a right column that gained a 0 can now hand it to the rows on the left.
  // The side's dependencies are [side, end).
  bool changedSince(uint32_t side, uint32_t end, int64_t visit) const {
    auto left = sides_.columns(side);
    bool changed = std::any_of(left.begin(), left.end(),
                               [&](int32_t column) { return changedAt_[column] > visit; });
    for (uint32_t k = side; k < end && !changed; ++k) {
      changed = changedAt_[sides_.rightColumn(k)] > visit;
    }
    return changed;
  }

  // The rows holding 0 throughout the side, into rows_; false when there are none. Rows meet
  // only in twos or more: a side with a column of fewer 0s is passed over unread.
  bool rowsHoldingZero(uint32_t side) {
    auto left = sides_.columns(side);
    if (std::any_of(left.begin(), left.end(),
                    [&](int32_t column) { return zeroCounts_[column] < 2; })) {
      return false;
    }
    rowsInAll(zeros_, left, rows_);
    return anyRow();
  }

  // Every column's words, once a pass: cheaper than counting each row's 0s as they are added.
  bool someRowHoldsZeroThroughout() {
    rows_.assign(rows_.size(), ~uint64_t{0});
    for (int32_t column = 0; column < zeros_.columnCount(); ++column) {
      auto words = zeros_.column(column);
      for (size_t i = 0; i < rows_.size(); ++i) rows_[i] &= words[i];
    }
    return anyRow();
  }

  // Whether rows_ holds a row; the bits past the last row, set by a side of no columns, are
  // cleared first.
  bool anyRow() {
    clearPastLastRow(rows_, rowCount_);
    return std::any_of(rows_.begin(), rows_.end(), [](uint64_t word) { return word != 0; });
  }

  // The number of 0s added.
  int64_t applySide(uint32_t side, uint32_t end) {
    if (!rowsHoldingZero(side)) return 0;
    int64_t added = 0;
    for (uint32_t k = side; k < end; ++k) {
      int32_t right = sides_.rightColumn(k);
      if (!zeros_.meets(right, rows_)) continue;
      int64_t count = zeros_.addRows(right, rows_);
      if (count == 0) continue;
      zeroCounts_[right] += count;
      changedAt_[right] = passes_.visit();
      added += count;
    }
    return added;
  }

  // Another pass needs the last one to have added a 0 for every this many sides.
  static constexpr int64_t kSidesPerZero = 8;

  const LeftSides& sides_;
  SidePasses passes_;
  int64_t rowCount_;
  ColumnBits& zeros_;
  std::vector<int64_t> changedAt_;   // per column: the visit that last added to it, or -1
  std::vector<int64_t> zeroCounts_;  // per column
  std::vector<uint64_t> rows_;
};

}  // namespace

bool closeZeros(const LeftSides& sides, int64_t rowCount, ColumnBits& zeros) {
  if (rowCount == 0) return false;
  return ZeroClosure(sides, rowCount, zeros).run();
}

}  // namespace lossless

#include "chase/zero_closure.h"

#include <algorithm>
#include <vector>

namespace lossless {
namespace {

class ZeroClosure {
 public:
  ZeroClosure(const LeftSides& sides, int64_t rowCount, ColumnBits& zeros)
      : sides_(sides),
        rowCount_(rowCount),
        zeros_(zeros),
        changedAt_(static_cast<size_t>(zeros.columnCount()), -1),
        rows_(zeros.wordsPerColumn()) {}

  // A side is looked at again only if one of its columns changed since it was last looked at,
  // a pass of `sideCount` visits ago. True when some row holds 0 throughout.
  bool run() {
    int64_t sideCount = 0;
    for (uint32_t side = sides_.first(); side < sides_.nameBound(); side = sides_.next(side)) {
      ++sideCount;
    }
    int64_t visitLimit = 8 * sideCount + 8192;
    for (bool changed = true; changed && visit_ < visitLimit;) {
      if (someRowHoldsZeroThroughout()) return true;
      changed = false;
      for (uint32_t side = sides_.first(); side < sides_.nameBound();
           side = sides_.next(side), ++visit_) {
        if (visit_ >= sideCount && !changedSince(side, visit_ - sideCount)) continue;
        changed = applySide(side) || changed;
      }
    }
    return someRowHoldsZeroThroughout();
  }

 private:
  // Both sides count: a right column that gained a 0 can now hand it to the rows on the left.
  bool changedSince(uint32_t side, int64_t visit) const {
    auto left = sides_.columns(side);
    bool changed = std::any_of(left.begin(), left.end(),
                               [&](int32_t column) { return changedAt_[column] > visit; });
    for (uint32_t k = side, end = sides_.endDependency(side); k < end && !changed; ++k) {
      changed = changedAt_[sides_.rightColumn(k)] > visit;
    }
    return changed;
  }

  // The rows holding 0 throughout the side, into rows_; false when there are none.
  bool rowsHoldingZero(uint32_t side) {
    rowsInAll(zeros_, sides_.columns(side), rows_);
    return anyRow();
  }

  // Some 64 words a column, once a pass: cheaper than counting each row's 0s as they come.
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
    if (int64_t tail = rowCount_ % 64; tail != 0) rows_.back() &= (uint64_t{1} << tail) - 1;
    return std::any_of(rows_.begin(), rows_.end(), [](uint64_t word) { return word != 0; });
  }

  bool applySide(uint32_t side) {
    if (!rowsHoldingZero(side)) return false;
    bool changed = false;
    for (uint32_t k = side, end = sides_.endDependency(side); k < end; ++k) {
      int32_t right = sides_.rightColumn(k);
      if (!zeros_.meets(right, rows_) || zeros_.holdsAll(right, rows_)) continue;
      zeros_.addRows(right, rows_);
      changedAt_[right] = visit_;
      changed = true;
    }
    return changed;
  }

  const LeftSides& sides_;
  int64_t rowCount_;
  ColumnBits& zeros_;
  std::vector<int64_t> changedAt_;  // per column: the visit that last added to it, or -1
  std::vector<uint64_t> rows_;
  int64_t visit_ = 0;
};

}  // namespace

bool closeZeros(const LeftSides& sides, int64_t rowCount, ColumnBits& zeros) {
  if (rowCount == 0) return false;
  return ZeroClosure(sides, rowCount, zeros).run();
}

ColumnBits zeroCellsOf(const ComponentList& components, int32_t attributeCount) {
  ColumnBits zeros(components.rowCount(), attributeCount);
  for (int64_t row = 0; row < components.rowCount(); ++row) {
    for (int32_t column : components.row(row)) zeros.add(static_cast<int32_t>(row), column);
  }
  return zeros;
}

}  // namespace lossless

#include "chase/zero_closure.h"

#include <algorithm>
#include <vector>

namespace lossless {
namespace {

class ZeroClosure {
 public:
  ZeroClosure(const LeftSides& sides, std::span<int32_t> zeroCounts, ColumnBits& zeros)
      : sides_(sides),
        zeroCounts_(zeroCounts),
        zeros_(zeros),
        changedAt_(static_cast<size_t>(zeros.columnCount()), -1),
        rows_(zeros.wordsPerColumn()) {
    finished_ = std::any_of(zeroCounts.begin(), zeroCounts.end(),
                            [&](int32_t count) { return count == zeros.columnCount(); });
  }

  // A side is looked at again only if one of its columns changed since it was last looked at,
  // a pass of `sideCount` visits ago. True when some row holds 0 throughout.
  bool run() {
    int64_t sideCount = 0;
    for (uint32_t side = sides_.first(); side < sides_.nameBound(); side = sides_.next(side)) {
      ++sideCount;
    }
    int64_t visitLimit = 8 * sideCount + 8192;
    for (bool changed = true; changed && !finished_ && visit_ < visitLimit;) {
      changed = false;
      for (uint32_t side = sides_.first(); side < sides_.nameBound() && !finished_;
           side = sides_.next(side), ++visit_) {
        if (visit_ >= sideCount && !changedSince(side, visit_ - sideCount)) continue;
        changed = applySide(side) || changed;
      }
    }
    return finished_;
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
    // A side of no columns holds every row, and no more.
    if (size_t tail = zeroCounts_.size() % 64; tail != 0) rows_.back() &= (uint64_t{1} << tail) - 1;
    return std::any_of(rows_.begin(), rows_.end(), [](uint64_t word) { return word != 0; });
  }

  // Stops at the first right column that leaves some row holding 0 throughout.
  bool applySide(uint32_t side) {
    if (!rowsHoldingZero(side)) return false;
    bool changed = false;
    for (uint32_t k = side, end = sides_.endDependency(side); k < end && !finished_; ++k) {
      int32_t right = sides_.rightColumn(k);
      if (!zeros_.meets(right, rows_) || zeros_.holdsAll(right, rows_)) continue;
      countAdded(zeros_.column(right));
      zeros_.addRows(right, rows_);
      changedAt_[right] = visit_;
      changed = true;
    }
    return changed;
  }

  void countAdded(std::span<const uint64_t> column) {
    for (size_t i = 0; i < rows_.size(); ++i) {
      uint64_t added = rows_[i] & ~column[i];
      forEachRow(std::span<const uint64_t>(&added, 1), [&](int32_t bit) {
        int32_t& count = zeroCounts_[i * 64 + static_cast<size_t>(bit)];
        if (++count == zeros_.columnCount()) finished_ = true;
      });
    }
  }

  const LeftSides& sides_;
  std::span<int32_t> zeroCounts_;
  ColumnBits& zeros_;
  std::vector<int64_t> changedAt_;  // per column: the visit that last added to it, or -1
  std::vector<uint64_t> rows_;
  int64_t visit_ = 0;
  bool finished_ = false;
};

}  // namespace

bool closeZeros(const LeftSides& sides, std::span<int32_t> zeroCounts, ColumnBits& zeros) {
  if (zeroCounts.empty()) return false;
  return ZeroClosure(sides, zeroCounts, zeros).run();
}

// A name written twice in a line is one 0.
ZeroCells zeroCellsOf(const ComponentList& components, int32_t attributeCount) {
  ZeroCells cells{ColumnBits(components.rowCount(), attributeCount),
                  std::vector<int32_t>(static_cast<size_t>(components.rowCount()), 0)};
  for (int64_t row = 0; row < components.rowCount(); ++row) {
    for (int32_t column : components.row(row)) {
      auto r = static_cast<int32_t>(row);
      if (cells.zeros.has(r, column)) continue;
      cells.zeros.add(r, column);
      ++cells.zeroCounts[static_cast<size_t>(row)];
    }
  }
  return cells;
}

}  // namespace lossless

#include "chase/zero_bound.h"

#include <algorithm>
#include <span>
#include <vector>

#include "chase/left_sides.h"
#include "chase/side_worklist.h"
#include "model/large_block_allocator.h"

namespace lossless {
namespace {

class ZeroBound {
 public:
  ZeroBound(const LeftSides& sides, int64_t rowCount, const ColumnBits& zeros,
            const ColumnBits* shared)
      : sides_(sides),
        rowCount_(rowCount),
        zeros_(zeros),
        shared_(shared),
        bound_(zeros),
        changing_(static_cast<size_t>(zeros.columnCount()), 0),
        counts_(static_cast<size_t>(zeros.columnCount()), 0),
        sharedCounts_(shared != nullptr ? static_cast<size_t>(zeros.columnCount()) : 0, 0),
        full_(static_cast<size_t>(zeros.columnCount()), 0),
        rows_(zeros.wordsPerColumn()) {
    // Every dependency, repeats too: finding the repeats costs a pass over the left sides as
    // well, which a bound settled before any side is applied never needs.
    for (uint32_t k = 0; k < sides.dependencyBound(); ++k) changing_[sides.rightColumn(k)] = 1;
    for (int32_t column = 0; column < zeros.columnCount(); ++column) {
      counts_[column] = zeros.count(column);
      full_[column] = counts_[column] == rowCount;
      if (shared != nullptr) sharedCounts_[column] = shared->count(column);
    }
  }

  // A side carries 0s into a right column once its bound meets the rows that may agree on
  // the left, which are fixed: it waits for a right column it did not meet, and no other.
  void close() {
    SideWorklist worklist(sides_, zeros_.columnCount(), SideWorklist::Reads::kNothing);
    worklist.run([&](uint32_t side) {
      bool agreeing = false, someRowsAgree = false;
      uint32_t end = sides_.endDependency(side);
      for (uint32_t k = sides_.firstDependency(side); k < end; ++k) {
        int32_t right = sides_.rightColumn(k);
        if (full_[right]) continue;
        if (!agreeing) {
          agreeing = true;
          someRowsAgree = agreeingRows(sides_.columns(side));
        }
        if (!someRowsAgree) return true;
        if (everyRowAgrees_ ? counts_[right] == 0 : !bound_.meets(right, rows_)) {
          worklist.waitFor(side, k);
          continue;
        }
        if (carryZero(right)) worklist.columnChanged(right);
      }
      return true;
    });
  }

  // With `unchangingOnly`, the columns on no right side alone: their bounds are their 0s from
  // the start, so this holds before the bound has closed.
  bool holdsSomeRowThroughout(bool unchangingOnly) {
    setEveryRow(rows_);
    for (int32_t column = 0; column < zeros_.columnCount(); ++column) {
      if (full_[column] || (unchangingOnly && changing_[column])) continue;
      auto words = bound_.column(column);
      uint64_t any = 0;
      for (size_t i = 0; i < rows_.size(); ++i) any |= rows_[i] &= words[i];
      if (any == 0) return false;
    }
    return !rows_.empty();
  }

  // Every row's bit in the columns the bound fills, past the last row none.
  ColumnBits filledBound() && {
    std::vector<uint64_t> all(zeros_.wordsPerColumn());
    setEveryRow(all);
    for (int32_t column = 0; column < zeros_.columnCount(); ++column) {
      if (full_[column]) bound_.addRows(column, all);
    }
    return std::move(bound_);
  }

 private:
  void setEveryRow(std::vector<uint64_t>& rows) const {
    std::fill(rows.begin(), rows.end(), ~uint64_t{0});
    clearPastLastRow(rows, rowCount_);
  }

  // The rows that may agree throughout the left side, into rows_, or every row when none of
  // its columns bounds them; false when fewer than two rows can, who would carry nothing.
  bool agreeingRows(std::span<const int32_t> left) {
    everyRowAgrees_ = true;
    for (int32_t column : left) {
      if (shared_ == nullptr ? changing_[column] != 0 : sharedCounts_[column] == rowCount_) {
        continue;
      }
      if ((shared_ == nullptr ? counts_[column] : sharedCounts_[column]) < 2) return false;
      auto words = shared_ != nullptr ? shared_->column(column) : zeros_.column(column);
      if (everyRowAgrees_) {
        std::copy(words.begin(), words.end(), rows_.begin());
      } else {
        for (size_t i = 0; i < rows_.size(); ++i) rows_[i] &= words[i];
      }
      everyRowAgrees_ = false;
    }
    return true;
  }

  // True when the column's bound, which meets the agreeing rows, grew without filling.
  bool carryZero(int32_t right) {
    if (everyRowAgrees_) {
      full_[right] = true;
      return false;
    }
    int64_t added = bound_.addRows(right, rows_);
    counts_[right] += added;
    full_[right] = counts_[right] == rowCount_;
    return added > 0 && !full_[right];
  }

  const LeftSides& sides_;
  int64_t rowCount_;
  const ColumnBits& zeros_;
  const ColumnBits* shared_;           // when given, bounds the rows that agree in changing columns
  ColumnBits bound_;                   // a full column's bits are not kept up
  LargeVector<uint8_t> changing_;      // per column: whether some dependency has it on the right
  LargeVector<int64_t> counts_;        // per column: the rows in its bound
  LargeVector<int64_t> sharedCounts_;  // per column, with shared_: the rows in its set
  LargeVector<uint8_t> full_;          // per column: whether the bound holds every row
  std::vector<uint64_t> rows_;
  bool everyRowAgrees_ = false;
};

}  // namespace

ColumnBits zeroBound(const LeftSides& sides, int64_t rowCount, const ColumnBits& zeros,
                     const ColumnBits* shared) {
  ZeroBound bound(sides, rowCount, zeros, shared);
  bound.close();
  return std::move(bound).filledBound();
}

bool someRowMayTurnDistinguished(const LeftSides& sides, int64_t rowCount, const ColumnBits& zeros,
                                 const ColumnBits* shared) {
  ZeroBound bound(sides, rowCount, zeros, shared);
  if (!bound.holdsSomeRowThroughout(true)) return false;
  bound.close();
  return bound.holdsSomeRowThroughout(false);
}

}  // namespace lossless

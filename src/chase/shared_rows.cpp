#include "chase/shared_rows.h"

#include <vector>

#include "chase/side_worklist.h"
#include "model/large_block_allocator.h"

namespace lossless {
namespace {

class SharedRows {
 public:
  SharedRows(const LeftSides& sides, int64_t rowCount, const ColumnBits& zeros)
      : sides_(sides),
        worklist_(sides, zeros.columnCount(), SideWorklist::Reads::kLeft),
        rowCount_(rowCount),
        shared_(rowCount, zeros.columnCount()),
        counts_(static_cast<size_t>(zeros.columnCount()), 0),
        liveColumns_(sides.nameBound(), 0),
        rows_(zeros.wordsPerColumn()) {
    for (int32_t column = 0; column < zeros.columnCount(); ++column) {
      int64_t count = zeros.count(column);
      if (count < 2) continue;
      shared_.addColumn(zeros, column);
      counts_[column] = count;
    }
  }

  void close() {
    worklist_.run([&](uint32_t side) {
      applySide(side);
      return true;
    });
  }

  ColumnBits shared() && { return std::move(shared_); }

 private:
  // A side with a left column of fewer than two rows is passed over unread: it can join no
  // two rows. Counts only grow, so the columns found holding two rows are not looked at again.
  void applySide(uint32_t side) {
    auto left = sides_.columns(side);
    uint32_t& live = liveColumns_[side];
    while (live < left.size() && counts_[left[live]] >= 2) ++live;
    if (live < left.size()) return;
    rowsInAll(shared_, left, rows_);
    clearPastLastRow(rows_, rowCount_);
    if (!holdsTwoRows()) return;
    for (int32_t right : sides_.rightColumns(side)) {
      int64_t added = shared_.addRows(right, rows_);
      if (added == 0) continue;
      counts_[right] += added;
      worklist_.columnChanged(right);
    }
  }

  bool holdsTwoRows() const {
    int rows = 0;
    for (uint64_t word : rows_) {
      rows += countBits(word);
      if (rows >= 2) return true;
    }
    return false;
  }

  const LeftSides& sides_;
  SideWorklist worklist_;
  int64_t rowCount_;
  ColumnBits shared_;
  LargeVector<int64_t> counts_;     // per column: the rows in its set
  LargeVector<uint32_t> liveColumns_;  // per side: how many of its first left columns hold two
  std::vector<uint64_t> rows_;
};

}  // namespace

ColumnBits sharedRows(const LeftSides& sides, int64_t rowCount, const ColumnBits& zeros) {
  SharedRows shared(sides, rowCount, zeros);
  shared.close();
  return std::move(shared).shared();
}

}  // namespace lossless

#include "chase/shared_rows.h"

#include <vector>

#include "chase/side_passes.h"

namespace lossless {
namespace {

class SharedRows {
 public:
  SharedRows(const LeftSides& sides, int64_t rowCount, const ColumnBits& zeros)
      : sides_(sides),
        passes_(sides),
        rowCount_(rowCount),
        shared_(rowCount, zeros.columnCount()),
        changedAt_(static_cast<size_t>(zeros.columnCount()), -1),
        counts_(static_cast<size_t>(zeros.columnCount()), 0),
        rows_(zeros.wordsPerColumn()) {
    for (int32_t column = 0; column < zeros.columnCount(); ++column) {
      int64_t count = zeros.count(column);
      if (count < 2) continue;
      shared_.addColumn(zeros, column);
      counts_[column] = count;
    }
  }

  // Passes go down the list of sides and back up in turn, so that a chain listed either way
  // is followed in one; a side is applied again only when one of its left columns changed
  // since its last turn, in the pass before. A chain listed in no order moves a link or two a
  // pass: on a long list of sides the bound is given up after three passes rather than drawn
  // slowly, which a chain listed either way needs, the third finding nothing more to add.
  bool close() {
    int passes = passes_.sideCount() <= kFewSides ? kMaxPasses : kMaxPassesOverMany;
    for (int pass = 0; pass < passes; ++pass) {
      bool changed = false;
      passes_.pass(pass, [&](uint32_t side, int64_t previous) {
        if (previous < 0 || leftChangedSince(side, previous)) changed |= applySide(side);
      });
      if (!changed) return true;
    }
    return false;
  }

  ColumnBits shared() && { return std::move(shared_); }

 private:
  bool leftChangedSince(uint32_t side, int64_t visit) const {
    for (int32_t column : sides_.columns(side)) {
      if (changedAt_[column] > visit) return true;
    }
    return false;
  }

  // True when some right column's set grew. A side with a left column of fewer than two
  // rows is passed over unread: it can join no two rows.
  bool applySide(uint32_t side) {
    auto left = sides_.columns(side);
    for (int32_t column : left) {
      if (counts_[column] < 2) return false;
    }
    rowsInAll(shared_, left, rows_);
    clearPastLastRow(rows_, rowCount_);
    if (!holdsTwoRows()) return false;
    bool changed = false;
    for (uint32_t k = side, end = sides_.endDependency(side); k < end; ++k) {
      int32_t right = sides_.rightColumn(k);
      int64_t added = shared_.addRows(right, rows_);
      if (added == 0) continue;
      counts_[right] += added;
      changedAt_[right] = passes_.visit();
      changed = true;
    }
    return changed;
  }

  bool holdsTwoRows() const {
    int rows = 0;
    for (uint64_t word : rows_) {
      rows += countBits(word);
      if (rows >= 2) return true;
    }
    return false;
  }

  static constexpr int kMaxPasses = 6;
  static constexpr int kMaxPassesOverMany = 3;
  static constexpr int64_t kFewSides = 4096;

  const LeftSides& sides_;
  SidePasses passes_;
  int64_t rowCount_;
  ColumnBits shared_;
  std::vector<int64_t> changedAt_;  // per column: the visit that last added to it, or -1
  std::vector<int64_t> counts_;     // per column: the rows in its set
  std::vector<uint64_t> rows_;
};

}  // namespace

std::optional<ColumnBits> sharedRows(const LeftSides& sides, int64_t rowCount,
                                     const ColumnBits& zeros) {
  if (rowCount == 0) return std::nullopt;
  SharedRows shared(sides, rowCount, zeros);
  if (!shared.close()) return std::nullopt;
  return std::move(shared).shared();
}

}  // namespace lossless

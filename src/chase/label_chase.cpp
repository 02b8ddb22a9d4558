#include "chase/label_chase.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "model/byte_words.h"

namespace lossless {
namespace {

constexpr uint8_t kDistinguished = 0xFF;  // the label of the class holding 0
constexpr uint32_t kNoLabels = UINT32_MAX;
constexpr uint32_t kSwept = UINT32_MAX;  // past every side

// The rows of a word of labels whose bytes a search marked, as the low 8 bits.
uint64_t rowsMarked(uint64_t marks) { return ((marks >> 7) * 0x0102040810204080) >> 56; }

// A count per row, of 64 rows at most, held bit-sliced: plane i holds bit i of every row's
// count, so that adding 1 to a set of rows costs a few word operations, not one per row. A
// count starts at 2^k - target, k planes, so a row reaching the target carries out of the top.
class RowCounts {
 public:
  // The count of each of the first `rowCount` rows at the number of the sets `rows` it is in.
  RowCounts(int32_t target, int32_t rowCount, std::span<const uint64_t> rows)
      : planes_(static_cast<size_t>(std::bit_width(static_cast<uint32_t>(target)))) {
    // Counted a row at a time, then laid into the planes: most sets are of a row or two.
    std::array<uint32_t, 64> counts{};
    for (uint64_t set : rows) {
      for (; set != 0; set &= set - 1) ++counts[std::countr_zero(set)];
    }
    uint64_t start = (uint64_t{1} << planes_.size()) - static_cast<uint64_t>(target);
    for (int32_t row = 0; row < rowCount; ++row) {
      uint64_t count = start + counts[row];
      reached_ = reached_ || count >> planes_.size() != 0;
      for (size_t i = 0; i < planes_.size(); ++i) planes_[i] |= (count >> i & 1) << row;
    }
  }

  // Whether some row had reached the target as the counts were made.
  bool reached() const { return reached_; }

  // Adds 1 to the count of each of `rows`; true when one of them reached the target.
  bool add(uint64_t rows) {
    for (uint64_t& plane : planes_) {
      uint64_t carry = plane & rows;
      plane ^= rows;
      rows = carry;
      if (rows == 0) return false;
    }
    return true;
  }

 private:
  std::vector<uint64_t> planes_;
  bool reached_ = false;
};

class LabelChase {
 public:
  // With 64 rows or fewer, `zeros` holds a word a column: the words become zeroRows_.
  LabelChase(const LeftSides& sides, int64_t rowCount, ColumnBits zeros)
      : sides_(sides),
        rowCount_(static_cast<int32_t>(rowCount)),
        columnCount_(zeros.columnCount()),
        allRows_(rowCount == 64 ? ~uint64_t{0} : (uint64_t{1} << rowCount) - 1),
        zeroRows_(std::move(zeros).takeWords()),
        labelsAt_(static_cast<size_t>(columnCount_), kNoLabels),
        zeroCounts_(columnCount_, rowCount_, zeroRows_),
        finished_(zeroCounts_.reached()) {
    // Room for every column's labels and a word past them, so that they never move.
    labels_.reserve(static_cast<size_t>(rowCount) * static_cast<size_t>(columnCount_) + 8);
    listHolders();
  }

  // Every side is applied once, then again whenever one of its left columns has changed,
  // until none has or some row holds 0 throughout.
  bool run() {
    for (sweep_ = sides_.first(); sweep_ < sides_.nameBound() && !finished_;
         sweep_ = sides_.next(sweep_)) {
      apply(sweep_);
    }
    sweep_ = kSwept;
    while (queuedCount_ > 0 && !finished_) {
      uint32_t side = queue_[queueHead_];
      if (++queueHead_ == sides_.nameBound()) queueHead_ = 0;
      // An emptied queue starts over at its front, so that it touches only as much memory as
      // it ever holds at once.
      if (--queuedCount_ == 0) queueHead_ = 0;
      queued_[side] = false;
      apply(side);
    }
    return finished_;
  }

 private:
  // A column whose classes of two rows or more are its 0 class alone is held as that class's
  // rows. It gets labels when some other class forms, in the order the chase comes to the
  // columns, so that they are written just before they are read.
  bool labelled(int32_t column) const { return labelsAt_[column] != kNoLabels; }
  uint8_t* labelsOf(int32_t column) { return labels_.data() + labelsAt_[column]; }

  uint8_t* labelColumn(int32_t column) {
    labelsAt_[column] = static_cast<uint32_t>(labelled_);
    labelled_ += static_cast<size_t>(rowCount_);
    labels_.resize(labelled_ + 8);
    uint8_t* labels = labelsOf(column);
    for (int32_t row = 0; row < rowCount_; ++row) {
      bool zero = (zeroRows_[column] >> row & 1) != 0;
      labels[row] = zero ? kDistinguished : static_cast<uint8_t>(row);
    }
    return labels;
  }

  // The sides holding each column on their left, so that a change there queues them: those
  // of `column` are holders_[holderStart_[column + 1], holderStart_[column + 2]). Each column's
  // end is counted down as its sides are placed, the last side first, so that it ends at the
  // column's start with the sides in order.
  void listHolders() {
    holderStart_ = sides_.placesByColumn(columnCount_);
    holderStart_.push_back(holderStart_.back());
    holders_.resize(holderStart_.back());
    for (uint32_t side = sides_.nameBound(); side > sides_.first();) {
      side = sides_.previous(side);
      for (int32_t column : sides_.columns(side)) holders_[--holderStart_[column + 1]] = side;
    }
    queued_.assign(sides_.nameBound(), false);
    queue_.reset(new uint32_t[sides_.nameBound()]);  // left unset: only what it holds is read
  }

  // A ring as long as there are side names: a side is in it once at most. The sweep applies
  // every side once in order, so a side it has yet to come to needs no place in it.
  void queue(uint32_t side) {
    if (side > sweep_ || queued_[side]) return;
    queued_[side] = true;
    size_t at = queueHead_ + queuedCount_++;
    queue_[at < sides_.nameBound() ? at : at - sides_.nameBound()] = side;
  }

  void apply(uint32_t side) {
    auto left = sides_.columns(side);
    if (std::none_of(left.begin(), left.end(), [&](int32_t c) { return labelled(c); })) {
      // Held as 0 classes alone, the left columns agree only on the rows in all of them.
      uint64_t rows = allRows_;
      for (int32_t column : left) rows &= zeroRows_[column];
      if ((rows & (rows - 1)) != 0) mergeInto(side, rows);
      return;
    }
    agreeingRows(left);
    for (uint64_t rows : agreeing_) mergeInto(side, rows);
  }

  void mergeInto(uint32_t side, uint64_t rows) {
    for (uint32_t k = side, end = sides_.endDependency(side); k < end && !finished_; ++k) {
      int32_t right = sides_.rightColumn(k);
      if (mergeClassesOf(rows, right)) queueHolders(right);
    }
  }

  // The sets of two rows or more that agree on every column of `left`, into agreeing_: the
  // classes of its first column, split by the classes of each of the others.
  void agreeingRows(std::span<const int32_t> left) {
    agreeing_.assign(1, allRows_);
    for (int32_t column : left) {
      split_.clear();
      for (uint64_t rows : agreeing_) {
        labelled(column) ? splitByLabel(rows, labelsOf(column)) : keep(rows & zeroRows_[column]);
      }
      agreeing_.swap(split_);
      if (agreeing_.empty()) return;
    }
  }

  // Adds to split_ the sets of two rows or more of `rows` that share a label: a class at a
  // time, its rows found 8 labels a word.
  void splitByLabel(uint64_t rows, const uint8_t* labels) {
    while (rows != 0) {
      uint64_t same = rowsLabelled(labels, labels[std::countr_zero(rows)]) & rows;
      keep(same);
      rows &= ~same;
    }
  }
  void keep(uint64_t rows) {
    if ((rows & (rows - 1)) != 0) split_.push_back(rows);
  }

  // The rows of the column holding `label`, and maybe some past its last row: the last word
  // of a column reads on into the next, or into the word of room after the last column.
  uint64_t rowsLabelled(const uint8_t* labels, uint8_t label) const {
    uint64_t rows = 0;
    for (int32_t first = 0; first < rowCount_; first += 8) {
      rows |= rowsMarked(bytesEqual(loadBytes(labels + first), static_cast<char>(label))) << first;
    }
    return rows;
  }

  // Makes the classes of the column that hold some of `rows` one class: the distinguished one
  // if it is among them. False when they were one already.
  bool mergeClassesOf(uint64_t rows, int32_t index) {
    if (!labelled(index)) {
      if (joinZeroClass(rows, index)) return true;
      if (countBits(rows & ~zeroRows_[index]) < 2) return false;
      labelColumn(index);
    }
    uint8_t* labels = labelsOf(index);
    bool distinguished = false;
    uint64_t firstRows = 0;  // the classes met, by their labels
    for (uint64_t left = rows; left != 0; left &= left - 1) {
      uint8_t label = labels[std::countr_zero(left)];
      if (label == kDistinguished) {
        distinguished = true;
      } else {
        firstRows |= uint64_t{1} << label;
      }
    }
    if (firstRows == 0 || (!distinguished && (firstRows & (firstRows - 1)) == 0)) return false;
    auto merged =
        distinguished ? kDistinguished : static_cast<uint8_t>(std::countr_zero(firstRows));
    uint64_t relabelled = 0;
    for (int32_t row = 0; row < rowCount_; ++row) {
      uint8_t label = labels[row];
      if (label == kDistinguished || (firstRows >> label & 1) == 0) continue;
      labels[row] = merged;
      relabelled |= uint64_t{1} << row;
    }
    if (distinguished && zeroCounts_.add(relabelled)) finished_ = true;
    return true;
  }

  // The merge in a column held as its 0 class: where some of `rows` are in it, the others,
  // each a class of one, join it. False, with nothing done, where none is or all are.
  bool joinZeroClass(uint64_t rows, int32_t column) {
    uint64_t& zeroRows = zeroRows_[column];
    if ((rows & zeroRows) == 0) return false;
    uint64_t joining = rows & ~zeroRows;
    zeroRows |= joining;
    if (zeroCounts_.add(joining)) finished_ = true;
    return joining != 0;
  }

  void queueHolders(int32_t column) {
    for (uint32_t i = holderStart_[column + 1]; i < holderStart_[column + 2]; ++i) {
      queue(holders_[i]);
    }
  }

  const LeftSides& sides_;
  int32_t rowCount_;
  int32_t columnCount_;
  uint64_t allRows_;
  std::vector<uint64_t> zeroRows_;  // per column held as its 0 class: that class's rows
  std::vector<uint32_t> labelsAt_;  // per column: where its labels start, or kNoLabels
  std::vector<uint8_t> labels_;     // a byte a row, column after column as they get labels
  size_t labelled_ = 0;             // bytes of labels_ given to columns
  RowCounts zeroCounts_;
  std::vector<uint32_t> holderStart_, holders_;
  uint32_t sweep_ = 0;  // the side the first sweep applies, or kSwept once it is over
  std::unique_ptr<uint32_t[]> queue_;  // sides to apply again, from queueHead_ on
  size_t queueHead_ = 0;
  size_t queuedCount_ = 0;
  std::vector<bool> queued_;  // per side
  std::vector<uint64_t> agreeing_, split_;
  bool finished_;
};

}  // namespace

bool labelChasePays(const LeftSides& sides, int64_t rowCount, int32_t columnCount) {
  if (rowCount == 0 || rowCount > 64) return false;
  int64_t leftColumns = 0;
  for (uint32_t side = sides.first(); side < sides.nameBound(); side = sides.next(side)) {
    leftColumns += static_cast<int64_t>(sides.columns(side).size());
  }
  return leftColumns * (rowCount - 1) <= 4 * (rowCount * columnCount + leftColumns);
}

bool chaseLabelsToVerdict(const LeftSides& sides, int64_t rowCount, ColumnBits zeros) {
  return LabelChase(sides, rowCount, std::move(zeros)).run();
}

}  // namespace lossless

// A worklist of left sides for the closures on bits: every side is applied once in list order,
// then again only when a column it reads has changed since, until none has. Each side is queued
// at most once at a time, so a change of a column costs the sides that read it, and the whole
// run costs (sides + the changes of every column times the sides reading it) applications.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chase/left_sides.h"

namespace lossless {

class SideWorklist {
 public:
  // Which of a side's columns it reads: a change there queues it again.
  enum class Reads { kLeft, kRight, kBoth };

  SideWorklist(const LeftSides& sides, int32_t columnCount, Reads reads);

  // Queues again the sides reading `column`, those the first sweep has yet to reach apart, and
  // the side being applied: what a side adds to a column is already there when it reads it.
  void columnChanged(int32_t column) {
    for (uint32_t i = readerStart_[column]; i < readerStart_[column + 1]; ++i) {
      queue(readers_[i]);
    }
  }

  // Calls apply(side) for every side in list order, then for every side queued again, until
  // the queue is empty or apply returns false. False when apply did.
  template <class Apply>
  bool run(Apply apply) {
    for (sweep_ = sides_.first(); sweep_ < sides_.nameBound(); sweep_ = sides_.next(sweep_)) {
      applying_ = sweep_;
      if (!apply(sweep_)) return false;
    }
    while (queuedCount_ > 0) {
      uint32_t side = queue_[head_];
      if (++head_ == sides_.nameBound()) head_ = 0;
      --queuedCount_;
      queued_[side] = false;
      applying_ = side;
      if (!apply(side)) return false;
    }
    return true;
  }

 private:
  // A ring as long as there are side names: a side is in it once at most.
  void queue(uint32_t side) {
    if (side > sweep_ || side == applying_ || queued_[side]) return;
    queued_[side] = true;
    size_t at = head_ + queuedCount_++;
    queue_[at < sides_.nameBound() ? at : at - sides_.nameBound()] = side;
  }

  const LeftSides& sides_;
  std::vector<uint32_t> readerStart_, readers_;  // the sides reading column c: [start[c], start[c+1])
  std::vector<bool> queued_;                     // per side name
  std::unique_ptr<uint32_t[]> queue_;
  size_t head_ = 0;
  size_t queuedCount_ = 0;
  uint32_t sweep_ = 0;     // the side the first sweep applies; past every side after it
  uint32_t applying_ = 0;  // the side being applied
};

}  // namespace lossless

// A worklist of left sides for the closures on bits: every side is applied once in list order,
// then again only when one of its left columns has changed since (where left columns change at
// all), or when a right column that it waits for has: a side waits for a right column where it
// could not add to it, and once it has added, the column can only grow past what it added. A
// side repeating an earlier one (the same left columns, the same right columns in any order) is
// never applied.
// Each side is queued at most once at a time, so a change of a column costs the distinct sides
// reading or awaiting it: the run costs (sides + the changes of every column times those sides)
// applications.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chase/left_sides.h"
#include "model/large_block_allocator.h"

namespace lossless {

class SideWorklist {
 public:
  // Whether a change of a side's left column queues it again.
  enum class Reads { kLeft, kNothing };

  SideWorklist(const LeftSides& sides, int32_t columnCount, Reads reads);

  // Queues again the sides reading `column` on the left or waiting for it, those the first sweep
  // has yet to reach apart, and the side being applied: what a side adds to a column is already
  // there when it reads it.
  void columnChanged(int32_t column) {
    for (uint32_t i = readerStart_[column]; i < readerStart_[column + 1]; ++i) {
      queue(readers_[i]);
    }
    if (waitHead_.empty()) return;
    for (uint32_t dependency = waitHead_[column]; dependency != kListEnd;) {
      Wait& wait = waits_[dependency];
      dependency = wait.next;
      wait.next = kNotWaiting;
      queue(wait.side);
    }
    waitHead_[column] = kListEnd;
  }

  // The side is queued again at the next change of the right column of `dependency`, one of its
  // own. The lists are made at the first wait: most inputs never wait.
  void waitFor(uint32_t side, uint32_t dependency);

  // Calls apply(side) for every side in list order, then for every side queued again, until
  // the queue is empty or apply returns false. False when apply did.
  template <class Apply>
  bool run(Apply apply) {
    for (sweep_ = sides_.first(); sweep_ < sides_.nameBound(); sweep_ = sides_.next(sweep_)) {
      if (sides_.repeatsEarlierSide(sweep_)) continue;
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

  struct Wait {
    uint32_t side;
    uint32_t next;  // the next dependency waiting for the same column; kNotWaiting when none is
  };
  static constexpr uint32_t kNotWaiting = UINT32_MAX;
  static constexpr uint32_t kListEnd = UINT32_MAX - 1;

  const LeftSides& sides_;
  int32_t columnCount_;
  LargeVector<uint32_t> waitHead_;  // per column: the first dependency waiting for it
  LargeVector<Wait> waits_;         // per dependency
  // The sides reading column c: readers_[readerStart_[c], readerStart_[c+1]), as long as the
  // dependencies' left sides.
  LargeVector<uint32_t> readerStart_;
  LargeVector<uint32_t> readers_;
  std::vector<bool> queued_;                     // per side name
  std::unique_ptr<uint32_t[]> queue_;
  size_t head_ = 0;
  size_t queuedCount_ = 0;
  uint32_t sweep_ = 0;     // the side the first sweep applies; past every side after it
  uint32_t applying_ = 0;  // the side being applied
};

}  // namespace lossless

// Which left sides can make rows meet. Two rows agree on a column only once some class of it
// holds two rows or more: the column is then live, and stays so, since classes only grow. A
// side sleeps until each of its columns is live, watched through one that is not; its watch
// only moves forward, so each of its columns is looked at once. Awake sides are listed under
// their columns, so that a row relabelled there is looked up again under those sides only.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "chase/left_sides.h"
#include "model/large_block_allocator.h"

namespace lossless {

class SideWatch {
 public:
  // A column is live while it has fewer classes than the tableau has rows (`classCounts` is
  // read, never written). Sides whose columns are all live wake at once.
  SideWatch(const LeftSides& sides, const std::vector<int32_t>& classCounts, int64_t rowCount);

  // The column has just become live: the sides watching it move on, or wake.
  void columnBecameLive(int32_t column);

  // A side that woke and was not taken yet; false when there is none.
  bool takeWoken(uint32_t& side);

  // From now on `column`'s relabelled rows are looked up again under the side.
  void listUnder(uint32_t side, int32_t column) {
    awake_[awakeStart_[column] + awakeCount_[column]++] = side;
  }
  std::span<const uint32_t> awakeSidesHolding(int32_t column) const {
    return std::span<const uint32_t>(awake_).subspan(awakeStart_[column], awakeCount_[column]);
  }
  // The side, of `column` alone, is awake: its rows meet by class, and are looked up nowhere.
  // Such sides fill the column's run from its end, the others from its start.
  void listAlone(uint32_t side, int32_t column) {
    awake_[awakeStart_[column + 1] - ++aloneCount_[column]] = side;
  }
  std::span<const uint32_t> awakeSidesAlone(int32_t column) const {
    return std::span<const uint32_t>(awake_).subspan(awakeStart_[column + 1] - aloneCount_[column],
                                                     aloneCount_[column]);
  }
  // The column holds one class: no cell of it changes again.
  void forgetColumn(int32_t column) {
    awakeCount_[column] = 0;
    aloneCount_[column] = 0;
  }

 private:
  bool isLive(int32_t column) const { return classCounts_[column] < rowCount_; }
  void watchNextDeadColumn(uint32_t side);
  void reserveAwakeLists();

  const LeftSides& sides_;
  const std::vector<int32_t>& classCounts_;
  int64_t rowCount_;
  std::vector<int32_t> watchHead_;  // per column: the first side watching it, or -1
  std::vector<int32_t> watchNext_;  // per side: the next side watching the same column, or woken
  std::vector<uint32_t> cursor_;    // per side: where its watched column is among its columns
  // Per column, a run of awake_ as long as the number of sides holding the column: a side
  // wakes once, so the runs never overflow, and no list has room to spare.
  std::vector<uint32_t> awakeStart_;
  std::vector<uint32_t> awakeCount_;
  std::vector<uint32_t> aloneCount_;
  std::vector<uint32_t, LargeBlockAllocator<uint32_t>> awake_;  // huge pages past a megabyte
  int32_t wokenHead_ = -1;  // the sides woken and not taken yet, first to last
  int32_t wokenTail_ = -1;
};

}  // namespace lossless

/*
 * Tracks which left sides may make rows meet. A side still asleep sits on the list of its first
 * non-live column. When a column becomes live, its list is emptied and each side is placed again:
 * on its next non-live column, or at the tail of the woken queue. The watch links and the woken
 * queue share watchNext_, since a side is on one list at a time.
 */
#include "chase/side_watch.h"

namespace lossless {

SideWatch::SideWatch(const LeftSides& sides, const std::vector<int32_t>& classCounts,
                     int64_t rowCount)
    : sides_(sides),
      classCounts_(classCounts),
      rowCount_(rowCount),
      watchHead_(classCounts.size(), -1),
      watchNext_(sides.nameBound(), -1),
      cursor_(sides.nameBound(), 0),
      awakeCount_(classCounts.size(), 0),
      aloneCount_(classCounts.size(), 0) {
  reserveAwakeLists();
  for (uint32_t side = sides_.first(); side < sides_.nameBound(); side = sides_.next(side)) {
    watchNextDeadColumn(side);
  }
}

void SideWatch::reserveAwakeLists() {
  awakeStart_ = sides_.placesByColumn(static_cast<int32_t>(classCounts_.size()));
  // The last start is the total length of every column's run.
  awake_.resize(awakeStart_.back());
}

// Columns before the cursor were live when it passed them, and live columns stay live.
void SideWatch::watchNextDeadColumn(uint32_t side) {
  auto columns = sides_.columns(side);
  uint32_t& at = cursor_[side];
  while (at < columns.size() && isLive(columns[at])) ++at;
  if (at == columns.size()) {
    // A woken side watches nothing, so its link queues it instead.
    watchNext_[side] = -1;
    (wokenTail_ < 0 ? wokenHead_ : watchNext_[wokenTail_]) = static_cast<int32_t>(side);
    wokenTail_ = static_cast<int32_t>(side);
    return;
  }
  int32_t column = columns[at];
  watchNext_[side] = watchHead_[column];
  watchHead_[column] = static_cast<int32_t>(side);
}

void SideWatch::columnBecameLive(int32_t column) {
  // The list is detached first, and each link is read before it is rewritten, because re-placing a
  // side overwrites its link.
  int32_t side = watchHead_[column];
  watchHead_[column] = -1;
  while (side >= 0) {
    int32_t next = watchNext_[side];
    watchNextDeadColumn(static_cast<uint32_t>(side));
    side = next;
  }
}

bool SideWatch::takeWoken(uint32_t& side) {
  if (wokenHead_ < 0) return false;
  side = static_cast<uint32_t>(wokenHead_);
  // The queue's link is the side's watchNext_ slot.
  wokenHead_ = watchNext_[side];
  if (wokenHead_ < 0) wokenTail_ = -1;
  return true;
}

}  // namespace lossless

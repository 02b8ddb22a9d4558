#include "chase/side_watch.h"

namespace lossless {

SideWatch::SideWatch(const LeftSides& sides, const std::vector<int32_t>& classCounts,
                     int64_t rowCount)
    : sides_(sides),
      classCounts_(classCounts),
      rowCount_(rowCount),
      watchHead_(classCounts.size(), -1),
      watchNext_(sides.count(), -1),
      cursor_(sides.count(), 0),
      awake_(classCounts.size()) {
  for (uint32_t side = 0; side < sides_.count(); ++side) watchNextDeadColumn(side);
}

// Columns before the cursor were live when it passed them, and live columns stay live.
void SideWatch::watchNextDeadColumn(uint32_t side) {
  auto columns = sides_.columns(side);
  uint32_t& at = cursor_[side];
  while (at < columns.size() && isLive(columns[at])) ++at;
  if (at == columns.size()) {
    woken_.push_back(side);
    return;
  }
  int32_t column = columns[at];
  watchNext_[side] = watchHead_[column];
  watchHead_[column] = static_cast<int32_t>(side);
}

void SideWatch::columnBecameLive(int32_t column) {
  int32_t side = watchHead_[column];
  watchHead_[column] = -1;
  while (side >= 0) {
    int32_t next = watchNext_[side];
    watchNextDeadColumn(static_cast<uint32_t>(side));
    side = next;
  }
}

bool SideWatch::takeWoken(uint32_t& side) {
  if (woken_.empty()) return false;
  side = woken_.front();
  woken_.pop_front();
  return true;
}

}  // namespace lossless

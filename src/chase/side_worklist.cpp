#include "chase/side_worklist.h"

namespace lossless {

// Counted per column, then placed, the sides in list order under each column. A side naming a
// column twice is placed twice, and queued once.
SideWorklist::SideWorklist(const LeftSides& sides, int32_t columnCount, Reads reads)
    : sides_(sides),
      readerStart_(static_cast<size_t>(columnCount) + 2, 0),
      queued_(sides.nameBound(), false),
      queue_(new uint32_t[sides.nameBound()]) {
  auto forEachRead = [&](auto visit) {
    for (uint32_t side = sides.first(); side < sides.nameBound(); side = sides.next(side)) {
      if (reads != Reads::kRight) {
        for (int32_t column : sides.columns(side)) visit(side, column);
      }
      if (reads != Reads::kLeft) {
        for (int32_t right : sides.rightColumns(side)) visit(side, right);
      }
    }
  };
  forEachRead([&](uint32_t, int32_t column) { ++readerStart_[column + 2]; });
  for (size_t i = 2; i < readerStart_.size(); ++i) readerStart_[i] += readerStart_[i - 1];
  readers_.resize(readerStart_.back());
  forEachRead([&](uint32_t side, int32_t column) { readers_[readerStart_[column + 1]++] = side; });
  readerStart_.pop_back();
}

}  // namespace lossless

#include "chase/side_worklist.h"

namespace lossless {

// Counted per column, then placed, the sides in list order under each column. A side naming a
// column twice is placed twice, and queued once.
SideWorklist::SideWorklist(const LeftSides& sides, int32_t columnCount, Reads reads)
    : sides_(sides),
      columnCount_(columnCount),
      readerStart_(static_cast<size_t>(columnCount) + 2, 0),
      queued_(sides.nameBound(), false),
      queue_(new uint32_t[sides.nameBound()]) {
  auto forEachRead = [&](auto visit) {
    for (uint32_t side = sides.first(); side < sides.nameBound(); side = sides.next(side)) {
      if (reads == Reads::kNothing || sides.repeatsEarlierSide(side)) continue;
      for (int32_t column : sides.columns(side)) visit(side, column);
    }
  };
  forEachRead([&](uint32_t, int32_t column) { ++readerStart_[column + 2]; });
  for (size_t i = 2; i < readerStart_.size(); ++i) readerStart_[i] += readerStart_[i - 1];
  readers_.resize(readerStart_.back());
  forEachRead([&](uint32_t side, int32_t column) { readers_[readerStart_[column + 1]++] = side; });
  readerStart_.pop_back();
}

void SideWorklist::waitFor(uint32_t side, uint32_t dependency) {
  if (waitHead_.empty()) {
    waitHead_.assign(static_cast<size_t>(columnCount_), kListEnd);
    waits_.assign(sides_.dependencyBound(), {0, kNotWaiting});
  }
  Wait& wait = waits_[dependency];
  if (wait.next != kNotWaiting) return;
  uint32_t& head = waitHead_[sides_.rightColumn(dependency)];
  wait = {side, head};
  head = dependency;
}

}  // namespace lossless

#include "chase/side_worklist.h"

#include <algorithm>
#include <span>
#include <unordered_map>

namespace lossless {
namespace {

uint64_t mixed(uint64_t hash, int64_t value) {
  hash = (hash ^ static_cast<uint64_t>(value)) * 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 29);
}

// The columns in four interleaved chains, so that a long side waits on one multiplication
// for every four columns rather than for each.
uint64_t columnsHash(std::span<const int32_t> columns) {
  uint64_t lanes[4] = {0, 1, 2, 3};
  size_t i = 0;
  for (; i + 4 <= columns.size(); i += 4) {
    for (size_t lane = 0; lane < 4; ++lane) lanes[lane] = mixed(lanes[lane], columns[i + lane]);
  }
  for (; i < columns.size(); ++i) lanes[0] = mixed(lanes[0], columns[i]);
  uint64_t hash = mixed(mixed(lanes[0], static_cast<int64_t>(lanes[1])), static_cast<int64_t>(lanes[2]));
  return mixed(hash, static_cast<int64_t>(lanes[3]));
}

// A long right side stands in the hash by its length and its first and last four columns: a
// repeat is confirmed column by column anyway, and the sides that agree on these and differ
// within are compared once each, which costs no more than hashing every column would.
uint64_t rightColumnsHash(std::span<const int32_t> right) {
  if (right.size() <= 8) return columnsHash(right);
  uint64_t ends = mixed(columnsHash(right.first(4)), static_cast<int64_t>(columnsHash(right.last(4))));
  return mixed(ends, static_cast<int64_t>(right.size()));
}

// Whether the two sides name the same left columns and the same right columns, in order.
bool sameSide(const LeftSides& sides, uint32_t a, uint32_t b) {
  auto left = sides.columns(a), otherLeft = sides.columns(b);
  auto right = sides.rightColumns(a), otherRight = sides.rightColumns(b);
  return std::equal(left.begin(), left.end(), otherLeft.begin(), otherLeft.end()) &&
         std::equal(right.begin(), right.end(), otherRight.begin(), otherRight.end());
}

// Each side against the first side of its hash; a repeat hidden behind another side of the
// same hash is applied as any other side, which costs time only.
std::vector<bool> repeatedSides(const LeftSides& sides) {
  std::vector<bool> repeated(sides.nameBound(), false);
  std::unordered_map<uint64_t, uint32_t> firstOfHash;
  for (uint32_t side = sides.first(); side < sides.nameBound(); side = sides.next(side)) {
    uint64_t hash = mixed(columnsHash(sides.columns(side)), -1);
    hash = mixed(hash, static_cast<int64_t>(rightColumnsHash(sides.rightColumns(side))));
    auto [first, isNew] = firstOfHash.emplace(hash, side);
    repeated[side] = !isNew && sameSide(sides, first->second, side);
  }
  return repeated;
}

}  // namespace

// Counted per column, then placed, the sides in list order under each column. A side naming a
// column twice is placed twice, and queued once.
SideWorklist::SideWorklist(const LeftSides& sides, int32_t columnCount, Reads reads)
    : sides_(sides),
      columnCount_(columnCount),
      readerStart_(static_cast<size_t>(columnCount) + 2, 0),
      queued_(sides.nameBound(), false),
      repeated_(repeatedSides(sides)),
      queue_(new uint32_t[sides.nameBound()]) {
  auto forEachRead = [&](auto visit) {
    for (uint32_t side = sides.first(); side < sides.nameBound(); side = sides.next(side)) {
      if (repeated_[side] || reads == Reads::kNothing) continue;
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

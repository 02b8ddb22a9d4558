#include "chase/left_sides.h"

#include <algorithm>
#include <bit>
#include <span>

#include "model/process_seed.h"

namespace lossless {
namespace {

uint64_t mixed(uint64_t hash, int64_t value) {
  hash = (hash ^ static_cast<uint64_t>(value)) * 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 29);
}

// The columns in four interleaved chains from the seed, so that a long side waits on one
// multiplication for every four columns rather than for each.
uint64_t columnsHash(std::span<const int32_t> columns, uint64_t seed) {
  uint64_t lanes[4] = {seed, seed + 1, seed + 2, seed + 3};
  size_t i = 0;
  for (; i + 4 <= columns.size(); i += 4) {
    for (size_t lane = 0; lane < 4; ++lane) lanes[lane] = mixed(lanes[lane], columns[i + lane]);
  }
  for (; i < columns.size(); ++i) lanes[0] = mixed(lanes[0], columns[i]);
  uint64_t hash = mixed(lanes[0], static_cast<int64_t>(lanes[1]));
  hash = mixed(hash, static_cast<int64_t>(lanes[2]));
  return mixed(hash, static_cast<int64_t>(lanes[3]));
}

// The columns as a set: a sum of one term a column, the same in any order, each term drawn
// with the seed on its own, so that no multiplication waits on another.
uint64_t setHash(std::span<const int32_t> columns, uint64_t seed) {
  uint64_t sum = columns.size();
  for (int32_t column : columns) sum += mixed(seed, column);
  return sum;
}

constexpr uint32_t kEmptySlot = UINT32_MAX;

}  // namespace

// Open addressing with linear probing, each side compared in full with those on its way: a
// repeat is never missed, and the seed keeps a fixed input from lining sides up in one run.
// Right columns are compared as sets, through a bit a column marked for one side at a time.
std::vector<bool> LeftSides::findRepeatedSides() const {
  std::vector<bool> repeated(nameBound(), false);
  std::vector<uint32_t> slots(std::bit_ceil(std::max<size_t>(2, size_t{2} * nameBound())),
                              kEmptySlot);
  std::vector<uint64_t> marked;
  const size_t mask = slots.size() - 1;
  const uint64_t seed = processSeed();
  auto sameSet = [&](std::span<const int32_t> a, std::span<const int32_t> b) {
    if (a.size() != b.size()) return false;
    if (std::equal(a.begin(), a.end(), b.begin())) return true;
    size_t words = static_cast<size_t>(*std::max_element(a.begin(), a.end())) / 64 + 1;
    if (marked.size() < words) marked.resize(words, 0);
    for (int32_t column : a) marked[static_cast<size_t>(column) / 64] |= uint64_t{1} << (column % 64);
    bool same = std::all_of(b.begin(), b.end(), [&](int32_t column) {
      size_t word = static_cast<size_t>(column) / 64;
      return word < words && (marked[word] >> (column % 64) & 1) != 0;
    });
    for (int32_t column : a) marked[static_cast<size_t>(column) / 64] = 0;
    return same;
  };
  for (uint32_t side = first(); side < nameBound(); side = next(side)) {
    auto left = columns(side), right = rightColumns(side);
    uint64_t hash = mixed(columnsHash(left, seed), static_cast<int64_t>(setHash(right, seed)));
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      uint32_t other = slots[slot];
      if (other == kEmptySlot) {
        slots[slot] = side;
        break;
      }
      auto otherLeft = columns(other);
      if (std::equal(left.begin(), left.end(), otherLeft.begin(), otherLeft.end()) &&
          sameSet(rightColumns(other), right)) {
        repeated[side] = true;
        break;
      }
    }
  }
  return repeated;
}

std::vector<uint32_t> LeftSides::placesByColumn(int32_t columnCount) const {
  std::vector<uint32_t> starts(static_cast<size_t>(columnCount) + 1, 0);
  for (uint32_t side = first(); side < nameBound(); side = next(side)) {
    for (int32_t column : columns(side)) ++starts[column + 1];
  }
  for (size_t column = 1; column < starts.size(); ++column) starts[column] += starts[column - 1];
  return starts;
}

}  // namespace lossless

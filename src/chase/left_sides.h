// The dependencies grouped by left side: a side is a stored line, its left side and the right
// columns written with it, named by the line's number. Nothing is copied; the one thing kept is
// a bit a side, whether it repeats an earlier side (its left columns, and its right columns as a
// set), found at the first question in O(||F|| + n/64) through a table of 4 B a slot, two slots
// a side, hashed with the process's seed, and a bit a column to compare right columns.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/dependency_lines.h"

namespace lossless {

class LeftSides {
 public:
  explicit LeftSides(const DependencyList& list) : list_(list) {}

  // Side names are below this bound, which arrays indexed by side are sized to.
  uint32_t nameBound() const { return static_cast<uint32_t>(list_.lineCount()); }
  uint32_t first() const { return 0; }
  // The side after `side`; nameBound() after the last one.
  uint32_t next(uint32_t side) const { return side + 1; }

  std::span<const int32_t> columns(uint32_t side) const { return list_.lineLeftSide(side); }
  std::span<const int32_t> rightColumns(uint32_t side) const {
    return list_.lineRightColumns(side);
  }
  // The side's dependencies are the list's [firstDependency(side), endDependency(side)).
  uint32_t firstDependency(uint32_t side) const {
    return static_cast<uint32_t>(list_.lineFirstDependency(side));
  }
  uint32_t endDependency(uint32_t side) const { return list_.lines[side].rightEnd; }
  int32_t rightColumn(uint32_t dependency) const { return list_.rightColumns[dependency]; }
  // Dependency numbers are below this bound.
  uint32_t dependencyBound() const { return static_cast<uint32_t>(list_.dependencyCount()); }

  // Whether an earlier side names the same left columns and the same right columns, in any
  // order: applying it again could change nothing.
  bool repeatsEarlierSide(uint32_t side) const {
    if (repeated_.empty()) repeated_ = findRepeatedSides();
    return repeated_[side];
  }

  // For a list with a place for each side under each of its left columns, grouped by column:
  // where each of the `columnCount` columns' places start, and after the last, the total.
  std::vector<uint32_t> placesByColumn(int32_t columnCount) const;

 private:
  std::vector<bool> findRepeatedSides() const;

  const DependencyList& list_;
  mutable std::vector<bool> repeated_;  // per side, once asked; empty before
};

}  // namespace lossless

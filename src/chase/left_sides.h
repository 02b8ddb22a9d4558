// The dependencies grouped by left side: a side is a stored line, its left side and the right
// columns written with it, named by the line's number. Nothing is copied: a million lines cost
// no memory here.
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

  // For a list with a place for each side under each of its left columns, grouped by column:
  // where each of the `columnCount` columns' places start, and after the last, the total.
  std::vector<uint32_t> placesByColumn(int32_t columnCount) const;

 private:
  const DependencyList& list_;
};

}  // namespace lossless

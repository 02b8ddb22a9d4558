// The dependencies grouped by left side. The dependencies of one line share their stored left
// side and lie one after another in the list, so a side is a run of dependencies, named by
// the index of its first one. Nothing is copied: a million lines cost no memory here.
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
  uint32_t nameBound() const { return static_cast<uint32_t>(list_.dependencies.size()); }
  uint32_t first() const { return 0; }
  // The side after `side`; nameBound() after the last one.
  uint32_t next(uint32_t side) const { return endDependency(side); }

  std::span<const int32_t> columns(uint32_t side) const {
    return list_.leftSide(list_.dependencies[side]);
  }
  // The side's dependencies are the list's entries [side, endDependency(side)). Most lines
  // name one right column, so the first look settles it without a call.
  uint32_t endDependency(uint32_t side) const {
    const auto& dependencies = list_.dependencies;
    uint32_t end = side + 1;
    if (end == dependencies.size() || !sameLeftSide(side, end)) return end;
    return endOfRun(end + 1, side);
  }
  int32_t rightColumn(uint32_t dependency) const {
    return list_.dependencies[dependency].rightColumn;
  }

  // For a list with a place for each side under each of its left columns, grouped by column:
  // where each of the `columnCount` columns' places start, and after the last, the total.
  std::vector<uint32_t> placesByColumn(int32_t columnCount) const;

 private:
  bool sameLeftSide(uint32_t side, uint32_t dependency) const {
    const Dependency& a = list_.dependencies[side];
    const Dependency& b = list_.dependencies[dependency];
    return a.leftBegin == b.leftBegin && a.leftEnd == b.leftEnd;
  }
  uint32_t endOfRun(uint32_t from, uint32_t side) const;

  const DependencyList& list_;
};

}  // namespace lossless

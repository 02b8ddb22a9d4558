// The dependencies grouped by left side. The dependencies of one line share their left side and
// lie one after another in the list, as do the columns of successive lines' left sides, so a
// side is a run of dependencies and a run of columns: two offsets a side, nothing copied.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/dependency_lines.h"

namespace lossless {

class LeftSides {
 public:
  explicit LeftSides(const DependencyList& list);

  uint32_t count() const { return static_cast<uint32_t>(starts_.size() - 1); }
  std::span<const int32_t> columns(uint32_t side) const;
  // The side's dependencies are the list's entries [firstDependency, endDependency).
  uint32_t firstDependency(uint32_t side) const { return starts_[side].dependency; }
  uint32_t endDependency(uint32_t side) const { return starts_[side + 1].dependency; }
  int32_t rightColumn(uint32_t dependency) const {
    return list_.dependencies[dependency].rightColumn;
  }

 private:
  struct Start {
    uint32_t column;      // the side's first column in the list's left-side columns
    uint32_t dependency;  // the side's first dependency
  };

  const DependencyList& list_;
  std::vector<Start> starts_;  // and one past the last side, to end its runs
};

}  // namespace lossless

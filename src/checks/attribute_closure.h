// The closure of a set of attributes under functional dependencies, by Beeri and Bernstein's
// linear algorithm: a counter per left side of the columns it still lacks, and a use list per
// column of the left sides that hold it; a side whose counter reaches 0 adds its right columns.
// A closure is grown a column at a time and stays closed after each, so growing one set costs
// O(||F|| + n) in all; starting again costs only what the last closure touched.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "checks/attribute_set.h"
#include "model/dependency_lines.h"

namespace lossless {

class AttributeClosure {
 public:
  // A left side, shared by the dependencies of one line (or a run of lines repeating it),
  // which lie side by side in the list.
  struct Side {
    uint32_t firstDependency = 0;  // the side's dependencies: [firstDependency, endDependency)
    uint32_t endDependency = 0;
    int32_t size = 0;
    uint32_t line = 0;  // the first of its lines
  };

  // `dependencies` must outlive the closure.
  AttributeClosure(const DependencyList& dependencies, int32_t attributeCount);

  // Starts again from the closure of the empty set: the right sides of empty left sides.
  void clear();
  // Adds the columns and everything they imply with what is already there.
  void add(int32_t column);
  void add(std::span<const int32_t> columns) {
    for (int32_t column : columns) add(column);
  }
  // clear(), then add(columns).
  const AttributeSet& of(std::span<const int32_t> columns) {
    clear();
    add(columns);
    return set_;
  }

  const DependencyList& dependencies() const { return dependencies_; }
  // The left sides in the order of the list.
  std::span<const Side> sides() const { return sides_; }
  std::span<const int32_t> columns(const Side& side) const {
    return dependencies_.lineLeftSide(side.line);
  }

  const AttributeSet& set() const { return set_; }
  // The same columns in the order they were reached.
  std::span<const int32_t> members() const { return members_; }
  int32_t attributeCount() const { return attributeCount_; }
  // The use-list entries and columns visited since construction: the work done, which callers
  // hold against their budgets.
  int64_t steps() const { return steps_; }

 private:
  void reach(int32_t column);
  void propagate();
  void fire(uint32_t side);

  const DependencyList& dependencies_;
  int32_t attributeCount_;
  std::vector<Side> sides_;
  std::vector<uint32_t> emptySides_;
  std::vector<uint32_t> useBegin_;  // column c's sides: useSides_[useBegin_[c], useBegin_[c + 1])
  std::vector<uint32_t> useSides_;
  // A side's counter is valid only when its stamp is the current generation, so that starting
  // again touches no side.
  std::vector<int32_t> missing_;
  std::vector<uint32_t> stamp_;
  uint32_t generation_ = 0;
  AttributeSet set_;
  std::vector<int32_t> members_;
  size_t propagated_ = 0;
  int64_t steps_ = 0;
};

}  // namespace lossless

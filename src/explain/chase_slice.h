// The applications of a listed chase that a row depends on: walking back from the row's cells
// through the application that last set each cell, and the cells of the rows it grouped (their
// left sides and right-side column) as they stood then. Fed the steps in order, it reads the
// initial tableau in place and records only the cells the steps change, so its memory follows
// the listed chase, not the tableau: a step costs O(rows grouped * (|X| + 1) + merged symbols *
// log) time and as much memory, about what the chase's written list does, and so does the walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "recorded_chase/row_grouping.h"
#include "chase/tableau.h"

namespace lossless {

class ChaseSlice {
 public:
  // Takes the tableau the chase starts from, which must outlive the slice.
  explicit ChaseSlice(const Tableau& initial);

  // The next application that changed a cell: X->a as `left` and `right`.
  void add(const FunctionalStep& step, std::span<const int32_t> left, int32_t right);

  // The steps, numbered from 0 in the order added, that the row's cells depend on; none when
  // its cells are as they were laid out.
  std::vector<size_t> stepsBehind(int64_t row) const;

  size_t stepCount() const { return stepCount_; }

 private:
  // A cell set by a step: the step, the cell's value before it, and the cells that made the
  // merge (one premise set per merge of a step).
  struct Change {
    size_t step = 0;
    int64_t previous = -1;
    size_t premises = 0;
  };

  void notePremises(const std::vector<int64_t>& group, std::span<const int32_t> left,
                    int32_t right, std::vector<int64_t>& premises) const;
  // A cell a step has set: its symbol now and the change that set it last.
  struct ChangedCell {
    int32_t symbol = 0;
    int64_t change = -1;
  };

  int64_t cellIndex(int64_t row, int32_t column) const {
    return row * initial_.attributeCount + column;
  }
  int32_t symbolAt(int64_t row, int32_t column) const;
  int64_t versionAt(int64_t row, int32_t column) const;  // -1 while as laid out

  const Tableau& initial_;
  std::unordered_map<int64_t, ChangedCell> changed_;  // by cell index
  std::vector<Change> changes_;
  std::vector<std::vector<int64_t>> premiseSets_;  // changes, without -1 or repeats
  size_t stepCount_ = 0;
};

}  // namespace lossless

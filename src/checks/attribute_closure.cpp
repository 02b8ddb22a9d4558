/*
 * Computes attribute closures with a counter per left side and a use list per column, both built
 * once by the constructor. add() and clear() push reached columns onto members_, which also serves
 * as the queue that propagate() drains from propagated_. A side fires when its counter, set lazily
 * on first touch in each generation, reaches 0.
 */
#include "checks/attribute_closure.h"

namespace lossless {

AttributeClosure::AttributeClosure(const DependencyList& dependencies, int32_t attributeCount)
    : dependencies_(dependencies),
      attributeCount_(attributeCount),
      useBegin_(static_cast<size_t>(attributeCount) + 1, 0),
      set_(attributeCount) {
  // The dependencies of one line share its stored left side, and so do lines in a run that
  // repeat it, so such a run is one side with one counter.
  for (int64_t line = 0; line < dependencies.lineCount(); ++line) {
    const DependencyLine& stored = dependencies.lines[line];
    // Only adjacent lines are compared, and by the stored offsets of their left sides, so equal
    // column lists stored apart stay separate sides.
    if (line > 0 && dependencies.lines[line - 1].leftBegin == stored.leftBegin &&
        dependencies.lines[line - 1].leftEnd == stored.leftEnd) {
      sides_.back().endDependency = stored.rightEnd;
      continue;
    }
    sides_.push_back({static_cast<uint32_t>(dependencies.lineFirstDependency(line)),
                      stored.rightEnd, static_cast<int32_t>(stored.leftEnd - stored.leftBegin),
                      static_cast<uint32_t>(line)});
  }
  for (uint32_t s = 0; s < sides_.size(); ++s) {
    auto left = columns(sides_[s]);
    if (left.empty()) emptySides_.push_back(s);
    // Counts go to column + 1 so the prefix sum below leaves useBegin_[c] as the start of column
    // c's sides: counts 2, 0, 1 for columns 0 to 2 give 0, 2, 2, 3.
    for (int32_t column : left) ++useBegin_[static_cast<size_t>(column) + 1];
  }
  for (size_t c = 1; c < useBegin_.size(); ++c) useBegin_[c] += useBegin_[c - 1];
  useSides_.resize(useBegin_.back());
  // A write cursor per column, starting at its begin; sides are visited in order, so each use list
  // holds its sides ascending.
  std::vector<uint32_t> next(useBegin_.begin(), useBegin_.end() - 1);
  for (uint32_t s = 0; s < sides_.size(); ++s) {
    for (int32_t column : columns(sides_[s])) {
      useSides_[next[static_cast<size_t>(column)]++] = s;
    }
  }
  missing_.resize(sides_.size());
  stamp_.resize(sides_.size(), 0);
  clear();
}

void AttributeClosure::clear() {
  for (int32_t column : members_) set_.remove(column);
  members_.clear();
  propagated_ = 0;
  if (++generation_ == 0) {  // after 2^32 closures the old stamps could pass for current ones
    std::fill(stamp_.begin(), stamp_.end(), 0);
    generation_ = 1;
  }
  // A side of no columns never has a counter decremented, so it fires here on every restart.
  for (uint32_t side : emptySides_) fire(side);
  propagate();
}

void AttributeClosure::add(int32_t column) {
  reach(column);
  propagate();
}

void AttributeClosure::reach(int32_t column) {
  if (set_.has(column)) return;
  set_.add(column);
  members_.push_back(column);
}

void AttributeClosure::fire(uint32_t side) {
  for (uint32_t d = sides_[side].firstDependency; d < sides_[side].endDependency; ++d) {
    reach(dependencies_.rightColumn(d));
  }
  steps_ += sides_[side].endDependency - sides_[side].firstDependency;
}

void AttributeClosure::propagate() {
  while (propagated_ < members_.size()) {
    const auto column = static_cast<size_t>(members_[propagated_++]);
    const uint32_t begin = useBegin_[column];
    const uint32_t end = useBegin_[column + 1];
    steps_ += 1 + (end - begin);
    for (uint32_t u = begin; u < end; ++u) {
      const uint32_t side = useSides_[u];
      // A column repeated in a left side counts twice in size and appears twice in its use list,
      // so the counter still reaches 0 just when all its columns are reached.
      if (stamp_[side] != generation_) {
        stamp_[side] = generation_;
        missing_[side] = sides_[side].size;
      }
      if (--missing_[side] == 0) fire(side);
    }
  }
}

}  // namespace lossless

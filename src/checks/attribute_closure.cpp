#include "checks/attribute_closure.h"

namespace lossless {

AttributeClosure::AttributeClosure(const DependencyList& dependencies, int32_t attributeCount)
    : dependencies_(dependencies),
      attributeCount_(attributeCount),
      useBegin_(static_cast<size_t>(attributeCount) + 1, 0),
      set_(attributeCount) {
  // The dependencies of one line share their stored left side and lie side by side, so a run
  // of them is one side with one counter.
  const auto& list = dependencies.dependencies;
  for (uint32_t d = 0; d < list.size(); ++d) {
    const Dependency& dependency = list[d];
    if (!sides_.empty()) {
      const Dependency& first = list[sides_.back().firstDependency];
      if (first.leftBegin == dependency.leftBegin && first.leftEnd == dependency.leftEnd) {
        sides_.back().endDependency = d + 1;
        continue;
      }
    }
    sides_.push_back({d, d + 1, static_cast<int32_t>(dependency.leftEnd - dependency.leftBegin)});
  }
  for (uint32_t s = 0; s < sides_.size(); ++s) {
    auto columns = dependencies.leftSide(list[sides_[s].firstDependency]);
    if (columns.empty()) emptySides_.push_back(s);
    for (int32_t column : columns) ++useBegin_[static_cast<size_t>(column) + 1];
  }
  for (size_t c = 1; c < useBegin_.size(); ++c) useBegin_[c] += useBegin_[c - 1];
  useSides_.resize(useBegin_.back());
  std::vector<uint32_t> next(useBegin_.begin(), useBegin_.end() - 1);
  for (uint32_t s = 0; s < sides_.size(); ++s) {
    for (int32_t column : dependencies.leftSide(list[sides_[s].firstDependency])) {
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
  const auto& list = dependencies_.dependencies;
  for (uint32_t d = sides_[side].firstDependency; d < sides_[side].endDependency; ++d) {
    reach(list[d].rightColumn);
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
      if (stamp_[side] != generation_) {
        stamp_[side] = generation_;
        missing_[side] = sides_[side].size;
      }
      if (--missing_[side] == 0) fire(side);
    }
  }
}

}  // namespace lossless

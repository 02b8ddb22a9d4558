#include "checks/preservation.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <vector>

namespace lossless {
namespace {

class Preservation {
 public:
  Preservation(const ComponentIndex& components, AttributeClosure& closure, int64_t budget)
      : components_(components),
        closure_(closure),
        budgetEnd_(closure.steps() + budget),
        reached_(closure.attributeCount()),
        target_(closure.attributeCount()),
        queued_(static_cast<size_t>(components.componentCount()), 0) {}

  PreservationCheck run() {
    PreservationCheck check;
    const DependencyList& list = closure_.dependencies();
    for (const AttributeClosure::Side& side : closure_.sides()) {
      std::span<const int32_t> left = closure_.columns(side);
      bool grown = false;
      for (uint32_t d = side.firstDependency; d < side.endDependency; ++d) {
        if (spent()) {
          check.uncheckedCount = list.dependencyCount() - d;
          return check;
        }
        const int32_t right = list.rightColumn(d);
        if (d == side.firstDependency) findLeftHolders(left);
        if (withinOneComponent(left, right)) continue;
        if (!grown) {
          if (!grow(left)) {
            check.uncheckedCount = list.dependencyCount() - d;
            return check;
          }
          grown = true;
        }
        if (reached_.has(right)) continue;
        if (check.lost.size() < kMaxListed) {
          check.lost.push_back({{ColumnSet(left.begin(), left.end()), right}, reached_.columns()});
        }
        ++check.lostCount;
      }
    }
    return check;
  }

 private:
  bool spent() const { return closure_.steps() + work_ > budgetEnd_; }

  // The components that hold every column of the left side, from the shortest use list.
  void findLeftHolders(std::span<const int32_t> left) {
    leftHolders_.clear();
    if (left.empty()) return;
    int32_t rarest = *std::min_element(left.begin(), left.end(), [&](int32_t a, int32_t b) {
      return components_.holders(a).size() < components_.holders(b).size();
    });
    for (int64_t component : components_.holders(rarest)) {
      work_ += static_cast<int64_t>(left.size());
      bool holdsAll = std::all_of(left.begin(), left.end(), [&](int32_t column) {
        return components_.holds(component, column);
      });
      if (holdsAll) leftHolders_.push_back(component);
    }
  }

  // X->A is the component's own when it holds X and A: closure(X) ∩ Ri holds A. Every column
  // lies in some component, so an empty left side always qualifies.
  bool withinOneComponent(std::span<const int32_t> left, int32_t right) {
    if (left.empty()) return true;
    for (int64_t component : leftHolders_) {
      ++work_;
      if (components_.holds(component, right)) return true;
    }
    return false;
  }

  // Grows reached_ from the left side to its fixpoint; false when the budget ran out first.
  bool grow(std::span<const int32_t> left) {
    // closure(∅) lies in every closure and every column in some component, so the first round
    // would add it all: starting from it reaches the same fixpoint.
    reached_ = closure_.of({});
    for (int32_t column : left) reached_.add(column);
    target_ = closure_.of(left);  // the fixpoint lies within it
    int32_t missing = target_.count() - reached_.count();
    queue_.clear();
    for (int32_t column : reached_.columns()) enqueueHolders(column);
    size_t head = 0;
    while (head < queue_.size() && missing > 0) {
      if (spent()) {
        dropQueue(head);
        return false;
      }
      const int64_t component = queue_[head++];
      queued_[static_cast<size_t>(component)] = 0;
      std::span<const int32_t> columns = components_.columns(component);
      work_ += static_cast<int64_t>(columns.size());
      bool mayGain = std::any_of(columns.begin(), columns.end(), [&](int32_t column) {
        return target_.has(column) && !reached_.has(column);
      });
      if (!mayGain) continue;
      met_.clear();
      for (int32_t column : columns) {
        if (reached_.has(column)) met_.push_back(column);
      }
      const AttributeSet& closed = closureOfMet();
      gained_.clear();
      for (int32_t column : columns) {
        if (closed.has(column) && !reached_.has(column)) gained_.push_back(column);
      }
      for (int32_t column : gained_) {
        reached_.add(column);
        --missing;
        enqueueHolders(column);
      }
    }
    dropQueue(head);
    return true;
  }

  // The closure of met_, kept for the sets met again, from other left sides too, as long as the
  // kept sets stay within kKeptWords.
  const AttributeSet& closureOfMet() {
    work_ += static_cast<int64_t>(met_.size());
    auto found = kept_.find(met_);
    if (found != kept_.end()) return found->second;
    const AttributeSet& closed = closure_.of(met_);
    const int64_t words = (closure_.attributeCount() + 63) / 64 + 1;
    if (keptWords_ + words > kKeptWords) return closed;
    keptWords_ += words + static_cast<int64_t>(met_.size());
    return kept_.emplace(met_, closed).first->second;
  }

  struct ColumnsHash {
    size_t operator()(const std::vector<int32_t>& columns) const {
      uint64_t hash = 0x9e3779b97f4a7c15u;
      for (int32_t column : columns) {
        hash = (hash ^ static_cast<uint32_t>(column)) * 0xff51afd7ed558ccdu;
      }
      return static_cast<size_t>(hash ^ (hash >> 32));
    }
  };
  static constexpr int64_t kKeptWords = int64_t{1} << 22;

  void enqueueHolders(int32_t column) {
    std::span<const int32_t> holders = components_.holders(column);
    work_ += static_cast<int64_t>(holders.size());
    for (int32_t component : holders) {
      uint8_t& queued = queued_[static_cast<size_t>(component)];
      if (queued != 0) continue;
      queued = 1;
      queue_.push_back(component);
    }
  }

  // Clears the marks of the components still queued from `from` on.
  void dropQueue(size_t from) {
    for (size_t i = from; i < queue_.size(); ++i) queued_[static_cast<size_t>(queue_[i])] = 0;
    queue_.clear();
  }

  const ComponentIndex& components_;
  AttributeClosure& closure_;
  const int64_t budgetEnd_;
  int64_t work_ = 0;
  AttributeSet reached_;
  AttributeSet target_;
  std::vector<int64_t> leftHolders_;
  std::vector<uint8_t> queued_;
  std::vector<int64_t> queue_;
  std::vector<int32_t> met_;
  std::unordered_map<std::vector<int32_t>, AttributeSet, ColumnsHash> kept_;
  int64_t keptWords_ = 0;
  std::vector<int32_t> gained_;
};

}  // namespace

PreservationCheck checkPreservation(const ComponentIndex& components, AttributeClosure& closure,
                                    int64_t budget) {
  return Preservation(components, closure, budget).run();
}

}  // namespace lossless

#include "checks/candidate_keys.h"

#include <algorithm>
#include <vector>

#include "checks/attribute_set.h"

namespace lossless {
namespace {

class KeySearch {
 public:
  KeySearch(AttributeClosure& closure, int64_t budget)
      : closure_(closure),
        budgetEnd_(closure.steps() + budget),
        attributeCount_(closure.attributeCount()),
        core_(attributeCount_) {
    // A column that no dependency derives from other columns cannot be left out of a key.
    AttributeSet derived(attributeCount_);
    const DependencyList& list = closure.dependencies();
    for (int64_t line = 0; line < list.lineCount(); ++line) {
      auto left = list.lineLeftSide(line);
      for (int32_t right : list.lineRightColumns(line)) {
        if (!std::binary_search(left.begin(), left.end(), right)) derived.add(right);
      }
    }
    for (int32_t column = 0; column < attributeCount_; ++column) {
      if (!derived.has(column)) core_.add(column);
    }
  }

  KeysCheck run() {
    KeysCheck check;
    // The first superkey: the core, then each column the closure so far lacks.
    AttributeSet first = core_;
    closure_.of(core_.columns());
    for (int32_t column = 0; column < attributeCount_; ++column) {
      if (closure_.set().has(column)) continue;
      first.add(column);
      closure_.add(column);
    }
    keys_.push_back(minimised(std::move(first)));
    for (size_t k = 0; k < keys_.size() && check.complete; ++k) {
      for (const AttributeClosure::Side& side : closure_.sides()) {
        if (spent()) check.complete = false;
        if (!check.complete) break;
        for (uint32_t d = side.firstDependency; d < side.endDependency; ++d) {
          const int32_t right = closure_.dependencies().rightColumn(d);
          ++work_;
          if (!keys_[k].has(right)) continue;
          AttributeSet candidate = keys_[k];
          candidate.remove(right);
          for (int32_t column : closure_.columns(side)) candidate.add(column);
          work_ += static_cast<int64_t>(keys_.size());
          if (holdsKnownKey(candidate)) continue;
          if (static_cast<int64_t>(keys_.size()) == kMaxKeysFound) {
            check.complete = false;
            break;
          }
          keys_.push_back(minimised(std::move(candidate)));
        }
      }
    }
    std::vector<ColumnSet> found;
    found.reserve(keys_.size());
    for (const AttributeSet& key : keys_) found.push_back(key.columns());
    std::sort(found.begin(), found.end(), [](const ColumnSet& a, const ColumnSet& b) {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    check.keysFound = static_cast<int64_t>(found.size());
    if (found.size() > kMaxListed) found.resize(kMaxListed);
    check.keys = std::move(found);
    return check;
  }

 private:
  // Closure steps and the dependencies and keys visited, against the budget.
  bool spent() const { return closure_.steps() + work_ > budgetEnd_; }

  bool holdsKnownKey(const AttributeSet& set) const {
    return std::any_of(keys_.begin(), keys_.end(),
                       [&](const AttributeSet& key) { return set.contains(key); });
  }

  // Leaves out, last column first, each column the others still determine: a key within the
  // superkey. A minimisation is never cut short, so every key listed is a key.
  AttributeSet minimised(AttributeSet superkey) {
    std::vector<int32_t> columns = superkey.columns();
    for (auto it = columns.rbegin(); it != columns.rend(); ++it) {
      if (core_.has(*it)) continue;
      superkey.remove(*it);
      if (!closure_.of(superkey.columns()).has(*it)) superkey.add(*it);
    }
    return superkey;
  }

  AttributeClosure& closure_;
  const int64_t budgetEnd_;
  const int32_t attributeCount_;
  int64_t work_ = 0;
  AttributeSet core_;
  std::vector<AttributeSet> keys_;
};

}  // namespace

KeysCheck findCandidateKeys(AttributeClosure& closure, int64_t budget) {
  return KeySearch(closure, budget).run();
}

}  // namespace lossless

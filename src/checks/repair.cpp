#include "checks/repair.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "chase/chase.h"
#include "chase/general_chase.h"
#include "chase/tableau.h"

namespace lossless {
namespace {

class Repair {
 public:
  Repair(const Model& model, bool general, int64_t maxTrials)
      : model_(model), general_(general), maxTrials_(maxTrials) {}

  RepairCheck run(const ColumnSet& key) {
    RepairCheck check;
    check.key = key;
    if (!mends(key)) {
      check.withinKey = false;
      check.added = leftOutWhileMended(key, check.complete);
      return check;
    }
    check.added = key;
    // The empty set never mends a lossy join: its row maps onto any other row. So from size 1.
    for (size_t size = 1; size < key.size(); ++size) {
      std::vector<size_t> chosen(size);
      for (size_t i = 0; i < size; ++i) chosen[i] = i;
      do {
        if (trials_ >= maxTrials_) {
          check.complete = false;
          return check;
        }
        ColumnSet subset;
        for (size_t i : chosen) subset.push_back(key[i]);
        if (mends(subset)) {
          check.added = std::move(subset);
          return check;
        }
      } while (nextCombination(chosen, key.size()));
    }
    return check;
  }

 private:
  // The next `chosen.size()` of `count` indices in increasing order; false after the last.
  static bool nextCombination(std::vector<size_t>& chosen, size_t count) {
    const size_t size = chosen.size();
    for (size_t i = size; i-- > 0;) {
      if (chosen[i] < count - size + i) {
        ++chosen[i];
        for (size_t j = i + 1; j < size; ++j) chosen[j] = chosen[j - 1] + 1;
        return true;
      }
    }
    return false;
  }

  // Every column, then each left out in turn, the columns outside the key first, while the
  // join stays lossless. Every column mends any join without a chase: its row is all 0.
  ColumnSet leftOutWhileMended(const ColumnSet& key, bool& complete) {
    const int32_t attributeCount = model_.attributeCount();
    std::vector<int32_t> order;
    for (int32_t column = 0; column < attributeCount; ++column) {
      if (!std::binary_search(key.begin(), key.end(), column)) order.push_back(column);
    }
    order.insert(order.end(), key.begin(), key.end());
    std::vector<bool> kept(static_cast<size_t>(attributeCount), true);
    for (int32_t column : order) {
      if (trials_ >= maxTrials_) {
        complete = false;
        break;
      }
      kept[static_cast<size_t>(column)] = false;
      if (!mends(keptColumns(kept))) kept[static_cast<size_t>(column)] = true;
    }
    return keptColumns(kept);
  }

  static ColumnSet keptColumns(const std::vector<bool>& kept) {
    ColumnSet columns;
    for (size_t column = 0; column < kept.size(); ++column) {
      if (kept[column]) columns.push_back(static_cast<int32_t>(column));
    }
    return columns;
  }

  bool mends(const ColumnSet& added) {
    ++trials_;
    ComponentList components = model_.components;
    components.addRow(added);
    if (!general_) {
      return decideLossless(components, model_.attributeCount(), model_.dependencies, nullptr);
    }
    Tableau tableau = numberedTableau(components, model_.attributeCount());
    return runGeneralChase(tableau, model_.generalDependencies, {}, 0).end ==
           ChaseEnd::kDistinguishedRow;
  }

  const Model& model_;
  const bool general_;
  const int64_t maxTrials_;
  int64_t trials_ = 0;
};

}  // namespace

RepairCheck findRepair(const Model& model, const ComponentIndex& components, const ColumnSet& key,
                       bool general, int64_t maxTrials) {
  RepairCheck check = Repair(model, general, maxTrials).run(key);
  if (components.componentCount() == 2) {
    std::span<const int32_t> first = components.columns(0);
    std::span<const int32_t> second = components.columns(1);
    ColumnSet shared;
    ColumnSet firstOnly;
    ColumnSet secondOnly;
    std::set_intersection(first.begin(), first.end(), second.begin(), second.end(),
                          std::back_inserter(shared));
    std::set_difference(first.begin(), first.end(), second.begin(), second.end(),
                        std::back_inserter(firstOnly));
    std::set_difference(second.begin(), second.end(), first.begin(), first.end(),
                        std::back_inserter(secondOnly));
    check.twoComponentDependency.emplace(
        std::move(shared), firstOnly.size() <= secondOnly.size() ? firstOnly : secondOnly);
  }
  return check;
}

}  // namespace lossless

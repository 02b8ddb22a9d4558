#include "checks/repair.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>
#include <vector>

#include "chase/chase.h"
#include "recorded_chase/general_chase.h"
#include "chase/tableau.h"

namespace lossless {
namespace {

class Repair {
 public:
  Repair(const Model& model, bool general, const RepairLimits& limits)
      : model_(model),
        general_(general),
        limits_(limits),
        trialCost_(trialCells(model, general) + dependencySize(model, general)) {}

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
        if (!mayTryMore()) {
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

  // Every column, then runs of columns left out while the join stays lossless: runs of half
  // the columns, then of a quarter, down to single columns, in order, the columns outside the
  // key first. Every column mends any join without a chase, as its row is all 0. A column that
  // cannot be left out of a set cannot be left out of any set within it, so the last round
  // leaves a set from which no column can go, in a few trials a column kept and a halving.
  ColumnSet leftOutWhileMended(const ColumnSet& key, bool& complete) {
    const int32_t attributeCount = model_.attributeCount();
    std::vector<int32_t> order;
    for (int32_t column = 0; column < attributeCount; ++column) {
      if (!std::binary_search(key.begin(), key.end(), column)) order.push_back(column);
    }
    order.insert(order.end(), key.begin(), key.end());
    std::vector<bool> kept(static_cast<size_t>(attributeCount), true);
    size_t run = std::bit_floor(std::max<size_t>(order.size(), 1));
    for (; run >= 1; run /= 2) {
      for (size_t begin = 0; begin < order.size(); begin += run) {
        std::vector<int32_t> leftOut;
        for (size_t i = begin; i < std::min(begin + run, order.size()); ++i) {
          if (kept[static_cast<size_t>(order[i])]) leftOut.push_back(order[i]);
        }
        if (leftOut.empty()) continue;
        if (!mayTryMore()) {
          complete = false;
          return keptColumns(kept);
        }
        for (int32_t column : leftOut) kept[static_cast<size_t>(column)] = false;
        if (mends(keptColumns(kept))) continue;
        for (int32_t column : leftOut) kept[static_cast<size_t>(column)] = true;
      }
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

  // The cells a trial's chase may lay out: the tableau with the component added, or, for the
  // general chase, all the rows it may grow to.
  static int64_t trialCells(const Model& model, bool general) {
    const int64_t width = std::max<int64_t>(model.attributeCount(), 1);
    if (general) return ChaseLimits{}.rowsFor(model.attributeCount()) * width;
    return (model.rowCount() + 1) * width;
  }

  // ||F||: the columns of the dependencies, which every chase reads at least once.
  static int64_t dependencySize(const Model& model, bool general) {
    if (!general) {
      return static_cast<int64_t>(model.dependencies.leftColumns.size()) +
             model.dependencies.dependencyCount();
    }
    int64_t size = 0;
    for (const GeneralDependency& dependency : model.generalDependencies.dependencies) {
      size += static_cast<int64_t>(dependency.left.size() + dependency.right.size());
      for (const auto& component : dependency.components) {
        size += static_cast<int64_t>(component.size());
      }
    }
    return size;
  }

  bool mayTryMore() const {
    return trials_ < limits_.trials && (trials_ + 1) * trialCost_ <= limits_.work;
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
  const RepairLimits limits_;
  const int64_t trialCost_;
  int64_t trials_ = 0;
};

}  // namespace

RepairCheck findRepair(const Model& model, const ComponentIndex& components, const ColumnSet& key,
                       bool general, const RepairLimits& limits) {
  RepairCheck check = Repair(model, general, limits).run(key);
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

#include "chase/worklist_chase.h"

#include <deque>
#include <vector>

#include "chase/row_grouping.h"

namespace lossless {
namespace {

// For each column, the dependencies whose left side holds it.
struct ColumnUses {
  std::vector<uint32_t> start;
  std::vector<uint32_t> dependencies;

  ColumnUses(const DependencyList& list, int32_t columnCount) : start(columnCount + 1, 0) {
    forEachUse(list, [&](int32_t column, uint32_t) { ++start[column + 1]; });
    for (size_t column = 1; column < start.size(); ++column) start[column] += start[column - 1];
    dependencies.resize(start.back());
    std::vector<uint32_t> filled(start.begin(), start.end() - 1);
    forEachUse(list, [&](int32_t column, uint32_t k) { dependencies[filled[column]++] = k; });
  }

  template <class Visit>
  static void forEachUse(const DependencyList& list, Visit visit) {
    for (uint32_t k = 0; k < list.dependencies.size(); ++k) {
      for (int32_t column : list.leftSide(list.dependencies[k])) visit(column, k);
    }
  }
};

}  // namespace

void runWorklistChase(Tableau& tableau, const DependencyList& dependencies) {
  RowGrouping grouping(tableau);
  if (grouping.foundDistinguishedRow()) return;
  ColumnUses uses(dependencies, tableau.attributeCount);
  const auto& list = dependencies.dependencies;
  std::deque<uint32_t> pending;
  std::vector<bool> queued(list.size(), true);
  for (uint32_t k = 0; k < list.size(); ++k) pending.push_back(k);
  while (!pending.empty()) {
    uint32_t k = pending.front();
    pending.pop_front();
    queued[k] = false;
    if (!grouping.apply(dependencies.leftSide(list[k]), list[k].rightColumn)) continue;
    if (grouping.foundDistinguishedRow()) return;
    int32_t changed = list[k].rightColumn;
    for (uint32_t use = uses.start[changed]; use < uses.start[changed + 1]; ++use) {
      uint32_t next = uses.dependencies[use];
      if (!queued[next]) pending.push_back(next);
      queued[next] = true;
    }
  }
}

}  // namespace lossless

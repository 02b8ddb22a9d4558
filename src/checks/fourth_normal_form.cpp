/*
 * Tests the input's multivalued dependencies against one component at a time, deciding superkeys
 * by a two-row general chase whose result is kept per left side in determined_.
 */
#include "checks/fourth_normal_form.h"

#include <algorithm>

#include "recorded_chase/general_chase.h"
#include "chase/tableau.h"

namespace lossless {

std::optional<std::pair<ColumnSet, ColumnSet>> FourthNormalForm::violation(
    std::span<const int32_t> component) {
  for (const GeneralDependency& dependency : dependencies_.dependencies) {
    if (dependency.kind != DependencyKind::kMultivalued) continue;
    const ColumnSet& left = dependency.left;
    if (!std::includes(component.begin(), component.end(), left.begin(), left.end())) continue;
    ColumnSet right;
    for (int32_t column : dependency.right) {
      if (std::binary_search(component.begin(), component.end(), column) &&
          !std::binary_search(left.begin(), left.end(), column)) {
        right.push_back(column);
      }
    }
    // Skips a trivial projection. For example, with Ri = {0,1,2}, X = {0} and the projected right
    // side {1,2}, the sizes give 2 + 1 = 3, so X and it cover Ri.
    if (right.empty() || right.size() + left.size() == component.size()) continue;
    const std::optional<AttributeSet>& determined = determinedBy(left);
    if (!determined) continue;
    bool superkey = std::all_of(component.begin(), component.end(),
                                [&](int32_t column) { return determined->has(column); });
    if (!superkey) return std::make_pair(left, std::move(right));
  }
  return std::nullopt;
}

const std::optional<AttributeSet>& FourthNormalForm::determinedBy(const ColumnSet& left) {
  auto found = determined_.find(left);
  if (found != determined_.end()) return found->second;
  // The two rows share symbol 0 only on X's columns, and the columns where they agree after the
  // chase are the ones X determines.
  Tableau tableau{2, attributeCount_,
                  std::vector<int32_t>(2 * static_cast<size_t>(attributeCount_), -1)};
  for (int32_t column : left) {
    tableau.at(0, column) = 0;
    tableau.at(1, column) = 0;
  }
  numberSymbols(tableau);
  std::optional<AttributeSet> determined;
  // A chase stopped at its row limit caches an empty result, so this left side is skipped for
  // every later component.
  if (runGeneralChase(tableau, dependencies_, {}, 0).end != ChaseEnd::kRowLimit) {
    determined.emplace(attributeCount_);
    for (int32_t column = 0; column < attributeCount_; ++column) {
      if (tableau.at(0, column) == tableau.at(1, column)) determined->add(column);
    }
  }
  return determined_.emplace(left, std::move(determined)).first->second;
}

}  // namespace lossless

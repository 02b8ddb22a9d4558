// The fourth normal form test of the given multivalued dependencies: X->>Y with X within a
// component Ri projects to X ->> (Y ∩ Ri) - X there, and violates 4NF when that is neither empty
// nor all of Ri - X and X is not a superkey of Ri. "Not a superkey" is decided by the general
// chase of two rows that agree on X, under every dependency: X determines exactly the columns on
// which they end up agreeing. One chase a distinct left side, kept for every component; a chase
// refused at its row limit proves nothing, so its dependencies are not reported. Only the given
// dependencies are tried, so finding none is no claim of 4NF.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <utility>

#include "checks/attribute_set.h"
#include "checks/decomposition_checks.h"
#include "model/general_dependency_lines.h"

namespace lossless {

class FourthNormalForm {
 public:
  // `dependencies` must outlive the test.
  FourthNormalForm(const GeneralDependencyList& dependencies, int32_t attributeCount)
      : dependencies_(dependencies), attributeCount_(attributeCount) {}

  // The first given multivalued dependency, in input order, that violates 4NF in the component
  // (sorted columns), as X and (Y ∩ Ri) - X.
  std::optional<std::pair<ColumnSet, ColumnSet>> violation(std::span<const int32_t> component);

 private:
  // The columns that X determines, or nothing when the chase was refused.
  const std::optional<AttributeSet>& determinedBy(const ColumnSet& left);

  const GeneralDependencyList& dependencies_;
  int32_t attributeCount_;
  std::map<ColumnSet, std::optional<AttributeSet>> determined_;
};

}  // namespace lossless

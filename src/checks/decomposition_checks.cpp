#include "checks/decomposition_checks.h"

namespace lossless {

ColumnSet attributeClosure(const Model&, const ColumnSet& columns) { return columns; }

DecompositionChecks checkDecomposition(const Model& model, bool lossless,
                                       const CheckOptions& options) {
  DecompositionChecks checks;
  if (options.preservation) checks.preservation.emplace();
  if (options.keys) checks.keys.emplace();
  if (options.normalForms) checks.normalForms.resize(static_cast<size_t>(model.rowCount()));
  if (options.repair && !lossless) checks.repair.emplace();
  return checks;
}

}  // namespace lossless

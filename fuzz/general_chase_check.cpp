/*
 * Reads the input with general dependencies and, only when the model is small enough for the
 * step-by-step oracle, runs both chases from the same numbered tableau and compares their
 * verdicts; on a not-lossless verdict it also holds the final tableau to the oracle's relation and
 * to every dependency. An empty result means agreement or a skipped input: unreadable, too large,
 * or an oracle that gave up.
 */
#include "general_chase_check.h"

#include <algorithm>

#include "recorded_chase/general_chase.h"
#include "general_chase_oracle.h"
#include "text/run_loop.h"
#include "text/text_run.h"

namespace lossless {
namespace {

// The step-by-step chase tries every choice of rows, so it runs on small inputs only.
constexpr int64_t kOracleMaxRows = 8;
constexpr int32_t kOracleMaxAttributes = 8;
constexpr size_t kOracleMaxComponents = 3;
// Passed to the oracle as its cap; when the oracle gives up the input is skipped, not failed.
constexpr size_t kOracleMaxRelation = 48;

bool oracleCanRun(const Model& model) {
  if (model.rowCount() > kOracleMaxRows || model.attributeCount() > kOracleMaxAttributes) {
    return false;
  }
  const auto& dependencies = model.generalDependencies.dependencies;
  return std::all_of(dependencies.begin(), dependencies.end(), [](const GeneralDependency& d) {
    return d.components.size() <= kOracleMaxComponents;
  });
}

std::string verdictText(bool lossless) { return lossless ? "lossless" : "not lossless"; }

std::string checkFixpoint(const Tableau& final, const GeneralDependencyList& dependencies,
                          const OracleResult& expected) {
  const Relation relation = relationOf(final);
  if (relation != expected.relation) return "a fixpoint other than the step-by-step chase's";
  for (const GeneralDependency& dependency : dependencies.dependencies) {
    if (!satisfies(relation, dependency, final.attributeCount)) {
      return "the final tableau does not satisfy every dependency";
    }
  }
  return "";
}

}  // namespace

std::string checkGeneralChase(std::string_view input) {
  Model model;
  TextSource source(input);
  DiscardingSink sink;
  RunListener listener;
  // Read errors are not this check's concern; the text-run check covers refusals.
  if (!readInput(source, sink, model, listener, DependencyReading::kGeneral).ok()) return "";
  if (!oracleCanRun(model)) return "";
  Tableau initial = numberedTableau(model);
  OracleResult expected = chaseByOracle(initial, model.generalDependencies, kOracleMaxRelation);
  if (expected.gaveUp) return "";
  Tableau final = initial;
  GeneralChaseTrace trace = runGeneralChase(final, model.generalDependencies);
  // Inputs within these bounds are tiny, so hitting the row limit counts as a failure.
  if (trace.end == ChaseEnd::kRowLimit) return "refused a chase of a few rows";
  bool lossless = trace.end == ChaseEnd::kDistinguishedRow;
  if (lossless != expected.lossless) {
    return "general chase says " + verdictText(lossless) + ", the step-by-step chase " +
           verdictText(expected.lossless);
  }
  // Only a not-lossless run is compared with the oracle's fixpoint.
  return lossless ? "" : checkFixpoint(final, model.generalDependencies, expected);
}

}  // namespace lossless

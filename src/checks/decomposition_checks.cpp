/*
 * Runs the sections asked for over one closure of the functional dependencies and one component
 * index, both built once per call. When the model holds general dependencies, only their
 * functional ones are gathered and used, and the full general set enters only through the 4NF
 * test. Keys are searched when listed or when a lossy join needs a repair.
 */
#include "checks/decomposition_checks.h"

#include "checks/attribute_closure.h"
#include "checks/candidate_keys.h"
#include "checks/component_index.h"
#include "checks/fourth_normal_form.h"
#include "checks/normal_forms.h"
#include "checks/preservation.h"
#include "checks/repair.h"

namespace lossless {
namespace {

// The functional dependencies among general ones, stored as the tool stores its own; the
// dependencies of one line keep sharing their left side.
DependencyList functionalPart(const GeneralDependencyList& general) {
  DependencyList list;
  const GeneralDependency* previous = nullptr;
  for (const GeneralDependency& dependency : general.dependencies) {
    if (dependency.kind != DependencyKind::kFunctional) continue;
    list.rightColumns.push_back(dependency.right.front());
    const auto rightEnd = static_cast<uint32_t>(list.rightColumns.size());
    // Adjacent functional dependencies (others between them are skipped) with equal left sides
    // share one line, so only its right end moves and the left columns are stored once.
    if (previous != nullptr && previous->left == dependency.left) {
      list.lines.back().rightEnd = rightEnd;
    } else {
      const auto leftBegin = static_cast<uint32_t>(list.leftColumns.size());
      list.leftColumns.insert(list.leftColumns.end(), dependency.left.begin(),
                              dependency.left.end());
      list.lines.push_back({leftBegin, static_cast<uint32_t>(list.leftColumns.size()), rightEnd});
    }
    previous = &dependency;
  }
  return list;
}

bool readAsGeneral(const Model& model) { return !model.generalDependencies.dependencies.empty(); }

}  // namespace

ColumnSet attributeClosure(const Model& model, const ColumnSet& columns) {
  if (readAsGeneral(model)) {
    DependencyList functional = functionalPart(model.generalDependencies);
    return AttributeClosure(functional, model.attributeCount()).of(columns).columns();
  }
  return AttributeClosure(model.dependencies, model.attributeCount()).of(columns).columns();
}

DecompositionChecks checkDecomposition(const Model& model, bool lossless,
                                       const CheckOptions& options) {
  DecompositionChecks checks;
  checks.functionalOnly = readAsGeneral(model);
  DependencyList functional;
  if (checks.functionalOnly) functional = functionalPart(model.generalDependencies);
  AttributeClosure closure(checks.functionalOnly ? functional : model.dependencies,
                           model.attributeCount());
  ComponentIndex components(model.components, model.attributeCount());
  if (options.preservation) checks.preservation = checkPreservation(components, closure);
  const bool repair = options.repair && !lossless;
  if (options.keys || repair) {
    KeysCheck keys = findCandidateKeys(closure);
    if (repair) {
      // The key search always lists at least one key, the one minimised from its first superkey,
      // so front() has an element.
      checks.repair = findRepair(model, components, keys.keys.front(), checks.functionalOnly);
    }
    if (options.keys) checks.keys = std::move(keys);
  }
  if (options.normalForms) {
    checks.normalForms = findNormalForms(components, closure);
    if (checks.functionalOnly) {
      FourthNormalForm fourth(model.generalDependencies, model.attributeCount());
      // One FourthNormalForm serves every component, so a left side's chase is reused across
      // components; the witness is written into the entries findNormalForms returned, one per
      // component.
      for (int64_t i = 0; i < components.componentCount(); ++i) {
        checks.normalForms[static_cast<size_t>(i)].fourthViolation =
            fourth.violation(components.columns(i));
      }
    }
  }
  return checks;
}

}  // namespace lossless

#include "explain/traced_chase.h"

#include <algorithm>
#include <utility>

#include "chase/chase.h"

namespace lossless {
namespace {

bool isDistinguished(const Tableau& tableau, int64_t row) {
  for (int32_t column = 0; column < tableau.attributeCount; ++column) {
    if (tableau.at(row, column) != 0) return false;
  }
  return true;
}

// A row can only have become all distinguished where a cell has just become 0.
int64_t newlyDistinguishedRow(const Tableau& tableau, const ChaseStep& step) {
  int64_t first = -1;
  for (const Equation& equation : step.equations) {
    if (equation.into != 0) continue;
    for (int64_t row : equation.rows) {
      if ((first < 0 || row < first) && isDistinguished(tableau, row)) first = row;
    }
  }
  return first;
}

}  // namespace

ChaseStep applyTraced(Tableau& tableau, std::span<const int32_t> left, int32_t right) {
  FunctionalStep applied = applyFunctionalStep(tableau, left, right);
  ChaseStep step;
  step.agreeingRows = std::move(applied.agreeingRows);
  step.equations = std::move(applied.merges);
  return step;
}

SteppedChase::SteppedChase(Tableau tableau, const DependencyList& dependencies)
    : tableau_(std::move(tableau)), dependencies_(dependencies) {
  distinguishedRow_ = firstDistinguishedRow(tableau_);
  stopped_ = distinguishedRow_ >= 0;
}

bool SteppedChase::next(ChaseStep& step) {
  while (!stopped_) {
    if (nextDependency_ == 0) {
      ++passes_;
      changedThisPass_ = false;
    }
    size_t k = nextDependency_;
    nextDependency_ = (k + 1) % std::max<size_t>(dependencies_.dependencies.size(), 1);
    if (k < dependencies_.dependencies.size()) {
      const Dependency& dependency = dependencies_.dependencies[k];
      step = applyTraced(tableau_, dependencies_.leftSide(dependency), dependency.rightColumn);
      step.pass = passes_;
      step.dependency = k;
    } else {
      step = {};
    }
    changedThisPass_ |= !step.equations.empty();
    if (!step.equations.empty()) distinguishedRow_ = newlyDistinguishedRow(tableau_, step);
    stopped_ = distinguishedRow_ >= 0 || (nextDependency_ == 0 && !changedThisPass_);
    if (!step.equations.empty()) return true;
  }
  return false;
}

void SteppedChase::finishUnlisted() {
  unlisted_ = true;
  if (stopped_) return;
  runChase(tableau_, dependencies_);
  distinguishedRow_ = firstDistinguishedRow(tableau_);
  stopped_ = true;
}

bool walkChase(SteppedChase& chase, size_t limit,
               const std::function<void(const ChaseStep&)>& onStep) {
  ChaseStep step;
  for (size_t listed = 0; listed < limit && chase.next(step); ++listed) onStep(step);
  // One more step tells a chase that is over from one that the limit cut short.
  if (chase.stopped() || !chase.next(step)) return false;
  chase.finishUnlisted();
  return true;
}

ChaseTrace traceChase(Tableau& tableau, const DependencyList& dependencies) {
  SteppedChase chase(std::move(tableau), dependencies);
  ChaseTrace trace;
  for (ChaseStep step; chase.next(step);) trace.steps.push_back(std::move(step));
  trace.passes = chase.passes();
  trace.distinguishedRow = chase.distinguishedRow();
  tableau = chase.tableau();
  return trace;
}

int64_t firstDistinguishedRow(const Tableau& tableau) {
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    if (isDistinguished(tableau, row)) return row;
  }
  return -1;
}

}  // namespace lossless

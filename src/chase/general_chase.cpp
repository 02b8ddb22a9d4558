/*
 * Runs the chase of functional and join dependencies over a tableau, recording each change in a
 * trace. GeneralChase makes passes over the dependency list until a whole pass changes nothing.
 * Functional dependencies equate symbols through RowGrouping; the others add the tuples of a join
 * of projections that the tableau lacks. A RowSet of the current rows, rebuilt after symbols are
 * equated and extended as rows are added, tells which joined rows are new. The chase stops early
 * at a row holding 0 throughout or when the row limit would be passed.
 */
#include "chase/general_chase.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "chase/projection_join.h"
#include "chase/row_grouping.h"
#include "chase/row_set.h"
#include "chase/symbol_key.h"

namespace lossless {
namespace {

class GeneralChase {
 public:
  GeneralChase(Tableau& tableau, const GeneralDependencyList& dependencies,
               const ChaseLimits& limits)
      : tableau_(tableau), dependencies_(dependencies.dependencies), limits_(limits) {}

  GeneralChaseTrace run() {
    trace_.initialRowCount = tableau_.rowCount;
    // A tableau that already holds a row of all 0 ends here, before any pass, with no steps.
    trace_.distinguishedRow = firstDistinguishedRow(tableau_);
    if (trace_.distinguishedRow >= 0) return finish(ChaseEnd::kDistinguishedRow);
    rows_.rebuild(tableau_);
    // Every pass is counted, so unless the chase ends early the last pass is one that changed
    // nothing.
    for (bool changed = true; changed;) {
      changed = false;
      ++trace_.passes;
      for (size_t k = 0; k < dependencies_.size(); ++k) {
        Progress progress = dependencies_[k].kind == DependencyKind::kFunctional ? equateSymbols(k)
                                                                                 : addJoinedRows(k);
        // end() has already set the trace's end, so the trace is returned as it stands.
        if (progress == Progress::kEnded) return std::move(trace_);
        changed |= progress == Progress::kChanged;
      }
    }
    return finish(ChaseEnd::kFixpoint);
  }

 private:
  enum class Progress { kUnchanged, kChanged, kEnded };

  GeneralChaseTrace finish(ChaseEnd end) {
    trace_.end = end;
    return std::move(trace_);
  }

  Progress end(ChaseEnd end) {
    trace_.end = end;
    return Progress::kEnded;
  }

  Progress equateSymbols(size_t k) {
    const GeneralDependency& dependency = dependencies_[k];
    GeneralChaseStep step;
    step.pass = trace_.passes;
    step.dependency = k;
    RowGrouping grouping(tableau_);
    // Only the first right column is applied; a false return means no cell changed, and the step
    // is dropped.
    if (!grouping.apply(dependency.left, dependency.right.front(), &step)) {
      return Progress::kUnchanged;
    }
    trace_.steps.push_back(std::move(step));
    trace_.distinguishedRow = grouping.distinguishedRow();
    if (trace_.distinguishedRow >= 0) return end(ChaseEnd::kDistinguishedRow);
    // Equated symbols alter rows already in the set, so it is built again from the tableau rather
    // than patched.
    rows_.rebuild(tableau_);
    return Progress::kChanged;
  }

  bool roomForRow() const { return tableau_.rowCount < limits_.rowsFor(tableau_.attributeCount); }

  // The symbols that the row joined from `sources` takes, one component from each.
  void joinedRow(const std::vector<std::vector<int32_t>>& components,
                 std::span<const int64_t> sources, std::vector<int32_t>& cells) const {
    for (size_t c = 0; c < components.size(); ++c) {
      for (int32_t column : components[c]) cells[column] = tableau_.at(sources[c], column);
    }
  }

  // Every tuple of the join that the tableau lacks, in the order of its source rows; or, when
  // one of them is all distinguished, that one alone, which decides the chase.
  Progress addJoinedRows(size_t k) {
    const auto components = joinedComponents(dependencies_[k], tableau_.attributeCount);
    std::vector<int32_t> cells(static_cast<size_t>(tableau_.attributeCount));
    auto missing = [&](std::span<const int64_t> sources) {
      joinedRow(components, sources, cells);
      // A tuple of all 0 decides the chase, so the join may keep it alone instead of collecting
      // the rest.
      if (std::all_of(cells.begin(), cells.end(), [](int32_t cell) { return cell == 0; })) {
        return TupleChoice::kKeepAlone;
      }
      return rows_.contains(tableau_, cells) ? TupleChoice::kSkip : TupleChoice::kKeep;
    };
    JoinedTuples joined = joinProjections(tableau_, tableau_.rowCount, components,
                                          limits_.rowsFor(tableau_.attributeCount), missing);
    // The join is bounded by the same row limit; passing it ends the chase before any of its
    // tuples is added.
    if (joined.overflow) return end(ChaseEnd::kRowLimit);
    Progress progress = Progress::kUnchanged;
    for (std::vector<int64_t>& sources : joined.tuples) {
      joinedRow(components, sources, cells);
      // Checked again: two source tuples can yield the same cells, and the first of them is
      // already in the set.
      if (rows_.contains(tableau_, cells)) continue;
      if (!roomForRow()) return end(ChaseEnd::kRowLimit);
      appendRow(tableau_, cells);
      int64_t row = tableau_.rowCount - 1;
      rows_.add(tableau_, row);
      // Records the pass, the dependency, the source rows, the new row's number and its cells.
      trace_.steps.push_back({{}, trace_.passes, k, std::move(sources), row, cells});
      progress = Progress::kChanged;
      if (isDistinguishedRow(tableau_, row)) {
        trace_.distinguishedRow = row;
        return end(ChaseEnd::kDistinguishedRow);
      }
    }
    return progress;
  }

  Tableau& tableau_;
  const std::vector<GeneralDependency>& dependencies_;
  ChaseLimits limits_;
  RowSet rows_;
  GeneralChaseTrace trace_;
};

// The columns in neither sorted list.
std::vector<int32_t> otherColumns(int32_t attributeCount, const std::vector<int32_t>& a,
                                  const std::vector<int32_t>& b) {
  std::vector<int32_t> rest;
  for (int32_t column = 0; column < attributeCount; ++column) {
    if (!std::binary_search(a.begin(), a.end(), column) &&
        !std::binary_search(b.begin(), b.end(), column)) {
      rest.push_back(column);
    }
  }
  return rest;
}

std::vector<int32_t> sortedUnion(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  std::vector<int32_t> both;
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
  return both;
}

}  // namespace

std::vector<std::vector<int32_t>> joinedComponents(const GeneralDependency& dependency,
                                                   int32_t attributeCount) {
  // For any other kind, left X and right Y give two components, X with Y and X with every
  // remaining column: with 4 columns, left {0} and right {1} give {0,1} and {0,2,3}. Both lists
  // must be sorted for the binary searches and set_union.
  if (dependency.kind == DependencyKind::kJoin) return dependency.components;
  const std::vector<int32_t>& left = dependency.left;
  return {sortedUnion(left, dependency.right),
          sortedUnion(left, otherColumns(attributeCount, left, dependency.right))};
}

GeneralChaseTrace runGeneralChase(Tableau& tableau, const GeneralDependencyList& dependencies,
                                  const ChaseLimits& limits) {
  return GeneralChase(tableau, dependencies, limits).run();
}

}  // namespace lossless

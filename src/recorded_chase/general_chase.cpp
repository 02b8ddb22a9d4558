#include "recorded_chase/general_chase.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "recorded_chase/incremental_equating.h"
#include "recorded_chase/nearest_row_search.h"
#include "recorded_chase/projection_join.h"
#include "recorded_chase/row_set.h"
#include "recorded_chase/symbol_key.h"

namespace lossless {
namespace {

// The rows within which most chases end, and a search for the all-distinguished row looks;
// and their cells, as every join of a pass reads whole rows, so a wide tableau's first try
// stops at fewer rows.
constexpr int64_t kQuickChaseRows = int64_t{1} << 12;
constexpr int64_t kQuickChaseCells = int64_t{1} << 20;

class GeneralChase {
 public:
  GeneralChase(Tableau& tableau, const GeneralDependencyList& dependencies,
               const ChaseLimits& limits, size_t stepsKept, ProjectedRows projected)
      : tableau_(tableau),
        dependencies_(dependencies.dependencies),
        limits_(limits),
        stepsKept_(stepsKept),
        projected_(projected),
        seenAt_(dependencies_.size(), -1),
        equating_(tableau, dependencies_.size()) {}

  GeneralChaseTrace run() {
    trace_.initialRowCount = tableau_.rowCount;
    trace_.distinguishedRow = firstDistinguishedRow(tableau_);
    if (trace_.distinguishedRow >= 0) return finish(ChaseEnd::kDistinguishedRow);
    rows_.rebuild(tableau_);
    for (bool changed = true; changed;) {
      changed = false;
      ++trace_.passes;
      for (size_t k = 0; k < dependencies_.size(); ++k) {
        // A rule that has seen the tableau as it is would change nothing.
        if (seenAt_[k] == version_) continue;
        const bool functional = dependencies_[k].kind == DependencyKind::kFunctional;
        // A functional dependency's application leaves nothing for it to do again; a join
        // must see the rows it adds.
        if (!functional) seenAt_[k] = version_;
        Progress progress = functional ? equateSymbols(k) : addJoinedRows(k);
        if (functional) seenAt_[k] = version_;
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
    if (!equating_.apply(k, dependency.left, dependency.right.front(),
                         keepingSteps() ? &step : nullptr)) {
      return Progress::kUnchanged;
    }
    keepStep(std::move(step));
    ++version_;
    trace_.distinguishedRow = equating_.distinguishedRow();
    if (trace_.distinguishedRow >= 0) return end(ChaseEnd::kDistinguishedRow);
    rowsStale_ = true;
    return Progress::kChanged;
  }

  bool keepingSteps() const { return trace_.steps.size() < stepsKept_; }

  void keepStep(GeneralChaseStep&& step) {
    ++trace_.stepCount;
    if (keepingSteps()) trace_.steps.push_back(std::move(step));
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
  // The join runs over the distinct components; steps name a source row per written one.
  Progress addJoinedRows(size_t k) {
    const DistinctComponents distinct =
        distinctComponents(joinedComponents(dependencies_[k], tableau_.attributeCount));
    const std::vector<std::vector<int32_t>>& components = distinct.components;
    std::vector<int32_t> cells(static_cast<size_t>(tableau_.attributeCount));
    if (rowsStale_) {
      rows_.rebuild(tableau_);
      rowsStale_ = false;
    }
    std::vector<int64_t> distinguished =
        distinguishedSources(tableau_, tableau_.rowCount, components);
    if (!distinguished.empty()) return addRow(k, distinct, distinguished, cells);
    auto missing = [&](std::span<const int64_t> sources) {
      joinedRow(components, sources, cells);
      if (std::all_of(cells.begin(), cells.end(), [](int32_t cell) { return cell == 0; })) {
        return TupleChoice::kKeepAlone;
      }
      return rows_.contains(tableau_, cells) ? TupleChoice::kSkip : TupleChoice::kKeep;
    };
    JoinedTuples joined =
        joinProjections(tableau_, tableau_.rowCount, components,
                        limits_.rowsFor(tableau_.attributeCount), missing, projected_);
    if (joined.overflow) return end(ChaseEnd::kRowLimit);
    Progress progress = Progress::kUnchanged;
    for (std::vector<int64_t>& sources : joined.tuples) {
      joinedRow(components, sources, cells);
      if (rows_.contains(tableau_, cells)) continue;
      progress = addRow(k, distinct, sources, cells);
      if (progress == Progress::kEnded) return progress;
    }
    return progress;
  }

  // Adds the row of `cells`, joined from `sources`.
  Progress addRow(size_t k, const DistinctComponents& distinct, std::span<const int64_t> sources,
                  std::vector<int32_t>& cells) {
    if (!roomForRow()) return end(ChaseEnd::kRowLimit);
    joinedRow(distinct.components, sources, cells);
    appendRow(tableau_, cells);
    ++version_;
    int64_t row = tableau_.rowCount - 1;
    rows_.add(tableau_, row);
    if (keepingSteps()) {
      keepStep({{}, trace_.passes, k, distinct.writtenSources(sources), row, cells});
    } else {
      ++trace_.stepCount;
    }
    if (isDistinguishedRow(tableau_, row)) {
      trace_.distinguishedRow = row;
      return end(ChaseEnd::kDistinguishedRow);
    }
    return Progress::kChanged;
  }

  Tableau& tableau_;
  const std::vector<GeneralDependency>& dependencies_;
  ChaseLimits limits_;
  const size_t stepsKept_;
  const ProjectedRows projected_;
  // The tableau's changes so far, and for each rule the count at which it last saw the
  // tableau, so that a pass over a tableau no rule changed costs no join.
  int64_t version_ = 0;
  std::vector<int64_t> seenAt_;
  RowSet rows_;
  bool rowsStale_ = false;  // symbols equated since `rows_` was built
  IncrementalEquating equating_;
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
  if (dependency.kind == DependencyKind::kJoin) return dependency.components;
  const std::vector<int32_t>& left = dependency.left;
  return {sortedUnion(left, dependency.right),
          sortedUnion(left, otherColumns(attributeCount, left, dependency.right))};
}

// Most inputs end within a few thousand rows, and then the chase is the one its steps describe.
// One that would grow past them is first searched for its all-distinguished row: by climbing
// from the row nearest to it one joined row at a time, which finds a row that takes a step a
// rule; then pass by pass, each rule joining only the rows with the most 0s on its components,
// which finds the row in a few applications where one is near; only when both searches fail
// does the whole chase run to its end or its limit. Every row a search adds is one the chase
// would add, so it answers only "lossless", and exactly when the whole chase would.
GeneralChaseTrace runGeneralChase(Tableau& tableau, const GeneralDependencyList& dependencies,
                                  const ChaseLimits& limits, size_t stepsKept) {
  ChaseLimits quick = limits;
  quick.maxRows = std::min(limits.maxRows, kQuickChaseRows);
  quick.maxCells = std::min(limits.maxCells, kQuickChaseCells);
  const int64_t quickRows = quick.rowsFor(tableau.attributeCount);
  if (tableau.rowCount < quickRows && quickRows < limits.rowsFor(tableau.attributeCount)) {
    Tableau attempt = tableau;
    GeneralChaseTrace trace =
        GeneralChase(attempt, dependencies, quick, stepsKept, ProjectedRows::kAll).run();
    if (trace.end != ChaseEnd::kRowLimit) {
      tableau = std::move(attempt);
      return trace;
    }
    attempt = tableau;
    // The climb adds at most a row a column, so it may go past the first try's rows.
    if (std::optional<GeneralChaseTrace> found = searchNearestRow(
            attempt, dependencies, limits.rowsFor(tableau.attributeCount), stepsKept)) {
      tableau = std::move(attempt);
      return std::move(*found);
    }
    attempt = tableau;
    trace = GeneralChase(attempt, dependencies, quick, stepsKept, ProjectedRows::kMostDistinguished)
                .run();
    if (trace.end == ChaseEnd::kDistinguishedRow) {
      tableau = std::move(attempt);
      return trace;
    }
  }
  return GeneralChase(tableau, dependencies, limits, stepsKept, ProjectedRows::kAll).run();
}

}  // namespace lossless

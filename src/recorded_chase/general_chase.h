// The chase under functional, multivalued and join dependencies, with every change written
// down. A functional dependency equates symbols as runChase does: the rows that agree on its
// left side take the smallest of their symbols under its right side, in every row. A join
// dependency adds each tuple of the join of the rows' projections onto its components that the
// tableau lacks, and a multivalued dependency X->>Y is the join dependency of X and Y with X
// and the other columns. Added rows are built from symbols already in the tableau, so no new
// symbol ever appears, and rows are never removed: a row keeps its number to the end. An
// application adds its rows in the order of their source rows, but an all-distinguished row
// alone, since it decides the chase.
//
// It runs pass by pass, dependencies in list order, until some row is all distinguished or a
// whole pass changes nothing; rows are only added and symbols only equated, so it ends. As the
// rows can still grow exponentially, it refuses to hold more than a limit, and then gives no
// verdict at all.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "recorded_chase/row_grouping.h"
#include "chase/tableau.h"
#include "model/general_dependency_lines.h"

namespace lossless {

// The most rows the chase holds, counting the initial rows, and the most tuples that any stage
// of a join may hold.
inline constexpr int64_t kMaxChaseRows = int64_t{1} << 16;

struct ChaseLimits {
  int64_t maxRows = kMaxChaseRows;
  int64_t maxCells = kMaxTableauCells;  // rows x attributes, as for the initial tableau

  // The rows a tableau of this width may hold under both limits.
  int64_t rowsFor(int32_t attributeCount) const {
    return std::min(maxRows, maxCells / std::max(attributeCount, 1));
  }
};

// One application of a functional dependency that changed a cell (its groups of rows and
// merges), or one row added by a multivalued or join dependency.
struct GeneralChaseStep : FunctionalStep {
  int64_t pass = 0;       // from 1
  size_t dependency = 0;  // index into GeneralDependencyList::dependencies
  // A multivalued or join dependency's: the rows whose symbols the new row takes, one per
  // component of joinedComponents, and the new row.
  std::vector<int64_t> sourceRows;
  int64_t addedRow = -1;
  std::vector<int32_t> cells;  // the new row's symbols as it was added
};

enum class ChaseEnd { kDistinguishedRow, kFixpoint, kRowLimit };

struct GeneralChaseTrace {
  std::vector<GeneralChaseStep> steps;  // the first of them, as many as were asked to be kept
  int64_t stepCount = 0;                // every step made, kept or not
  ChaseEnd end = ChaseEnd::kFixpoint;
  int64_t passes = 0;             // passes begun; 0 when a row was all distinguished from the start
  int64_t initialRowCount = 0;    // rows from this number on were added by the chase
  int64_t distinguishedRow = -1;  // with kDistinguishedRow: the first all-distinguished row
};

// Chases a numbered tableau, adding rows to it, and keeps its first `stepsKept` steps: a step
// not kept costs nothing beyond the count. With kRowLimit the tableau is left part way and
// says nothing about the decomposition.
GeneralChaseTrace runGeneralChase(Tableau& tableau, const GeneralDependencyList& dependencies,
                                  const ChaseLimits& limits = {}, size_t stepsKept = SIZE_MAX);

// The columns whose symbols a multivalued or join dependency's new rows take from one source
// row each: X and Y, then X and the rest, for X->>Y; the components of a join dependency.
std::vector<std::vector<int32_t>> joinedComponents(const GeneralDependency& dependency,
                                                   int32_t attributeCount);

}  // namespace lossless

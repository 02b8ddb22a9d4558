// A search for the all-distinguished row that climbs from the row nearest to it: the row b with
// the most 0s is combined, under one multivalued or join dependency, with one other row t into
// the tuple of the join that keeps b's 0s and takes t's wherever the components allow, and the
// tuple, when it holds more 0s than b, is added and becomes b. Every added row is a tuple of a
// rule's join, so one that is all distinguished proves the decomposition lossless; a search
// that stops short proves nothing. Functional dependencies are not applied: a row joined without
// them maps onto a row of the full chase, so the answer stands.
//
// Each step adds a row with more 0s, so there are at most n steps and n added rows. The row t
// is found through use lists of (column, symbol): only rows with a 0 where b has none can
// help, and under X->>Y only those that share b's symbols on X, so a step costs, rule by rule,
// the shorter of those two lists times the rule's component width, never a pass over the
// tableau; the use lists cost two words a cell.
#pragma once

#include <cstddef>
#include <optional>

#include "recorded_chase/general_chase.h"
#include "chase/tableau.h"
#include "model/general_dependency_lines.h"

namespace lossless {

// Climbs from the tableau's row with the most 0s, adding rows to the tableau, and keeps the
// first `stepsKept` steps. The steps are numbered in passes as a pass-by-pass chase would list
// them: a pass ends where the next step's rule comes earlier in the list. With a trace, the
// tableau holds an all-distinguished row; without one, it is left part way, and at most
// `maxRows` rows.
std::optional<GeneralChaseTrace> searchNearestRow(Tableau& tableau,
                                                  const GeneralDependencyList& dependencies,
                                                  int64_t maxRows, size_t stepsKept);

}  // namespace lossless

// Everything a report says about one input: the model read exactly as the tool reads it, with
// the dependency lines and their warnings in file order, the tableau before and after the
// chase, the chase's steps, and the verdict. Built from bytes in memory; it prints nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chase/tableau.h"
#include "explain/traced_chase.h"
#include "model/model.h"

namespace lossless {

// One non-empty line of the dependency section and what became of it.
struct DependencyLineRecord {
  int64_t lineNumber = 0;      // from 1
  size_t firstDependency = 0;  // [firstDependency, endDependency) index the model's list
  size_t endDependency = 0;
  std::vector<std::string> warnings;  // as the tool gives them, without the line number
};

struct Explanation {
  Model model;
  std::vector<DependencyLineRecord> dependencyLines;
  Tableau initial;  // numbered, before the chase
  Tableau final;    // where the chase stopped
  ChaseTrace trace;
  bool lossless = false;
  std::string error;  // the input cannot be explained; the fields above are then incomplete
  int64_t errorLine = 0;  // the line the error belongs to, or 0 when it is the input's
};

Explanation explainInput(std::string_view input);

// The final tableau of a lossy decomposition read as a relation: its distinct rows, in order.
// It satisfies every dependency, yet the join of its projections holds the all-distinguished
// tuple, which is none of its rows.
std::vector<std::vector<int32_t>> counterexample(const Tableau& final);

}  // namespace lossless

// The chase pass by pass, the textbook order: every dependency applied in list order, over and
// over, until some row is all distinguished or a whole pass changes nothing. Each application
// groups the rows by sorting, so it costs O(rows log rows); the number of passes is not bounded
// by the number of dependencies. The yardstick for the incremental engine, and, with a
// recorder, the chase that the explainer writes down step by step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "recorded_chase/row_grouping.h"
#include "chase/tableau.h"
#include "model/dependency_lines.h"
#include "model/model.h"

namespace lossless {

void runPassChase(Tableau& tableau, const DependencyList& dependencies);

// The whole test on a model read to its end, chased pass by pass.
bool testLosslessByPasses(const Model& model);

// One application that changed a cell, written down.
struct ChaseStep : FunctionalStep {
  int64_t pass = 0;       // from 1
  size_t dependency = 0;  // index into DependencyList::dependencies
};

// Hears each application that changed a cell as it is made; false stops the chase right there.
using ChaseRecorder = std::function<bool(const ChaseStep&)>;

struct RecordedChase {
  int64_t passes = 0;             // passes begun; 0 when a row was all distinguished from the start
  int64_t distinguishedRow = -1;  // the first all-distinguished row, or -1
  bool stoppedByRecorder = false;
};

// The same chase, each changing application handed to `record` (if any): it ends as
// runPassChase does (or where the recorder stops it), with the same tableau.
RecordedChase recordPassChase(Tableau& tableau, const DependencyList& dependencies,
                              const ChaseRecorder& record);

}  // namespace lossless

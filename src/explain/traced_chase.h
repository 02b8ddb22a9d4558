// The chase with every application written down: which rows agreed on the dependency's left
// side and which symbols of its right-side column were equated into which. It runs in the
// tool's order (pass by pass, dependencies in list order, a test after each application,
// until some row is all distinguished or a whole pass changes nothing), so its verdict is the
// tool's. It hands out one step at a time, so a report can be written as the chase goes and
// never holds more than the tableau and the current step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "chase/functional_step.h"
#include "chase/tableau.h"
#include "model/dependency_lines.h"

namespace lossless {

// Symbols of one column merged into the smallest of them, wherever they stood.
using Equation = SymbolMerge;

// What an application did to the tableau. Functional dependencies only equate symbols; a
// kind that adds rows would carry them in a field of its own, after the equations.
enum class StepKind { kEquate };

struct ChaseStep {
  StepKind kind = StepKind::kEquate;
  int64_t pass = 0;                                // from 1
  size_t dependency = 0;                           // index into DependencyList::dependencies
  std::vector<std::vector<int64_t>> agreeingRows;  // groups of two or more rows, by first row
  std::vector<Equation> equations;                 // by target symbol; empty when nothing changed
};

// The chase of one tableau, one changing application at a time.
class SteppedChase {
 public:
  // Takes a numbered tableau; the dependencies must outlive the chase.
  SteppedChase(Tableau tableau, const DependencyList& dependencies);

  // The next application that changes a cell; false once the chase has stopped.
  bool next(ChaseStep& step);
  // Ends the chase with the tool's own engine, without steps: the verdict is the same, and it
  // is fast whatever the input, where the traced order may take passes without number. The
  // chase then counts as not listed to the end.
  void finishUnlisted();

  bool stopped() const { return stopped_; }
  bool listedToTheEnd() const { return !unlisted_; }
  const Tableau& tableau() const { return tableau_; }
  int64_t passes() const { return passes_; }  // 0 when a row was all distinguished at once
  int64_t distinguishedRow() const { return distinguishedRow_; }  // -1 at a fixpoint

 private:
  Tableau tableau_;
  const DependencyList& dependencies_;
  int64_t passes_ = 0;
  size_t nextDependency_ = 0;
  bool changedThisPass_ = false;
  bool stopped_ = false;
  bool unlisted_ = false;
  int64_t distinguishedRow_ = -1;
};

// Follows the chase for a report: hands its first `limit` changing applications to `onStep`
// and, when there are more, ends it unlisted. True when applications were left out.
bool walkChase(SteppedChase& chase, size_t limit,
               const std::function<void(const ChaseStep&)>& onStep);

struct ChaseTrace {
  std::vector<ChaseStep> steps;   // only the applications that changed a cell
  int64_t passes = 0;             // passes begun; 0 when a row was all distinguished from the start
  int64_t distinguishedRow = -1;  // the first all-distinguished row, or -1 at a fixpoint
};

// Chases a numbered tableau to the tool's verdict, recording each application that changes it.
ChaseTrace traceChase(Tableau& tableau, const DependencyList& dependencies);

// One application of one dependency to the whole tableau.
ChaseStep applyTraced(Tableau& tableau, std::span<const int32_t> left, int32_t right);

// The first row holding 0 in every column, or -1.
int64_t firstDistinguishedRow(const Tableau& tableau);

}  // namespace lossless

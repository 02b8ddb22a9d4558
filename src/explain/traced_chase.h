// The chase with every application written down: which rows agreed on the dependency's left
// side and which symbols of its right-side column were equated into which. It runs in the
// tool's order (pass by pass, dependencies in list order, a test after each application,
// until some row is all distinguished or a whole pass changes nothing), so its verdict is the
// tool's.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "chase/tableau.h"
#include "model/dependency_lines.h"

namespace lossless {

// Symbols of one column merged into the smallest of them, wherever they stood.
struct Equation {
  std::vector<int32_t> symbols;  // the replaced symbols, ascending
  int32_t into = 0;
  std::vector<int64_t> rows;  // the rows whose cell changed, ascending
};

struct ChaseStep {
  int64_t pass = 0;                                // from 1
  size_t dependency = 0;                           // index into DependencyList::dependencies
  std::vector<std::vector<int64_t>> agreeingRows;  // groups of two or more rows, by first row
  std::vector<Equation> equations;                 // by target symbol; empty when nothing changed
};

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

// Functional dependencies applied to a tableau that gains rows between applications, each
// application looking only at what changed since that dependency last ran (semi-naive): once
// X->a has run, rows agreeing on X agree on a, and since a symbol is replaced in every row at
// once, only a row added since, or one whose X symbols were rewritten, can break that. Such
// rows come from the rows added and a change log per column; the rows of their X key from the
// use list of one of its symbols (every row of the key holds it), or, for a key of 0s only,
// one row kept per dependency. An application has exactly the effect of RowGrouping's on the
// whole tableau. It costs the changed rows' keys and the use lists they walk, each at most
// once, so never more than a pass over the left-side columns, and a rewrite costs the rows of
// each replaced symbol; the use lists cost a word a cell of the columns that dependencies
// read, and a kept step also sorts the rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "recorded_chase/row_grouping.h"
#include "chase/tableau.h"

namespace lossless {

class IncrementalEquating {
 public:
  // `dependencyCount` numbers the dependencies that apply() is given; each keeps its own
  // left side and right column from one application to the next. Rows appended to the
  // tableau between applications hold only symbols it already held, as a join's do.
  IncrementalEquating(Tableau& tableau, size_t dependencyCount);

  // Applies left->right as dependency `dependency` to every row, including those appended to
  // the tableau since the last call. True when a cell changed; then, with `step`, the groups
  // of rows agreeing on the left side before the application and the merges are written there.
  bool apply(size_t dependency, std::span<const int32_t> left, int32_t right,
             FunctionalStep* step = nullptr);
  // The first all-distinguished row that an application made, or -1.
  int64_t distinguishedRow() const { return distinguishedRow_; }

 private:
  // What a dependency has seen: the rows up to `rows` and each column's change log up to
  // `logged`; and the first row it saw with 0 across its left side, which holds that key for
  // good, as 0 is never replaced.
  struct Seen {
    int64_t rows = 0;
    std::vector<size_t> logged;  // per left-side column
    int64_t zeroRow = -1;
  };
  class SymbolSets;

  void noteAddedRows();
  void collectChangedRows(Seen& seen, std::span<const int32_t> left);
  void uniteRowsOf(int32_t column, int32_t symbol, std::span<const int32_t> left, int32_t right,
                   SymbolSets& sets);
  void listColumn(int32_t column);
  void listRow(int32_t column, int64_t row);

  Tableau& tableau_;
  std::vector<Seen> seen_;
  std::vector<int64_t> changedRows_;
  std::vector<char> walked_;  // per symbol: its use list walked by this application
  std::vector<int32_t> walkedSymbols_;
  std::vector<std::vector<int64_t>> changes_;  // per column: the rows rewritten there, in order
  // The use lists of the columns rewritten so far, threaded through the rows: a symbol other
  // than 0 (which is never replaced) lies in one column only, so its first row is found by
  // the symbol alone and the next by the row. Two words a cell at most.
  std::vector<int32_t> firstRow_;               // per symbol, or -1
  std::vector<std::vector<int32_t>> nextRow_;  // per column, per row, or -1
  std::vector<bool> listed_;                   // per column: its use list is built
  std::vector<int32_t> zeroCounts_;
  int64_t distinguishedRow_ = -1;
};

// The groups of two or more rows that agree on `columns`, each ascending, ordered by first row.
std::vector<std::vector<int64_t>> agreeingGroups(const Tableau& tableau,
                                                 std::span<const int32_t> columns);

}  // namespace lossless

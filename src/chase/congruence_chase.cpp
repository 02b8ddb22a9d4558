#include "chase/congruence_chase.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <utility>

#include "chase/column_bits.h"
#include "chase/left_sides.h"
#include "chase/long_side_rows.h"
#include "chase/side_watch.h"
#include "chase/signature_index.h"
#include "chase/symbol_classes.h"

namespace lossless {
namespace {

// A row holding a non-distinguished symbol that an earlier row of the column holds already.
struct RepeatedSymbol {
  int32_t column;
  int32_t row;
  int32_t firstRow;
};

// Whether the non-distinguished symbols rise cell by cell, as numbering leaves them.
bool symbolsRise(const Tableau& tableau) {
  int32_t last = 0;
  for (int32_t cell : tableau.cells) {
    if (cell == 0) continue;
    if (cell <= last) return false;
    last = cell;
  }
  return true;
}

// A tableau handed over part way through a chase (as the explainer does once it stops listing
// steps) has rows sharing symbols; a freshly numbered one has none, which its rising symbols
// tell, or else one bit a symbol, before any symbol is looked up by column.
std::vector<RepeatedSymbol> repeatedSymbols(const Tableau& tableau) {
  if (symbolsRise(tableau)) return {};
  int32_t largest = 0;
  for (int32_t cell : tableau.cells) largest = std::max(largest, cell);
  std::vector<bool> seen(static_cast<size_t>(largest) + 1, false);
  bool repeated = false;
  for (int32_t cell : tableau.cells) {
    if (cell <= 0) continue;
    repeated = repeated || seen[cell];
    seen[cell] = true;
  }
  std::vector<RepeatedSymbol> repeats;
  for (int32_t column = 0; repeated && column < tableau.attributeCount; ++column) {
    std::unordered_map<int32_t, int32_t> firstRows;
    for (int32_t row = 0; row < tableau.rowCount; ++row) {
      int32_t symbol = tableau.at(row, column);
      if (symbol == 0) continue;
      auto [first, isNew] = firstRows.emplace(symbol, row);
      if (!isNew) repeats.push_back({column, row, first->second});
    }
  }
  return repeats;
}

// The 64 rows from `first` (fewer at the end): each row's 0s counted, each column's 0s as a
// word into `block`, cleared, without a branch a cell.
void scanBlock(const Tableau& tableau, int32_t first, std::vector<uint64_t>& block,
               std::vector<int32_t>& perRow) {
  auto last = static_cast<int32_t>(std::min<int64_t>(first + 64, tableau.rowCount));
  for (int32_t row = first; row < last; ++row) {
    const int32_t* cells = tableau.cells.data() + static_cast<size_t>(row) * tableau.attributeCount;
    int32_t zeros = 0;
    for (int32_t column = 0; column < tableau.attributeCount; ++column) {
      uint64_t zero = cells[column] == 0 ? 1 : 0;
      block[column] |= zero << (row - first);
      zeros += static_cast<int32_t>(zero);
    }
    perRow[row] = zeros;
  }
}

// One pass over the cells, row by row as they lie.
ZeroCells zerosReadFrom(const Tableau& tableau) {
  ZeroCells zeros{ColumnBits(tableau.rowCount, tableau.attributeCount),
                  std::vector<int32_t>(static_cast<size_t>(tableau.rowCount))};
  std::vector<uint64_t> block(static_cast<size_t>(tableau.attributeCount));
  for (int32_t first = 0; first < tableau.rowCount; first += 64) {
    scanBlock(tableau, first, block, zeros.perRow);
    zeros.columns.addBlock(static_cast<size_t>(first / 64), block);
  }
  return zeros;
}

// A column's classes of two rows or more are rings (SymbolClasses), each cell holding its
// class's id, named by one of its symbols, so that a merge lists the rows it relabels and two
// cells of a column share a class exactly when they hold the same id. A row can only meet
// another when each of its left-side classes has two rows or more, so rows holding a class of
// one are left out of the index, and a side whose column has only classes of one sleeps (see
// SideWatch).
class CongruenceChase {
 public:
  // A tableau in any state: its repeated symbols and its 0s are read from the cells.
  CongruenceChase(Tableau& tableau, const DependencyList& dependencies, int sumBits = 32)
      : CongruenceChase(tableau, dependencies, repeatedSymbols(tableau), zerosReadFrom(tableau),
                        sumBits) {}

  // A tableau just numbered, so no symbol repeats, whose 0s are `zeros`: the cells are not
  // read, and the bits become the chase's own.
  CongruenceChase(Tableau& tableau, const DependencyList& dependencies, ZeroCells zeros)
      : CongruenceChase(tableau, dependencies, {}, std::move(zeros)) {}

  // Either of the above: `repeats` are the tableau's repeated symbols, `zeros` its 0s.
  CongruenceChase(Tableau& tableau, const DependencyList& dependencies,
                  std::vector<RepeatedSymbol> repeats, ZeroCells zeros, int sumBits = 32)
      : tableau_(tableau),
        sides_(dependencies),
        repeats_(std::move(repeats)),
        zeroCounts_(std::move(zeros.perRow)),
        zeroRows_(std::move(zeros.columns)),
        sharedRows_(tableau.rowCount, tableau.attributeCount),
        classCounts_(countClasses()),
        watch_(sides_, classCounts_, tableau.rowCount),
        longRows_(sides_.nameBound(), tableau.rowCount, sumBits),
        distinguishedRow_(sides_.nameBound(), -1) {
    // A row of 0s throughout, or of no columns, is there from the start.
    for (int32_t zeros : zeroCounts_) finished_ = finished_ || zeros == tableau.attributeCount;
  }

  // Merges into the distinguished class first: they are final, and shrink the work left.
  // Sides that woke are taken last, so that columns filled meanwhile are seen whole. True when
  // some row holds 0 throughout.
  bool run() {
    enterRepeatedSymbols();
    // The sides awake from the start meet their rows before any merge, all at once.
    for (uint32_t side; !finished_ && watch_.takeWoken(side);) wake(side);
    while (!finished_) {
      uint32_t side;
      if (!zeroMerges_.empty()) {
        uint32_t cell = zeroMerges_.back();
        zeroMerges_.pop_back();
        mergeCellIntoZero(cell);
      } else if (!pending_.empty()) {
        Meeting meeting = pending_.back();
        pending_.pop_back();
        mergeRightSides(meeting);
      } else if (watch_.takeWoken(side)) {
        wake(side);
      } else {
        break;
      }
    }
    return finished_;
  }

  // Writes each class's smallest symbol into its cells.
  void writeSmallestSymbols() {
    for (int32_t row = 0; row < tableau_.rowCount; ++row) {
      for (int32_t column = 0; column < tableau_.attributeCount; ++column) {
        writeSmallestSymbol(row, column);
      }
    }
  }

 private:
  // Two rows that met under a side: their right-side classes are to be merged.
  struct Meeting {
    int32_t first;
    int32_t second;
    uint32_t side;
  };

  std::span<const int32_t> leftSide(uint32_t side) const { return sides_.columns(side); }

  // The rows sharing a symbol from the start form its class; each repeat joins one row to it.
  void enterRepeatedSymbols() {
    for (const auto& [column, row, first] : repeats_) {
      int32_t symbol = tableau_.at(first, column);
      if (!isShared(first, column)) {
        sharedRows_.add(first, column);
        classes_.create(symbol, first);
      }
      sharedRows_.add(row, column);
      classes_.addRow(symbol, symbol, row);
    }
    repeats_ = {};
  }

  // The 0s per column, from the bits. Runs while the members are built: it fills only those
  // declared before classCounts_. Returns the classes per column: the distinguished one, if
  // some row holds 0 there, one for each repeated symbol, and a class of one for every other
  // cell.
  std::vector<int32_t> countClasses() {
    auto columns = static_cast<size_t>(tableau_.attributeCount);
    zeroRowCounts_.resize(columns);
    zeroRow_.resize(columns);
    std::vector<int32_t> counts(columns);
    for (int32_t column = 0; column < tableau_.attributeCount; ++column) {
      auto zeros = static_cast<size_t>(zeroRows_.count(column));
      zeroRowCounts_[column] = static_cast<int32_t>(zeros);
      zeroRow_[column] = zeroRows_.lastRow(column);
      if (zeros >= 2) sharedRows_.addColumn(zeroRows_, column);
      counts[column] = static_cast<int32_t>(tableau_.rowCount - (zeros >= 2 ? zeros - 1 : 0));
    }
    for (const RepeatedSymbol& repeat : repeats_) --counts[repeat.column];
    zeroQueued_.assign(tableau_.cells.size(), false);
    return counts;
  }

  // Every column of the side now has a class of two rows or more. Where each holds just one
  // class all rows agree, and the side's work is to make its right-side columns one class each.
  void wake(uint32_t side) {
    auto left = leftSide(side);
    bool allAgree = std::all_of(left.begin(), left.end(),
                                [&](int32_t column) { return classCounts_[column] == 1; });
    if (allAgree) {
      mergeWholeRightSides(side);
      return;
    }
    if (left.size() == 1) {
      wakeSingle(side, left[0]);
      return;
    }
    for (int32_t column : left) {
      if (classCounts_[column] != 1) watch_.listUnder(side, column);
    }
    bool counted = longRows_.worthCounting(left.size());
    if (counted) longRows_.count(side, left, sharedRows_);
    // Scratch words kept between wakes: a million sides wake without a million allocations.
    std::vector<uint64_t>& candidates = candidates_;
    std::vector<uint64_t>& distinguished = distinguished_;
    splitRowsUnder(left, candidates, distinguished);
    meetDistinguished(side, distinguished);
    forEachRow(candidates, [&](int32_t row) {
      if (finished_) return;
      if (counted) setSum(row, side);
      signRow(row, side);
    });
  }

  // The rows sharing a class in every column of `left`: those holding 0 throughout into
  // `distinguished`, the others into `candidates`.
  void splitRowsUnder(std::span<const int32_t> left, std::vector<uint64_t>& candidates,
                      std::vector<uint64_t>& distinguished) const {
    rowsInAll(sharedRows_, left, candidates);
    rowsInAll(zeroRows_, left, distinguished);
    for (size_t i = 0; i < candidates.size(); ++i) {
      distinguished[i] &= candidates[i];
      candidates[i] &= ~distinguished[i];
    }
  }

  // A side of one column needs no index: rows meet where they share a class, so each row of a
  // class meets the class's first row now, and each later merge in the column is one meeting.
  void wakeSingle(uint32_t side, int32_t column) {
    watch_.listAlone(side, column);
    if (zeroRowCounts_[column] >= 2) {
      meetDistinguished(side, zeroRows_.column(column));
    }
    // Rows holding 0 there met above; the others are read in the tableau, a cache miss each.
    std::vector<uint64_t>& rows = candidates_;
    auto shared = sharedRows_.column(column), zeros = zeroRows_.column(column);
    rows.resize(shared.size());
    for (size_t i = 0; i < shared.size(); ++i) rows[i] = shared[i] & ~zeros[i];
    forEachRow(rows, [&](int32_t row) {
      if (finished_) return;
      int32_t first = classes_.firstRow(tableau_.at(row, column));
      if (first == row) return;
      queueRightSides(first, row, side);
    });
  }

  // Two classes of the column became one, joined where these two rows lie.
  void meetUnderSingleSides(int32_t column, int32_t first, int32_t second) {
    for (uint32_t side : watch_.awakeSidesAlone(column)) queueRightSides(first, second, side);
  }

  // The rows holding 0 throughout the side all meet the first of them, as signRow would have
  // them do; mostly their right-side cells hold 0 already, and nothing is queued.
  void meetDistinguished(uint32_t side, std::span<const uint64_t> rows) {
    auto nonEmpty = std::find_if(rows.begin(), rows.end(), [](uint64_t word) { return word; });
    if (nonEmpty == rows.end()) return;
    auto first = static_cast<int32_t>((nonEmpty - rows.begin()) * 64 + std::countr_zero(*nonEmpty));
    distinguishedRow_[side] = first;
    if (holdZeroThroughout(side, rows)) return;
    forEachRow(rows, [&](int32_t row) {
      if (row != first) queueRightSides(first, row, side);
    });
  }

  bool holdZeroThroughout(uint32_t side, std::span<const uint64_t> rows) const {
    for (int32_t right : sides_.rightColumns(side)) {
      auto zeros = zeroRows_.column(right);
      for (size_t i = 0; i < rows.size(); ++i) {
        if ((rows[i] & ~zeros[i]) != 0) return false;
      }
    }
    return true;
  }

  // Row by row, as the cells lie in memory: a column of a wide tableau is a cache miss a cell.
  void mergeWholeRightSides(uint32_t side) {
    std::vector<int32_t>& rights = rights_;
    rights.clear();
    for (int32_t right : sides_.rightColumns(side)) {
      if (classCounts_[right] > 1) rights.push_back(right);
    }
    for (int32_t row = 1; row < tableau_.rowCount && !rights.empty() && !finished_; ++row) {
      for (int32_t right : rights) mergeClassesOf(0, row, right);
    }
  }

  // Called once a merge in the column is done, its rows looked up again.
  void countMerge(int32_t column) { countMerges(column, 1); }
  void countMerges(int32_t column, int32_t merges) {
    int32_t before = classCounts_[column];
    int32_t count = classCounts_[column] -= merges;
    if (before == tableau_.rowCount) watch_.columnBecameLive(column);
    if (count == 1) watch_.forgetColumn(column);
  }

  uint64_t signatureHash(int32_t row, uint32_t side, int32_t column, int32_t id) const {
    uint64_t hash = side * 0xD6E8FEB86659FD93ull;
    for (int32_t left : leftSide(side)) {
      uint64_t symbol = static_cast<uint32_t>(left == column ? id : tableau_.at(row, left));
      hash = (hash ^ symbol) * 0x9E3779B97F4A7C15ull;
      hash ^= hash >> 29;
    }
    return hash;
  }
  uint64_t signatureHash(int32_t row, uint32_t side) const {
    if (longRows_.counted(side)) return keptHash(row, side);
    return signatureHash(row, side, -1, 0);
  }
  // A long side's row signature hash, read from its kept sum, the side mixed in so that the
  // entries of a row under many sides spread over the index.
  uint64_t keptHash(int32_t row, uint32_t side) const {
    uint64_t hash = (side * 0xD6E8FEB86659FD93ull) ^ longRows_.sum(side, row);
    hash *= 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
  }
  // Once the row's cells in the long side are all shared, its sum is drawn from them once.
  void setSum(int32_t row, uint32_t side) {
    uint32_t sum = 0;
    for (int32_t column : leftSide(side)) {
      sum += longRows_.term(column, tableau_.at(row, column));
    }
    longRows_.setSum(side, row, sum);
  }

  void writeSmallestSymbol(int32_t row, int32_t column) {
    int32_t& cell = tableau_.at(row, column);
    if (cell != 0 && isShared(row, column)) cell = classes_.smallest(cell);
  }

  // Whether the cell's class has two rows or more.
  bool isShared(int32_t row, int32_t column) const { return sharedRows_.has(row, column); }
  // The cell's class, as an id that only other cells of the same column are compared with.
  int32_t classOf(int32_t row, int32_t column) const { return tableau_.at(row, column); }

  enum class Signature { kAlone, kDistinguished, kShared };

  // Whether the row can meet another under the side, and whether it holds 0 throughout.
  Signature classify(int32_t row, uint32_t side) const {
    if (longRows_.counted(side)) {
      if (!longRows_.allShared(side, row)) return Signature::kAlone;
      if (longRows_.sum(side, row) != 0) return Signature::kShared;
    }
    bool distinguished = true;
    for (int32_t column : leftSide(side)) {
      if (!isShared(row, column)) return Signature::kAlone;
      distinguished = distinguished && tableau_.at(row, column) == 0;
    }
    return distinguished ? Signature::kDistinguished : Signature::kShared;
  }

  // Cell by cell; under a long side, rows found equal once are joined, and stay equal, since
  // a relabel moves a whole class: they are not compared again.
  bool sameSignature(int32_t stored, int32_t row, uint32_t side) {
    bool counted = longRows_.counted(side);
    if (counted && longRows_.together(side, stored, row)) return true;
    auto left = leftSide(side);
    bool same = std::all_of(left.begin(), left.end(), [&](int32_t column) {
      return tableau_.at(stored, column) == tableau_.at(row, column);
    });
    if (same && counted) longRows_.join(side, stored, row);
    return same;
  }

  // Enters a row under a side, or queues the merges that its meeting another row forces.
  // A distinguished signature never changes again, so it needs no hashing and no removal.
  void signRow(int32_t row, uint32_t side) {
    Signature signature = classify(row, side);
    if (signature == Signature::kAlone) return;
    int32_t other;
    if (signature == Signature::kDistinguished) {
      other = distinguishedRow_[side];
      if (other < 0) distinguishedRow_[side] = row;
    } else {
      other = index_.findOrInsert(side, signatureHash(row, side), row,
                                  [&](int32_t stored) { return sameSignature(stored, row, side); });
    }
    if (other >= 0 && other != row) queueRightSides(other, row, side);
  }

  // Merges into the distinguished class are queued a cell at a time, and once for each cell
  // however many rows it meets on the way; the other merges a meeting at a time.
  void queueRightSides(int32_t first, int32_t second, uint32_t side) {
    bool otherMerges = false;
    for (int32_t right : sides_.rightColumns(side)) {
      int32_t a = tableau_.at(first, right), b = tableau_.at(second, right);
      // Rows that met before meet again on every move; their classes are one already.
      if (a == b) continue;
      if (a != 0 && b != 0) {
        otherMerges = true;
        continue;
      }
      size_t cell = static_cast<size_t>(a == 0 ? second : first) * tableau_.attributeCount +
                    static_cast<size_t>(right);
      if (!zeroQueued_[cell]) zeroMerges_.push_back(static_cast<uint32_t>(cell));
      zeroQueued_[cell] = true;
    }
    if (otherMerges) pending_.push_back({first, second, side});
  }

  // The row's cell in `column` was `oldId`: move the row to its new signatures. Only a row
  // that held shared classes throughout was entered under a side (and never as distinguished,
  // since `oldId` is not 0).
  void resignRow(int32_t row, int32_t column, int32_t oldId, bool oldIdShared) {
    for (uint32_t side : watch_.awakeSidesHolding(column)) {
      if (longRows_.counted(side)) {
        if (!oldIdShared) {
          countShared(row, side);
        } else if (longRows_.allShared(side, row)) {
          index_.remove(side, keptHash(row, side), row);
          longRows_.addToSum(side, row,
                             longRows_.term(column, tableau_.at(row, column)) -
                                 longRows_.term(column, oldId));
        }
      } else if (oldIdShared && wasEntered(row, side, column)) {
        index_.remove(side, signatureHash(row, side, column, oldId), row);
      }
      signRow(row, side);
    }
  }

  // The row's cell in a column of the side, counted or not, has just become shared.
  void countShared(int32_t row, uint32_t side) {
    if (longRows_.counted(side) && longRows_.cellBecameShared(side, row)) setSum(row, side);
  }

  bool wasEntered(int32_t row, uint32_t side, int32_t changedColumn) const {
    auto left = leftSide(side);
    return std::all_of(left.begin(), left.end(), [&](int32_t column) {
      return column == changedColumn || isShared(row, column);
    });
  }

  // A row whose class of one just gained a member may now meet others.
  void signRowUnderColumn(int32_t row, int32_t column) {
    for (uint32_t side : watch_.awakeSidesHolding(column)) {
      countShared(row, side);
      signRow(row, side);
    }
  }

  // The cell's class joins the distinguished class of its column, which holds a row already.
  void mergeCellIntoZero(uint32_t cell) {
    auto row = static_cast<int32_t>(cell / static_cast<uint32_t>(tableau_.attributeCount));
    auto column = static_cast<int32_t>(cell % static_cast<uint32_t>(tableau_.attributeCount));
    int32_t id = classOf(row, column);
    if (id != 0) mergeIntoZero(column, id, row);
  }

  void mergeRightSides(const Meeting& meeting) {
    for (int32_t right : sides_.rightColumns(meeting.side)) {
      if (finished_) break;
      mergeClassesOf(meeting.first, meeting.second, right);
    }
  }

  void mergeClassesOf(int32_t first, int32_t second, int32_t column) {
    int32_t a = classOf(first, column);
    int32_t b = classOf(second, column);
    if (a == b) return;
    if (a == 0 || b == 0) {
      a == 0 ? mergeIntoZero(column, b, second) : mergeIntoZero(column, a, first);
      return;
    }
    int32_t sizeA = classSize(a, first, column), sizeB = classSize(b, second, column);
    if (sizeA < sizeB) {
      mergeInto(column, a, first, b, second);
    } else {
      mergeInto(column, b, second, a, first);
    }
  }

  int32_t classSize(int32_t id, int32_t row, int32_t column) {
    if (!isShared(row, column)) return 1;
    return classes_.size(id);
  }

  // The rows of a class, taken out of the books; a class of one is the row it was met in.
  template <class Visit>
  void takeClass(int32_t column, int32_t id, int32_t row, Visit visit) {
    if (!isShared(row, column)) {
      visit(row, false);
      return;
    }
    classes_.take(id, [&](int32_t member) { visit(member, true); });
  }

  // A merge into the column's distinguished class: a 0 held by one row becomes a shared class
  // first, and its row is signed under the column after. merge(zeroRow) returns its merges.
  template <class Merge>
  void intoZeroClass(int32_t column, Merge merge) {
    bool zeroWasSingle = zeroRowCounts_[column] == 1;
    int32_t zeroRow = zeroRow_[column];
    if (zeroWasSingle) sharedRows_.add(zeroRow, column);
    int32_t merges = merge(zeroRow);
    if (zeroWasSingle) signRowUnderColumn(zeroRow, column);
    countMerges(column, merges);
  }

  void mergeIntoZero(int32_t column, int32_t id, int32_t row) {
    intoZeroClass(column, [&](int32_t zeroRow) {
      meetUnderSingleSides(column, zeroRow, row);
      takeClass(column, id, row, [&](int32_t member, bool shared) {
        tableau_.at(member, column) = 0;
        zeroRows_.add(member, column);
        sharedRows_.add(member, column);
        ++zeroRowCounts_[column];
        resignRow(member, column, id, shared);
        if (++zeroCounts_[member] == tableau_.attributeCount) finished_ = true;
      });
      return 1;
    });
  }

  void mergeInto(int32_t column, int32_t smallId, int32_t smallRow, int32_t largeId,
                 int32_t largeRow) {
    bool largeWasSingle = !isShared(largeRow, column);
    if (largeWasSingle) {
      classes_.create(largeId, largeRow);
      sharedRows_.add(largeRow, column);
    }
    auto relabel = [&](int32_t member, bool shared) {
      tableau_.at(member, column) = largeId;
      sharedRows_.add(member, column);
      resignRow(member, column, smallId, shared);
    };
    if (isShared(smallRow, column)) {
      classes_.moveInto(smallId, largeId, [&](int32_t member) { relabel(member, true); });
    } else {
      classes_.addRow(largeId, smallId, smallRow);
      relabel(smallRow, false);
    }
    if (largeWasSingle) signRowUnderColumn(largeRow, column);
    meetUnderSingleSides(column, largeRow, smallRow);
    countMerge(column);
  }

  Tableau& tableau_;
  LeftSides sides_;
  std::vector<RepeatedSymbol> repeats_;  // until the classes they form are entered
  std::vector<int32_t> zeroCounts_;      // per row
  std::vector<int32_t> zeroRow_;         // per column: a row holding 0 there, or -1
  std::vector<int32_t> zeroRowCounts_;   // per column
  std::vector<bool> zeroQueued_;         // per cell: a merge with the distinguished class is queued
  ColumnBits zeroRows_;                  // the cells holding 0
  ColumnBits sharedRows_;                // the cells whose class has two rows or more
  std::vector<int32_t> classCounts_;     // per column
  SideWatch watch_;
  LongSideRows longRows_;
  std::vector<int32_t> distinguishedRow_;  // per side: the row entered with 0 throughout, or -1
  std::vector<uint64_t> candidates_, distinguished_;  // of the side waking
  std::vector<int32_t> rights_;                       // of the side merging whole columns
  SymbolClasses classes_;
  SignatureIndex index_;
  std::deque<uint32_t> zeroMerges_;  // cells whose class joins the distinguished one
  std::deque<Meeting> pending_;      // meetings with other merges to make
  bool finished_ = false;
};

}  // namespace

void runCongruenceChase(Tableau& tableau, const DependencyList& dependencies,
                        int longSideSumBits) {
  CongruenceChase chase(tableau, dependencies, longSideSumBits);
  chase.run();
  chase.writeSmallestSymbols();
}

bool chaseToVerdict(Tableau& tableau, const DependencyList& dependencies) {
  CongruenceChase chase(tableau, dependencies);
  return chase.run();
}

bool chaseToVerdict(Tableau& tableau, const DependencyList& dependencies, ZeroCells zeros) {
  CongruenceChase chase(tableau, dependencies, std::move(zeros));
  return chase.run();
}

}  // namespace lossless

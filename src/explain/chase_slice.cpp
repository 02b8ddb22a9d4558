/*
 * Records which chase applications each cell depends on, so that the applications behind one row
 * can be found afterwards. add is called once per application, in chase order: it notes the cell
 * versions each merge rested on, as they stood before the step, then writes the merged cells into
 * a sparse map over the unchanged initial tableau. stepsBehind walks back from a row's current
 * cell versions through earlier versions and premise sets.
 */
#include "explain/chase_slice.h"

#include <algorithm>
#include <utility>

namespace lossless {

ChaseSlice::ChaseSlice(const Tableau& initial) : initial_(initial) {}

int32_t ChaseSlice::symbolAt(int64_t row, int32_t column) const {
  auto found = changed_.find(cellIndex(row, column));
  // A cell absent from the map still holds its initial symbol.
  return found != changed_.end() ? found->second.symbol : initial_.at(row, column);
}

int64_t ChaseSlice::versionAt(int64_t row, int32_t column) const {
  auto found = changed_.find(cellIndex(row, column));
  return found != changed_.end() ? found->second.change : -1;
}

// The cells a group rests on: its left sides say that its rows agreed, its right-side cells
// which symbols met.
void ChaseSlice::notePremises(const std::vector<int64_t>& group, std::span<const int32_t> left,
                              int32_t right, std::vector<int64_t>& premises) const {
  auto note = [&](int64_t row, int32_t column) {
    int64_t change = versionAt(row, column);
    if (change >= 0) premises.push_back(change);
  };
  for (int64_t row : group) {
    for (int32_t column : left) note(row, column);
    note(row, right);
  }
}

// Every symbol of a merge is held before the step by a row of some group that the merge
// joined, so those groups' cells are all the merge rests on. A group lies within one merge,
// so its first row's symbol tells which.
void ChaseSlice::add(const FunctionalStep& step, std::span<const int32_t> left, int32_t right) {
  // Each symbol taking part in a merge, including the one merged into, is paired with that merge's
  // index; once sorted, a group's symbol can be found by binary search.
  std::vector<std::pair<int32_t, size_t>> mergeOf;  // symbol, merge
  for (size_t m = 0; m < step.merges.size(); ++m) {
    mergeOf.emplace_back(step.merges[m].into, m);
    for (int32_t symbol : step.merges[m].symbols) mergeOf.emplace_back(symbol, m);
  }
  std::sort(mergeOf.begin(), mergeOf.end());
  size_t firstSet = premiseSets_.size();
  premiseSets_.resize(firstSet + step.merges.size());
  for (const std::vector<int64_t>& group : step.agreeingRows) {
    int32_t symbol = symbolAt(group.front(), right);
    // Searching for {symbol, 0} lands on that symbol's first pair; a group whose symbol is in no
    // merge is skipped.
    auto found = std::lower_bound(mergeOf.begin(), mergeOf.end(), std::pair{symbol, size_t{0}});
    if (found == mergeOf.end() || found->first != symbol) continue;
    // Premises are noted before any cell of this step is rewritten, so they name the versions the
    // step read, not the ones it writes.
    notePremises(group, left, right, premiseSets_[firstSet + found->second]);
  }
  for (size_t m = 0; m < step.merges.size(); ++m) {
    std::vector<int64_t>& premises = premiseSets_[firstSet + m];
    std::sort(premises.begin(), premises.end());
    // Sorted and without repeats, so each premise is visited once in the walk; shrink_to_fit keeps
    // the memory to the premises themselves.
    premises.erase(std::unique(premises.begin(), premises.end()), premises.end());
    premises.shrink_to_fit();
    const SymbolMerge& merge = step.merges[m];
    for (int64_t row : merge.rows) {
      // try_emplace gives a cell set for the first time change -1, so its Change links back to the
      // initial layout; the new Change's index is changes_.size() - 1.
      ChangedCell& cell = changed_.try_emplace(cellIndex(row, right)).first->second;
      changes_.push_back({stepCount_, cell.change, firstSet + m});
      cell = {merge.into, static_cast<int64_t>(changes_.size()) - 1};
    }
  }
  ++stepCount_;
}

std::vector<size_t> ChaseSlice::stepsBehind(int64_t row) const {
  // The seen flags make each change and each premise set enter the walk at most once, keeping it
  // linear in what add recorded.
  std::vector<bool> seenChange(changes_.size(), false);
  std::vector<bool> seenSet(premiseSets_.size(), false);
  std::vector<bool> inSlice(stepCount_, false);
  std::vector<int64_t> pending;
  auto visit = [&](int64_t change) {
    if (change >= 0 && !seenChange[change]) {
      seenChange[change] = true;
      pending.push_back(change);
    }
  };
  for (int32_t column = 0; column < initial_.attributeCount; ++column) {
    visit(versionAt(row, column));
  }
  while (!pending.empty()) {
    const Change& change = changes_[pending.back()];
    pending.pop_back();
    inSlice[change.step] = true;
    visit(change.previous);
    // Changes of one merge share a premise set, so a set already walked is not walked again.
    if (seenSet[change.premises]) continue;
    seenSet[change.premises] = true;
    for (int64_t premise : premiseSets_[change.premises]) visit(premise);
  }
  std::vector<size_t> steps;
  // Gathered by step number, so the steps come out in ascending order, whatever order the walk
  // reached them in.
  for (size_t step = 0; step < stepCount_; ++step) {
    if (inSlice[step]) steps.push_back(step);
  }
  return steps;
}

}  // namespace lossless

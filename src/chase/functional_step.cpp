/*
 * Applies one functional dependency to a whole tableau in three stages. Rows agreeing on the left
 * columns are grouped by sorting row numbers. The right-column symbols of each group are joined in
 * a SymbolUnion whose classes are known by their smallest symbol. Every cell of the column is then
 * rewritten to its class's smallest symbol and recorded, grouped by that target. The union is made
 * fresh for each application.
 */
#include "chase/functional_step.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <unordered_map>


namespace lossless {
namespace {

// Symbols of one column linked by the equations of one application; a class is known by its
// smallest symbol, the one every member becomes.
class SymbolUnion {
 public:
  // Walks parent links until a symbol with none; a symbol never merged has no entry and is its own
  // root. Each visited link is pointed at its grandparent, shortening later walks.
  int32_t root(int32_t symbol) {
    for (auto up = parent_.find(symbol); up != parent_.end(); up = parent_.find(symbol)) {
      auto grand = parent_.find(up->second);
      if (grand != parent_.end()) up->second = grand->second;  // halves the path
      symbol = up->second;
    }
    return symbol;
  }
  void merge(int32_t a, int32_t b) {
    a = root(a);
    b = root(b);
    // Linking the larger root under the smaller keeps every root the smallest symbol of its class,
    // so 0 is the root of any class that holds it.
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::unordered_map<int32_t, int32_t> parent_;
};

// The groups of two or more rows with the same symbols in `left`, by first row. Sorting row
// numbers keeps rows as they are: no key is copied.
std::vector<std::vector<int64_t>> agreeingGroups(const Tableau& tableau,
                                                 std::span<const int32_t> left) {
  auto sameKey = [&](int64_t a, int64_t b) {
    return std::all_of(left.begin(), left.end(), [&](int32_t column) {
      return tableau.at(a, column) == tableau.at(b, column);
    });
  };
  std::vector<int64_t> order(static_cast<size_t>(tableau.rowCount));
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int64_t a, int64_t b) {
    for (int32_t column : left) {
      if (tableau.at(a, column) != tableau.at(b, column)) {
        return tableau.at(a, column) < tableau.at(b, column);
      }
    }
    // Ties broken by row number leave each group ascending, so its front is its first row, and
    // sorting the groups afterwards orders them by that first row.
    return a < b;
  });
  std::vector<std::vector<int64_t>> groups;
  for (size_t begin = 0, end = 0; begin < order.size(); begin = end) {
    for (end = begin + 1; end < order.size() && sameKey(order[begin], order[end]);) ++end;
    if (end - begin > 1) groups.emplace_back(order.begin() + begin, order.begin() + end);
  }
  std::sort(groups.begin(), groups.end());
  return groups;
}

std::vector<SymbolMerge> rewriteColumn(Tableau& tableau, int32_t column, SymbolUnion& classes) {
  std::map<int32_t, SymbolMerge> mergeByTarget;
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    int32_t& cell = tableau.at(row, column);
    int32_t into = classes.root(cell);
    // Example: rows 0 and 1 agree on the left holding 5 and 3 here, and row 2 also holds 5; 5 now
    // roots at 3, so rows 0 and 2 become 3, giving into 3, symbols {5}, rows {0,2}, from {5,5}.
    if (into == cell) continue;
    SymbolMerge& merge = mergeByTarget[into];
    merge.into = into;
    merge.symbols.push_back(cell);
    merge.rows.push_back(row);
    merge.from.push_back(cell);
    cell = into;
  }
  std::vector<SymbolMerge> merges;
  for (auto& [into, merge] : mergeByTarget) {
    std::sort(merge.symbols.begin(), merge.symbols.end());
    merge.symbols.erase(std::unique(merge.symbols.begin(), merge.symbols.end()),
                        merge.symbols.end());
    merges.push_back(std::move(merge));
  }
  return merges;
}

}  // namespace

FunctionalStep applyFunctionalStep(Tableau& tableau, std::span<const int32_t> left,
                                   int32_t column) {
  FunctionalStep step;
  step.agreeingRows = agreeingGroups(tableau, left);
  SymbolUnion classes;
  // Joining each row's symbol with the front's makes one class per group; groups sharing a symbol
  // end in one class, and rows outside every group that hold a merged symbol are rewritten too.
  for (const std::vector<int64_t>& group : step.agreeingRows) {
    for (int64_t row : group)
      classes.merge(tableau.at(group.front(), column), tableau.at(row, column));
  }
  step.merges = rewriteColumn(tableau, column, classes);
  return step;
}

}  // namespace lossless

#include "chase/pass_chase.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <unordered_map>

namespace lossless {
namespace {

// Applies dependencies with rows grouped by sorting on their left-side symbols, and links
// symbols through a union-find over rows, so one application costs O(rows log rows).
class PassChase {
 public:
  explicit PassChase(Tableau& tableau) : tableau_(tableau) {}

  bool apply(std::span<const int32_t> left, int32_t right) {
    sortRowsBy(left);
    if (!linkRowsAgreeingOn(left)) return false;
    linkRowsSharingSymbol(right);
    return rewriteColumn(right);
  }

  // Counts each row's distinguished cells, so a finished row is noticed without a scan.
  void countZeros() {
    zeroCounts_.assign(static_cast<size_t>(tableau_.rowCount), 0);
    for (int64_t row = 0; row < tableau_.rowCount; ++row) {
      for (int32_t column = 0; column < tableau_.attributeCount; ++column) {
        if (tableau_.at(row, column) == 0) ++zeroCounts_[row];
      }
    }
  }
  bool foundDistinguishedRow() const { return distinguishedFound_; }

 private:
  void sortRowsBy(std::span<const int32_t> left) {
    order_.resize(static_cast<size_t>(tableau_.rowCount));
    std::iota(order_.begin(), order_.end(), 0);
    std::sort(order_.begin(), order_.end(), [&](int64_t a, int64_t b) {
      for (int32_t column : left) {
        int32_t x = tableau_.at(a, column), y = tableau_.at(b, column);
        if (x != y) return x < y;
      }
      return a < b;
    });
  }

  bool agree(int64_t a, int64_t b, std::span<const int32_t> left) const {
    return std::all_of(left.begin(), left.end(), [&](int32_t column) {
      return tableau_.at(a, column) == tableau_.at(b, column);
    });
  }

  bool linkRowsAgreeingOn(std::span<const int32_t> left) {
    parent_.resize(order_.size());
    std::iota(parent_.begin(), parent_.end(), 0);
    bool linked = false;
    for (size_t i = 1; i < order_.size(); ++i) {
      if (agree(order_[i - 1], order_[i], left)) {
        unite(order_[i - 1], order_[i]);
        linked = true;
      }
    }
    return linked;
  }

  // Equating a symbol in one group equates it in every row that holds it.
  void linkRowsSharingSymbol(int32_t right) {
    rowOfSymbol_.clear();
    for (int64_t row = 0; row < tableau_.rowCount; ++row) {
      auto [found, inserted] = rowOfSymbol_.try_emplace(tableau_.at(row, right), row);
      if (!inserted) unite(found->second, row);
    }
  }

  bool rewriteColumn(int32_t right) {
    smallest_.assign(order_.size(), INT32_MAX);
    for (int64_t row = 0; row < tableau_.rowCount; ++row) {
      int32_t& least = smallest_[find(row)];
      least = std::min(least, tableau_.at(row, right));
    }
    bool changed = false;
    for (int64_t row = 0; row < tableau_.rowCount; ++row) {
      int32_t symbol = smallest_[find(row)];
      int32_t& cell = tableau_.at(row, right);
      if (cell == symbol) continue;
      cell = symbol;
      changed = true;
      if (symbol == 0 && ++zeroCounts_[row] == tableau_.attributeCount) distinguishedFound_ = true;
    }
    return changed;
  }

  int64_t find(int64_t row) {
    while (parent_[row] != row) row = parent_[row] = parent_[parent_[row]];
    return row;
  }
  void unite(int64_t a, int64_t b) {
    a = find(a);
    b = find(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

  Tableau& tableau_;
  std::vector<int64_t> order_;
  std::vector<int64_t> parent_;
  std::vector<int32_t> smallest_;
  std::vector<int32_t> zeroCounts_;
  std::unordered_map<int32_t, int64_t> rowOfSymbol_;
  bool distinguishedFound_ = false;
};

}  // namespace

bool applyDependency(Tableau& tableau, const DependencyList& dependencies,
                     const Dependency& dependency) {
  PassChase chase(tableau);
  chase.countZeros();
  return chase.apply(dependencies.leftSide(dependency), dependency.rightColumn);
}

void runPassChase(Tableau& tableau, const DependencyList& dependencies) {
  if (hasDistinguishedRow(tableau)) return;
  PassChase chase(tableau);
  chase.countZeros();
  for (bool changed = true; changed;) {
    changed = false;
    for (const Dependency& dependency : dependencies.dependencies) {
      changed |= chase.apply(dependencies.leftSide(dependency), dependency.rightColumn);
      if (chase.foundDistinguishedRow()) return;
    }
  }
}

bool testLosslessByPasses(const Model& model) {
  Tableau tableau = layOutTableau(model.components, model.attributeCount());
  numberSymbols(tableau);
  runPassChase(tableau, model.dependencies);
  return hasDistinguishedRow(tableau);
}

}  // namespace lossless

#include "chase/zero_bound.h"

#include <algorithm>
#include <span>
#include <vector>

namespace lossless {
namespace {

class ZeroBound {
 public:
  ZeroBound(const DependencyList& list, int64_t rowCount, const ColumnBits& zeros,
            const ColumnBits* shared)
      : list_(list),
        rowCount_(rowCount),
        zeros_(zeros),
        shared_(shared),
        bound_(zeros),
        sidesInto_(static_cast<size_t>(zeros.columnCount()), 0),
        counts_(static_cast<size_t>(zeros.columnCount()), 0),
        sharedCounts_(shared != nullptr ? static_cast<size_t>(zeros.columnCount()) : 0, 0),
        full_(static_cast<size_t>(zeros.columnCount()), 0),
        rows_(zeros.wordsPerColumn()) {
    for (const Dependency& dependency : list.dependencies) ++sidesInto_[dependency.rightColumn];
    for (int32_t column = 0; column < zeros.columnCount(); ++column) {
      counts_[column] = zeros.count(column);
      full_[column] = counts_[column] == rowCount;
      if (shared != nullptr) sharedCounts_[column] = shared->count(column);
    }
  }

  // A pass can hand a column's bound rows that let a side seen earlier in it carry more, so
  // passes go on while the bound of a column that several sides reach grows short of every row.
  // They go down the list and back up in turn, so that a path of rows listed either way is
  // followed in one.
  bool close() {
    for (int pass = 0; pass < kMaxPasses; ++pass) {
      const auto& dependencies = list_.dependencies;
      bool grew = pass % 2 == 0 ? passOverDependencies(dependencies.begin(), dependencies.end())
                                : passOverDependencies(dependencies.rbegin(), dependencies.rend());
      if (!grew) return true;
    }
    return false;
  }

  // With `unchangingOnly`, the columns on no right side alone: their bounds are their 0s from
  // the start, so this holds before the bound has closed.
  bool holdsSomeRowThroughout(bool unchangingOnly) {
    setEveryRow(rows_);
    for (int32_t column = 0; column < zeros_.columnCount(); ++column) {
      if (full_[column] || (unchangingOnly && sidesInto_[column] > 0)) continue;
      auto words = bound_.column(column);
      uint64_t any = 0;
      for (size_t i = 0; i < rows_.size(); ++i) any |= rows_[i] &= words[i];
      if (any == 0) return false;
    }
    return !rows_.empty();
  }

  // Every row's bit in the columns the bound fills, past the last row none.
  ColumnBits filledBound() && {
    std::vector<uint64_t> all(zeros_.wordsPerColumn());
    setEveryRow(all);
    for (int32_t column = 0; column < zeros_.columnCount(); ++column) {
      if (full_[column]) bound_.addRows(column, all);
    }
    return std::move(bound_);
  }

 private:
  void setEveryRow(std::vector<uint64_t>& rows) const {
    std::fill(rows.begin(), rows.end(), ~uint64_t{0});
    clearPastLastRow(rows, rowCount_);
  }

  // True when some bound grew without filling. The dependencies of a line share its stored
  // left side, so the rows agreeing there are found once for them all.
  template <class Iterator>
  bool passOverDependencies(Iterator begin, Iterator end) {
    bool grew = false;
    for (Iterator at = begin; at != end; ++at) {
      const Dependency& dependency = *at;
      int32_t right = dependency.rightColumn;
      if (full_[right] || counts_[right] == 0) continue;
      if (dependency.leftBegin != leftBegin_ || dependency.leftEnd != leftEnd_) {
        leftBegin_ = dependency.leftBegin;
        leftEnd_ = dependency.leftEnd;
        someRowsAgree_ = agreeingRows(list_.leftSide(dependency));
      }
      if (someRowsAgree_) grew |= carryZero(right);
    }
    return grew;
  }

  // The rows that may agree throughout the left side, into rows_, or every row when none of
  // its columns bounds them; false when fewer than two rows can, who would carry nothing.
  bool agreeingRows(std::span<const int32_t> left) {
    everyRowAgrees_ = true;
    for (int32_t column : left) {
      if (shared_ == nullptr ? sidesInto_[column] > 0 : sharedCounts_[column] == rowCount_) {
        continue;
      }
      if ((shared_ == nullptr ? counts_[column] : sharedCounts_[column]) < 2) return false;
      auto words = shared_ != nullptr ? shared_->column(column) : zeros_.column(column);
      if (everyRowAgrees_) {
        std::copy(words.begin(), words.end(), rows_.begin());
      } else {
        for (size_t i = 0; i < rows_.size(); ++i) rows_[i] &= words[i];
      }
      everyRowAgrees_ = false;
    }
    return true;
  }

  // True when the column's bound grew without filling.
  bool carryZero(int32_t right) {
    if (everyRowAgrees_) {
      full_[right] = true;
      return false;
    }
    if (!bound_.meets(right, rows_)) return false;
    int64_t added = bound_.addRows(right, rows_);
    counts_[right] += added;
    full_[right] = counts_[right] == rowCount_;
    return added > 0 && !full_[right] && sidesInto_[right] > 1;
  }
  static constexpr int kMaxPasses = 4;

  const DependencyList& list_;
  int64_t rowCount_;
  const ColumnBits& zeros_;
  const ColumnBits* shared_;           // when given, bounds the rows that agree in changing columns
  ColumnBits bound_;                   // a full column's bits are not kept up
  std::vector<int32_t> sidesInto_;     // per column: the dependencies with it on the right
  std::vector<int64_t> counts_;        // per column: the rows in its bound
  std::vector<int64_t> sharedCounts_;  // per column, with shared_: the rows in its set
  std::vector<uint8_t> full_;          // per column: whether the bound holds every row
  std::vector<uint64_t> rows_;
  uint32_t leftBegin_ = 1;  // the left side last looked at, none at first
  uint32_t leftEnd_ = 0;
  bool someRowsAgree_ = false;
  bool everyRowAgrees_ = false;
};

}  // namespace

std::optional<ColumnBits> zeroBound(const DependencyList& dependencies, int64_t rowCount,
                                    const ColumnBits& zeros, const ColumnBits* shared) {
  ZeroBound bound(dependencies, rowCount, zeros, shared);
  if (!bound.close()) return std::nullopt;
  return std::move(bound).filledBound();
}

bool someRowMayTurnDistinguished(const DependencyList& dependencies, int64_t rowCount,
                                 const ColumnBits& zeros, const ColumnBits* shared) {
  ZeroBound bound(dependencies, rowCount, zeros, shared);
  if (!bound.holdsSomeRowThroughout(true)) return false;
  return !bound.close() || bound.holdsSomeRowThroughout(false);
}

}  // namespace lossless

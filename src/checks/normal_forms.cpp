#include "checks/normal_forms.h"

#include <bit>
#include <optional>
#include <span>

namespace lossless {
namespace {

// Subsets of a component as bits of its sorted columns.
using Subset = uint32_t;

// Smaller sets first, then by their sorted columns: of two sets of one size, the first holds
// the lowest column where they differ.
bool comesBefore(Subset a, Subset b) {
  if (std::popcount(a) != std::popcount(b)) return std::popcount(a) < std::popcount(b);
  Subset difference = a ^ b;
  return (a & difference & (~difference + 1)) != 0;
}

class NormalForms {
 public:
  NormalForms(AttributeClosure& closure, int64_t budget)
      : closure_(closure), budgetEnd_(closure.steps() + budget) {}

  ComponentNormalForm formOf(std::span<const int32_t> columns) {
    ComponentNormalForm form;
    const auto width = static_cast<int32_t>(columns.size());
    if (width > kMaxNormalFormWidth || spent()) return form;
    if (!closeSubsets(columns)) return form;
    const Subset all = static_cast<Subset>((uint64_t{1} << width) - 1);
    std::optional<Subset> bcnf;
    std::optional<Subset> third;
    for (Subset x = 0; x <= all; ++x) {
      const Subset closed = closed_[x];
      if (closed == all) continue;  // a superkey
      if (closed != x && (!bcnf || comesBefore(x, *bcnf))) bcnf = x;
      if ((closed & ~x & ~prime_) != 0 && (!third || comesBefore(x, *third))) third = x;
    }
    form.form = third ? NormalForm::kNeither : bcnf ? NormalForm::kThird : NormalForm::kBcnf;
    if (bcnf) form.bcnfViolation = violation(columns, *bcnf, closed_[*bcnf] & ~*bcnf);
    if (third)
      form.thirdViolation = violation(columns, *third, closed_[*third] & ~*third & ~prime_);
    return form;
  }

 private:
  bool spent() const { return closure_.steps() + work_ > budgetEnd_; }

  // Fills closed_[x] with closure(x) ∩ Ri for every subset x, and prime_ with the columns of the
  // keys of Ri; false when the budget ran out first.
  bool closeSubsets(std::span<const int32_t> columns) {
    const auto width = static_cast<int32_t>(columns.size());
    const Subset all = static_cast<Subset>((uint64_t{1} << width) - 1);
    closed_.assign(static_cast<size_t>(all) + 1, 0);
    prime_ = 0;
    std::vector<int32_t> members;
    for (Subset x = 0;; ++x) {
      if ((x & 0xfff) == 0 && spent()) return false;
      // closure(x) = closure(x - b) when b is in it; a superset of a superkey is one too. Either
      // way x is no key.
      bool derived = false;
      for (Subset rest = x; rest != 0 && !derived; rest &= rest - 1) {
        const Subset bit = rest & (~rest + 1);
        const Subset smaller = closed_[x ^ bit];
        if (smaller == all || (smaller & bit) != 0) {
          closed_[x] = smaller;
          derived = true;
        }
      }
      work_ += std::popcount(x) + 1;
      if (!derived) {
        members.clear();
        for (Subset rest = x; rest != 0; rest &= rest - 1) {
          members.push_back(columns[static_cast<size_t>(std::countr_zero(rest))]);
        }
        const AttributeSet& closure = closure_.of(members);
        Subset closed = 0;
        for (int32_t i = 0; i < width; ++i) {
          if (closure.has(columns[static_cast<size_t>(i)])) closed |= Subset{1} << i;
        }
        closed_[x] = closed;
        if (closed == all) prime_ |= x;
      }
      if (x == all) return !spent();
    }
  }

  static FunctionalDependency violation(std::span<const int32_t> columns, Subset left,
                                        Subset rights) {
    FunctionalDependency dependency;
    for (Subset rest = left; rest != 0; rest &= rest - 1) {
      dependency.left.push_back(columns[static_cast<size_t>(std::countr_zero(rest))]);
    }
    dependency.right = columns[static_cast<size_t>(std::countr_zero(rights))];
    return dependency;
  }

  AttributeClosure& closure_;
  const int64_t budgetEnd_;
  int64_t work_ = 0;
  std::vector<Subset> closed_;
  Subset prime_ = 0;
};

}  // namespace

std::vector<ComponentNormalForm> findNormalForms(const ComponentIndex& components,
                                                 AttributeClosure& closure, int64_t budget) {
  NormalForms forms(closure, budget);
  std::vector<ComponentNormalForm> result;
  result.reserve(static_cast<size_t>(components.componentCount()));
  for (int64_t i = 0; i < components.componentCount(); ++i) {
    result.push_back(forms.formOf(components.columns(i)));
  }
  return result;
}

}  // namespace lossless

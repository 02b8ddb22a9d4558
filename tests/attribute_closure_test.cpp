/*
 * Tests attribute closure against hand-worked cases and against a bit-set textbook loop over every
 * start set of small random models. Each closure is checked both computed at once and grown one
 * column at a time.
 */
#include "checks/attribute_closure.h"

#include <gtest/gtest.h>

#include "checks/decomposition_checks.h"
#include "checks_oracle.h"
#include "model_builder.h"

namespace lossless {
namespace {

std::vector<int32_t> columnsNamed(const Model& model,
                                  std::initializer_list<std::string_view> names) {
  std::vector<int32_t> columns;
  for (std::string_view name : names) columns.push_back(model.registry.attributeIndex(name));
  // Sorted, so the expected list matches only a closure given in ascending column order, whatever
  // order the names were written in.
  std::sort(columns.begin(), columns.end());
  return columns;
}

TEST(AttributeClosure, TextbookCases) {
  static const struct {
    const char* name;
    std::initializer_list<std::string_view> dependencies;
    std::initializer_list<std::string_view> start;
    std::initializer_list<std::string_view> closure;
  } kCases[] = {
      {"a chain", {"A->B", "B->C", "C->D"}, {"A"}, {"A", "B", "C", "D"}},
      {"a chain from its middle", {"A->B", "B->C", "C->D"}, {"B"}, {"B", "C", "D"}},
      {"a side needs both columns", {"A,B->C", "C->D"}, {"A"}, {"A"}},
      {"both columns of a side", {"A,B->C", "C->D"}, {"A", "B"}, {"A", "B", "C", "D"}},
      {"a line of several right sides", {"A->B,C,D"}, {"A"}, {"A", "B", "C", "D"}},
      {"an empty left side", {",->B", "B,C->D"}, {"C"}, {"B", "C", "D"}},
      {"an empty start", {",->B", "B->C"}, {}, {"B", "C"}},
      {"a cycle", {"A->B", "B->C", "C->A"}, {"C"}, {"A", "B", "C"}},
  };
  for (const auto& c : kCases) {
    // All four names are registered first from one component line, so dependency lines add no
    // columns, and columns never reached stay out of the closure, such as D in the third case.
    Model model = buildModel({"A,B,C,D"}, c.dependencies);
    EXPECT_EQ(attributeClosure(model, columnsNamed(model, c.start)), columnsNamed(model, c.closure))
        << c.name;
  }
}

// Every subset of every small random model, afresh and grown a column at a time, against the
// textbook loop; one closure object serves them all, as the checks use it.
TEST(AttributeClosure, MatchesTheTextbookLoop) {
  forSmallModels(11, 300, [](const Model& model) {
    std::vector<BitDependency> dependencies = bitDependencies(model.dependencies);
    AttributeClosure closure(model.dependencies, model.attributeCount());
    // Every subset as bits: with 3 attributes all is 0b111, and start runs from 0, the empty set,
    // to 7.
    const Bits all = (Bits{1} << model.attributeCount()) - 1;
    for (Bits start = 0; start <= all; ++start) {
      const Bits expected = textbookClosure(start, dependencies);
      ASSERT_EQ(bitsOf(closure.of(columnsOf(start)).columns()), expected) << start;
      // Cleared before the grow-by-one run so nothing from the previous start carries over; after
      // each added column the set must already be closed, equal to its own textbook closure.
      closure.clear();
      for (int32_t column : columnsOf(start)) {
        closure.add(column);
        ASSERT_EQ(bitsOf(closure.set().columns()),
                  textbookClosure(bitsOf(closure.set().columns()), dependencies));
      }
      ASSERT_EQ(bitsOf(closure.set().columns()), expected) << start;
      ASSERT_EQ(static_cast<size_t>(std::popcount(expected)), closure.members().size());
    }
  });
}

}  // namespace
}  // namespace lossless

/*
 * Tests `addComponentLine`, which reads one comma-separated line of attribute names into the
 * shared registry and appends one row of column indices to the component list. The cases show
 * several rules. Names are numbered in order of first appearance across all lines. Spaces stay
 * part of a name. Empty names are skipped but still leave a row. A name repeated within a line
 * adds no extra column.
 */
#include "model/component_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace lossless {
namespace {

// Copies the row into a vector so EXPECT_EQ can compare and print it.
std::vector<int32_t> rowColumns(const ComponentList& components, int64_t row) {
  auto columns = components.row(row);
  return {columns.begin(), columns.end()};
}

TEST(ComponentLines, RegisterNamesInOrderOfFirstAppearance) {
  AttributeRegistry registry;
  ComponentList components;
  addComponentLine("C,A", registry, components);
  addComponentLine("A,B", registry, components);
  EXPECT_EQ(registry.name(0), "C");
  EXPECT_EQ(registry.name(1), "A");
  EXPECT_EQ(registry.name(2), "B");
  EXPECT_EQ(rowColumns(components, 0), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(rowColumns(components, 1), (std::vector<int32_t>{1, 2}));
}

TEST(ComponentLines, BlanksBelongToNames) {
  AttributeRegistry registry;
  ComponentList components;
  addComponentLine("A, B", registry, components);
  addComponentLine("B", registry, components);
  addComponentLine(" ", registry, components);
  // "A, B" yields "A" and " B", so "B" on the next line is a third name and " " alone is a fourth.
  EXPECT_EQ(registry.attributeCount(), 4);
  EXPECT_EQ(registry.attributeIndex(" B"), 1);
  EXPECT_EQ(registry.attributeIndex("B"), 2);
  EXPECT_EQ(registry.attributeIndex(" "), 3);
}

TEST(ComponentLines, LineWithoutNamesIsStillARow) {
  AttributeRegistry registry;
  ComponentList components;
  addComponentLine(",,", registry, components);
  addComponentLine("A,A", registry, components);
  EXPECT_EQ(components.rowCount(), 2);
  EXPECT_TRUE(components.row(0).empty());
  // ",," registers nothing yet still adds row 0, and "A,A" registers A once.
  EXPECT_EQ(registry.attributeCount(), 1);
}

TEST(ComponentLines, ANameWrittenAgainInALineAddsNoColumn) {
  AttributeRegistry registry;
  ComponentList components;
  addComponentLine("B,A,B,B,C,A", registry, components);
  addComponentLine("C,C", registry, components);
  addComponentLine("A,D,A", registry, components);
  // B, A and C are numbered 0, 1 and 2 on first sight. In the last line A reuses 1 and D becomes
  // 3.
  EXPECT_EQ(rowColumns(components, 0), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(rowColumns(components, 1), (std::vector<int32_t>{2}));
  EXPECT_EQ(rowColumns(components, 2), (std::vector<int32_t>{1, 3}));
}

}  // namespace
}  // namespace lossless

#include "text/section_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "chase/tableau.h"
#include "sample_inputs.h"

namespace lossless {
namespace {

// 2^14 x 2^14 is exactly the cell limit: it is accepted, and one row more is refused before
// any tableau is laid out. Symbols are numbered within the cells, so they stay below 2^31.
TEST(SectionReader, RefusesTheFirstRowBeyondTheCellLimit) {
  static_assert(kMaxTableauCells == int64_t{1} << 28 && kMaxTableauCells < INT32_MAX);
  constexpr int kSide = 1 << 14;
  Model model;
  SectionReader reader(model);
  EXPECT_EQ(reader.readLine(wideComponent(kSide)).status.toString(), "");
  for (int row = 1; row < kSide; ++row)
    ASSERT_EQ(reader.readLine("A0").status.toString(), "") << row;
  EXPECT_EQ(model.rowCount() * model.attributeCount(), kMaxTableauCells);

  LineOutcome refused = reader.readLine("A0");
  EXPECT_EQ(refused.status.reason(),
            "tableau of 16385 rows x 16384 attributes exceeds the limit of 268435456 cells");
  EXPECT_EQ(refused.status.lineNumber(), 0);
}

}  // namespace
}  // namespace lossless

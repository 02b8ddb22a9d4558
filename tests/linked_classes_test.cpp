#include "chase/linked_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "chase/column_bits.h"

namespace lossless {
namespace {

// A tableau of three columns whose middle one is linked at random, against a plain map from
// each row to its class: every cell reads its class's smallest symbol however deep the links,
// a join keeps the root of the class joined into and counts the rows of both, the columns
// beside it are never touched, and the column, once listed, holds that symbol in every cell and
// each class of two rows or more as a ring from its root, the rows holding 0 left out. Enough
// rows that paths grow long before halving shortens them, and the table of sizes grows.
TEST(LinkedClasses, ReadAndListAsAMapOfClassesWould) {
  std::mt19937 random(17);
  for (int round = 0; round < 40; ++round) {
    const int32_t rows = 1 + static_cast<int32_t>(random() % 300), column = 1;
    Tableau tableau{rows, 3, std::vector<int32_t>(static_cast<size_t>(rows) * 3)};
    ColumnBits shared(rows, 3);
    LinkedClasses classes(tableau);
    std::vector<int32_t> classOf(static_cast<size_t>(rows));
    for (int32_t row = 0; row < rows; ++row) {
      classOf[row] = row;
      tableau.at(row, 0) = tableau.at(row, 2) = -7;
      // Symbols out of row order, a few rows holding 0 that take no part in links.
      tableau.at(row, column) = random() % 10 == 0 ? 0 : 1 + (row * 37 + 11) % 1000;
      if (tableau.at(row, column) == 0) shared.add(row, column);
    }
    std::vector<int32_t> linkable;
    for (int32_t row = 0; row < rows; ++row) {
      if (tableau.at(row, column) != 0) linkable.push_back(row);
    }
    std::map<int32_t, int32_t> smallest;  // by class
    for (int32_t row : linkable) smallest[row] = tableau.at(row, column);
    for (int step = 0; linkable.size() > 1 && step < rows; ++step) {
      int32_t row = linkable[random() % linkable.size()];
      int32_t into = linkable[random() % linkable.size()];
      int32_t from = classOf[row], to = classOf[into];
      if (from == to) continue;
      int32_t rowSize = static_cast<int32_t>(std::count(classOf.begin(), classOf.end(), from));
      int32_t intoSize = static_cast<int32_t>(std::count(classOf.begin(), classOf.end(), to));
      int32_t rootBefore = classes.root(into, column);
      classes.link(column, row, rowSize, into, intoSize);
      ASSERT_EQ(classes.root(into, column), rootBefore) << "round " << round << " step " << step;
      ASSERT_EQ(classes.size(rootBefore, column), rowSize + intoSize)
          << "round " << round << " step " << step;
      for (int32_t& c : classOf) c = c == from ? to : c;
      smallest[to] = std::min(smallest[to], smallest[from]);
      shared.add(row, column);
      shared.add(into, column);
      for (int32_t check : linkable) {
        ASSERT_EQ(classes.symbol(check, column), smallest[classOf[check]])
            << "round " << round << " step " << step << " row " << check;
      }
    }
    std::map<int32_t, int32_t> root, size;  // by class
    for (int32_t row : linkable) {
      root[classOf[row]] = classes.root(row, column);
      ++size[classOf[row]];
    }
    SymbolClasses rings;
    classes.list(column, shared.column(column), rings);
    for (int32_t row = 0; row < rows; ++row) {
      ASSERT_EQ(tableau.at(row, 0), -7) << "round " << round;
      ASSERT_EQ(tableau.at(row, 2), -7) << "round " << round;
      int32_t symbol = tableau.at(row, column);
      if (symbol == 0) continue;
      int32_t c = classOf[row];
      ASSERT_EQ(symbol, smallest[c]) << "round " << round << " row " << row;
      if (size[c] < 2) continue;
      ASSERT_EQ(rings.size(symbol), size[c]) << "round " << round << " row " << row;
      ASSERT_EQ(rings.smallest(symbol), symbol) << "round " << round << " row " << row;
      ASSERT_EQ(rings.firstRow(symbol), root[c]) << "round " << round << " row " << row;
    }
    for (const auto& [c, count] : size) {
      if (count < 2) continue;
      std::vector<int32_t> listed, members;
      rings.take(smallest[c], [&](int32_t row) { listed.push_back(row); });
      for (int32_t row : linkable) {
        if (classOf[row] == c) members.push_back(row);
      }
      std::sort(listed.begin(), listed.end());
      ASSERT_EQ(listed, members) << "round " << round << " class of row " << c;
    }
  }
}

}  // namespace
}  // namespace lossless

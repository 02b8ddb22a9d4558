#include "chase/symbol_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace lossless {
namespace {

// Classes created, merged, grown by single rows and taken at random, against a plain map of
// the same classes: enough of them that the table grows and removals shift runs back, and
// taken classes hand their nodes to later ones. Rows come back in the order they joined, the
// class's first row first, as the chase's order of relabelling depends on it.
TEST(SymbolClasses, MergesAndTakesAsAMapOfListsWould) {
  std::mt19937 random(9);
  SymbolClasses classes;
  std::map<int32_t, std::vector<int32_t>> model;
  std::map<int32_t, int32_t> smallest;
  int32_t nextId = 1;
  auto anyId = [&] { return std::next(model.begin(), random() % model.size())->first; };
  for (int step = 0; step < 30000; ++step) {
    int choice = model.size() < 2 ? 0 : static_cast<int>(random() % 4);
    if (choice == 0) {
      int32_t id = nextId++, row = static_cast<int32_t>(random() % 1000);
      classes.create(id, row);
      model[id] = {row};
      smallest[id] = id;
    } else if (choice == 1) {
      int32_t into = anyId(), id = nextId++, row = static_cast<int32_t>(random() % 1000);
      classes.addRow(into, id, row);
      model[into].push_back(row);
      smallest[into] = std::min(smallest[into], id);
    } else if (choice == 2) {
      int32_t from = anyId(), into = anyId();
      if (from == into) continue;
      std::vector<int32_t> visited;
      classes.moveInto(from, into, [&](int32_t row) { visited.push_back(row); });
      ASSERT_EQ(visited, model[from]) << "step " << step;
      model[into].insert(model[into].end(), model[from].begin(), model[from].end());
      smallest[into] = std::min(smallest[into], smallest[from]);
      model.erase(from);
    } else {
      int32_t id = anyId();
      std::vector<int32_t> visited;
      classes.take(id, [&](int32_t row) { visited.push_back(row); });
      ASSERT_EQ(visited, model[id]) << "step " << step;
      model.erase(id);
    }
  }
  for (const auto& [id, rows] : model) {
    EXPECT_EQ(classes.size(id), static_cast<int32_t>(rows.size())) << id;
    EXPECT_EQ(classes.smallest(id), smallest[id]) << id;
    EXPECT_EQ(classes.firstRow(id), rows.front()) << id;
  }
}

}  // namespace
}  // namespace lossless

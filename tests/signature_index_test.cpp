#include "chase/signature_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace lossless {
namespace {

// Rows stand for their own signature, and hashes collide on purpose, so probing runs are long
// and removal has to shift entries back across them and across the table's end.
TEST(SignatureIndex, FindsWhatItHoldsAfterRemovals) {
  std::mt19937 random(3);
  SignatureIndex index;
  std::map<std::pair<uint32_t, int32_t>, bool> held;
  auto hashOf = [](int32_t row) { return static_cast<uint64_t>(row % 7); };
  for (int step = 0; step < 20000; ++step) {
    uint32_t side = random() % 3;
    int32_t row = static_cast<int32_t>(random() % 300);
    auto same = [&](int32_t stored) { return stored == row; };
    if (random() % 3 == 0) {
      index.remove(side, hashOf(row), row);
      held.erase({side, row});
      continue;
    }
    bool wasHeld = held.count({side, row}) > 0;
    int32_t found = index.findOrInsert(side, hashOf(row), row, same);
    ASSERT_EQ(found, wasHeld ? row : -1) << "step " << step;
    held[{side, row}] = true;
    ASSERT_EQ(index.size(), held.size()) << "step " << step;
  }
}

}  // namespace
}  // namespace lossless

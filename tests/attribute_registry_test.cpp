#include "model/attribute_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {
namespace {

TEST(AttributeRegistry, EmptyRegistryFindsNothing) {
  AttributeRegistry registry;
  EXPECT_EQ(registry.attributeIndex("A"), -1);
  EXPECT_EQ(registry.attributeIndex(""), -1);
}

TEST(AttributeRegistry, NamesAreComparedAsBytes) {
  AttributeRegistry registry;
  EXPECT_EQ(registry.addAttribute("A"), 0);
  EXPECT_EQ(registry.addAttribute("B"), 1);
  EXPECT_EQ(registry.addAttribute("A"), 0);
  EXPECT_EQ(registry.attributeCount(), 2);
  for (std::string_view other : {"b", " B", "B ", "AB", ""}) {
    EXPECT_EQ(registry.attributeIndex(other), -1) << "'" << other << "'";
  }
}

// Names are hashed and compared a word at a time: every byte of a name of every length counts.
TEST(AttributeRegistry, EveryByteOfANameCounts) {
  AttributeRegistry registry;
  std::vector<std::string> names;
  for (size_t length = 1; length <= 20; ++length) {
    std::string base(length, 'a');
    names.push_back(base);
    for (size_t at = 0; at < length; ++at) {
      for (char byte : {'b', '\0', '\xff'}) {
        names.push_back(base);
        names.back()[at] = byte;
      }
    }
  }
  for (const std::string& name : names) registry.addAttribute(name);
  ASSERT_EQ(registry.attributeCount(), static_cast<int32_t>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(registry.attributeIndex(names[i]), static_cast<int32_t>(i)) << i;
  }
}

// "x", "xx" and "xxx" are the same bytes but for their lengths. In a table of a few slots,
// for some bytes one of them lies in the way of another, where only the length tells them apart.
TEST(AttributeRegistry, ShortNamesOfOneByteDifferByLength) {
  for (int byte = 0; byte < 256; ++byte) {
    AttributeRegistry registry;
    std::vector<std::string> names;
    for (size_t length = 1; length <= 3; ++length) {
      names.emplace_back(length, static_cast<char>(byte));
      registry.addAttribute(names.back());
    }
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(registry.attributeIndex(names[i]), static_cast<int32_t>(i)) << byte << " " << i;
    }
  }
}

// Short and long names keep their columns as the table grows, through sizes whose slots give
// the column ever more bits and the tag ever fewer.
TEST(AttributeRegistry, ColumnsSurviveGrowth) {
  auto nameOf = [](int i) {
    return i % 2 == 0 ? std::to_string(i / 2) : "attribute" + std::to_string(i);
  };
  constexpr int kNames = 150000;
  AttributeRegistry registry;
  for (int i = 0; i < kNames; ++i) registry.addAttribute(nameOf(i));
  for (int i = 0; i < kNames; ++i) {
    if (i % 7 != 0 && std::popcount(static_cast<unsigned>(i + 1)) > 1 &&
        std::popcount(static_cast<unsigned>(i)) > 1) {
      continue;  // every seventh, and each column next to a power of two
    }
    ASSERT_EQ(registry.attributeIndex(nameOf(i)), i) << nameOf(i);
    ASSERT_EQ(registry.name(i), nameOf(i));
  }
  EXPECT_EQ(registry.attributeIndex(std::to_string(kNames)), -1);
}

// The hash is keyed per process; the columns, and all that is written from them, are the same
// under every key. The long names differ only in the top bit of a few of their bytes, which a
// multiplication carries into no lower bit.
TEST(AttributeRegistry, ColumnsDoNotDependOnTheHashKey) {
  std::vector<std::string> names;
  for (int pattern = 0; pattern < 4096; ++pattern) {
    std::string name(96, 'a');
    for (int bit = 0; bit < 12; ++bit) {
      if ((pattern >> bit & 1) != 0) name[8 * bit + 7] ^= '\x80';
    }
    names.push_back(name);
    names.push_back(std::to_string(pattern));
  }
  for (uint64_t key : {uint64_t{0}, uint64_t{1}, (uint64_t{1} << 61) - 2, ~uint64_t{0}}) {
    AttributeRegistry registry(key);
    for (const std::string& name : names) registry.addAttribute(name);
    ASSERT_EQ(registry.attributeCount(), static_cast<int32_t>(names.size())) << key;
    for (size_t i = 0; i < names.size(); ++i) {
      ASSERT_EQ(registry.attributeIndex(names[i]), static_cast<int32_t>(i)) << key << " " << i;
      ASSERT_EQ(registry.name(static_cast<int32_t>(i)), names[i]) << key << " " << i;
    }
    EXPECT_EQ(registry.attributeIndex(std::string(96, 'b')), -1) << key;
  }
}

// A batch answers as a lookup a name would, whatever the order of the names: in the order
// registered (the guess of the next column holds), reversed and shuffled (it fails), repeated
// within a batch, with unknown and empty names among them; and registering a list a batch at a
// time gives the columns that registering it a name at a time gives.
TEST(AttributeRegistry, BatchesAnswerAsOneLookupAName) {
  std::vector<std::string> known;
  for (int i = 0; i < 3000; ++i) known.push_back((i % 3 == 0 ? "n" : "attribute") + std::to_string(i));
  std::vector<std::string> shuffled = known;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  std::vector<std::string> repeated, mixed;
  for (int i = 0; i < 3000; ++i) repeated.push_back(known[i / 5 % 7 * 400 + i % 3]);
  for (int i = 0; i < 3000; ++i) {
    mixed.push_back(i % 4 == 0 ? "unknown" + std::to_string(i) : i % 11 == 0 ? "" : known[i]);
  }
  static const struct {
    const char* order;
    bool reversed;
  } kCases[] = {{"registered", false}, {"registered", true}, {"shuffled", false},
                {"repeated", false},   {"mixed", false},     {"mixed", true}};
  AttributeRegistry registry;
  for (const std::string& name : known) registry.addAttribute(name);
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.order) + (c.reversed ? " reversed" : ""));
    std::string_view order = c.order;
    std::vector<std::string> names = order == "registered" ? known
                                      : order == "shuffled" ? shuffled
                                      : order == "repeated" ? repeated
                                                            : mixed;
    if (c.reversed) std::reverse(names.begin(), names.end());
    std::vector<std::string_view> views(names.begin(), names.end());
    std::vector<int32_t> columns(views.size()), visited;
    registry.attributeIndices(views, columns);
    registry.lookUpEach([&](auto take) { for (std::string_view name : views) take(name); },
                        [&](std::string_view, int32_t column) { visited.push_back(column); });
    ASSERT_EQ(visited.size(), views.size());
    for (size_t i = 0; i < views.size(); ++i) {
      int32_t expected = registry.attributeIndex(views[i]);
      ASSERT_EQ(columns[i], expected) << i << " '" << views[i] << "'";
      ASSERT_EQ(visited[i], expected) << i << " '" << views[i] << "'";
    }
    AttributeRegistry byName, byBatch;
    std::vector<int32_t> added;
    byBatch.addEach([&](auto take) { for (std::string_view name : views) take(name); },
                    [&](std::string_view, int32_t column) { added.push_back(column); });
    for (size_t i = 0; i < views.size(); ++i) {
      ASSERT_EQ(added[i], byName.addAttribute(views[i])) << i << " '" << views[i] << "'";
    }
    ASSERT_EQ(byBatch.attributeCount(), byName.attributeCount());
  }
}

// Where a name ends is kept in 16 bits from the start of its group of names; a name that ends
// farther in, long itself or after a long one, is kept apart, and still read back and found.
TEST(AttributeRegistry, NamesFarIntoTheirGroupAreReadBack) {
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) {
    if (i % 45 == 3) {
      names.push_back(std::string(65534 + i % 3, static_cast<char>('a' + i % 26)));
    } else {
      names.push_back("short" + std::to_string(i));
    }
  }
  AttributeRegistry registry;
  for (const std::string& name : names) registry.addAttribute(name);
  for (size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(registry.name(static_cast<int32_t>(i)), names[i]) << i;
    ASSERT_EQ(registry.attributeIndex(names[i]), static_cast<int32_t>(i)) << i;
  }
}

}  // namespace
}  // namespace lossless

#include "model/attribute_registry.h"

#include <gtest/gtest.h>

#include <string>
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

TEST(AttributeRegistry, ColumnsSurviveGrowth) {
  AttributeRegistry registry;
  for (int i = 0; i < 5000; ++i) registry.addAttribute("attribute" + std::to_string(i));
  for (int i = 0; i < 5000; i += 97) {
    EXPECT_EQ(registry.attributeIndex("attribute" + std::to_string(i)), i);
    EXPECT_EQ(registry.name(i), "attribute" + std::to_string(i));
  }
}

}  // namespace
}  // namespace lossless

#include "model/attribute_registry.h"

#include <gtest/gtest.h>

#include <string>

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

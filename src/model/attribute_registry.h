// The run's attribute names in order of first appearance; a name's position is its
// tableau column. Names are compared as bytes, never trimmed or folded, and a column,
// once given, never changes.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lossless {

class AttributeRegistry {
 public:
  // The column of `name`, or -1 when no component holds it.
  int32_t attributeIndex(std::string_view name) const;
  // The column of `name`, registering it first when it is new.
  int32_t addAttribute(std::string_view name);

  int32_t attributeCount() const { return static_cast<int32_t>(names_.size()); }
  const std::string& name(int32_t column) const { return names_[column]; }

 private:
  // A deque never moves its elements, so the index may hold views of them.
  std::deque<std::string> names_;
  std::unordered_map<std::string_view, int32_t> index_;
};

}  // namespace lossless

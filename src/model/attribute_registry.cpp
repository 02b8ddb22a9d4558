#include "model/attribute_registry.h"

namespace lossless {

int32_t AttributeRegistry::attributeIndex(std::string_view name) const {
  auto found = index_.find(name);
  return found == index_.end() ? -1 : found->second;
}

int32_t AttributeRegistry::addAttribute(std::string_view name) {
  auto found = index_.find(name);
  if (found != index_.end()) return found->second;
  int32_t column = attributeCount();
  names_.emplace_back(name);
  index_.emplace(names_.back(), column);
  return column;
}

}  // namespace lossless

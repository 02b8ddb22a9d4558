#include "model/attribute_registry.h"

#include <functional>

namespace lossless {

std::string_view AttributeRegistry::name(int32_t column) const {
  size_t begin = column == 0 ? 0 : nameEnds_[column - 1];
  return std::string_view(names_).substr(begin, nameEnds_[column] - begin);
}

size_t AttributeRegistry::slotOf(std::string_view name, uint64_t hash) const {
  size_t mask = slots_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    int32_t column = slots_[slot];
    if (column < 0 || (hashes_[column] == hash && this->name(column) == name)) return slot;
  }
}

int32_t AttributeRegistry::attributeIndex(std::string_view name) const {
  return slots_[slotOf(name, std::hash<std::string_view>{}(name))];
}

int32_t AttributeRegistry::addAttribute(std::string_view name) {
  uint64_t hash = std::hash<std::string_view>{}(name);
  size_t slot = slotOf(name, hash);
  if (slots_[slot] >= 0) return slots_[slot];
  int32_t column = attributeCount();
  names_.append(name);
  nameEnds_.push_back(names_.size());
  hashes_.push_back(hash);
  slots_[slot] = column;
  if (2 * hashes_.size() > slots_.size()) grow();
  return column;
}

void AttributeRegistry::grow() {
  slots_.assign(slots_.size() * 2, -1);
  size_t mask = slots_.size() - 1;
  for (int32_t column = 0; column < attributeCount(); ++column) {
    size_t slot = hashes_[column] & mask;
    while (slots_[slot] >= 0) slot = (slot + 1) & mask;
    slots_[slot] = column;
  }
}

}  // namespace lossless

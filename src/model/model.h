// Everything the input says, owned by one run: the attribute registry, the components and
// the dependencies. The registry is complete when the component section ends, so every
// dependency is resolved against the final set of columns. The dependencies are functional
// only, as the tool reads them, or, read with multivalued and join dependencies, general.
#pragma once

#include <cstdint>

#include "model/attribute_registry.h"
#include "model/component_lines.h"
#include "model/dependency_lines.h"
#include "model/general_dependency_lines.h"

namespace lossless {

// The tableau has a row per component and a column per attribute, in 32-bit cells; past this
// many cells the input is refused before any tableau is allocated.
inline constexpr int64_t kMaxTableauCells = int64_t{1} << 28;

// True when a tableau of this size would pass kMaxTableauCells.
inline bool exceedsCellLimit(int64_t rowCount, int32_t attributeCount) {
  return attributeCount > 0 && rowCount > kMaxTableauCells / attributeCount;
}

struct Model {
  AttributeRegistry registry;
  ComponentList components;
  DependencyList dependencies;
  GeneralDependencyList generalDependencies;

  int64_t rowCount() const { return components.rowCount(); }
  int32_t attributeCount() const { return registry.attributeCount(); }
};

}  // namespace lossless

// Everything the input says, owned by one run: the attribute registry, the components and
// the dependencies. The registry is complete when the component section ends, so every
// dependency is resolved against the final set of columns. The dependencies are functional
// only, as the tool reads them, or, read with multivalued and join dependencies, general.
#pragma once

#include "model/attribute_registry.h"
#include "model/component_lines.h"
#include "model/dependency_lines.h"
#include "model/general_dependency_lines.h"

namespace lossless {

struct Model {
  AttributeRegistry registry;
  ComponentList components;
  DependencyList dependencies;
  GeneralDependencyList generalDependencies;

  int64_t rowCount() const { return components.rowCount(); }
  int32_t attributeCount() const { return registry.attributeCount(); }
};

}  // namespace lossless

// Components and dependency lines read with multivalued and join dependencies, the way the
// explainer reads them with the option on, for tests of the general chase.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "chase/tableau.h"
#include "model/attribute_registry.h"
#include "model/component_lines.h"
#include "model/general_dependency_lines.h"

namespace lossless {

struct GeneralModel {
  AttributeRegistry registry;
  ComponentList components;
  GeneralDependencyList dependencies;
  std::vector<std::string> warnings;

  int32_t attributeCount() const { return registry.attributeCount(); }
};

template <class Lines>
GeneralModel buildGeneralModel(const Lines& components, const Lines& dependencies) {
  GeneralModel model;
  for (std::string_view line : components) {
    addComponentLine(line, model.registry, model.components);
  }
  for (std::string_view line : dependencies) {
    for (std::string& warning :
         addGeneralDependencyLine(line, model.registry, model.dependencies)) {
      model.warnings.push_back(std::move(warning));
    }
  }
  return model;
}

inline GeneralModel buildGeneralModel(std::initializer_list<std::string_view> components,
                                      std::initializer_list<std::string_view> dependencies) {
  return buildGeneralModel<std::initializer_list<std::string_view>>(components, dependencies);
}

inline Tableau initialTableau(const GeneralModel& model) {
  return numberedTableau(model.components, model.attributeCount());
}

}  // namespace lossless

// Components and dependency lines read with multivalued and join dependencies, the way the
// explainer reads them with the option on, for tests of the general chase; and generated inputs
// of functional, multivalued and join dependencies over a handful of attributes.
#pragma once

#include <initializer_list>
#include <random>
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

// Components over A0..A<n-1> that name each of them, and functional, multivalued and join
// dependencies over them; now and then a dependency names an unknown attribute X, and a join
// dependency leaves an attribute out.
struct GeneratedInput {
  std::vector<std::string> components;
  std::vector<std::string> dependencies;
};

// The input file that holds a generated input.
inline std::string inputText(const GeneratedInput& input) {
  std::string text;
  for (const std::string& line : input.components) text += line + "\n";
  text += "\n";
  for (const std::string& line : input.dependencies) text += line + "\n";
  return text;
}

class InputGenerator {
 public:
  explicit InputGenerator(uint32_t seed) : random_(seed) {}

  GeneratedInput next() {
    attributes_ = 2 + pick(4);
    GeneratedInput input;
    input.components = spread(2 + pick(3), 1);
    for (int k = pick(5); k > 0; --k) input.dependencies.push_back(dependencyLine());
    return input;
  }

 private:
  int pick(int bound) { return static_cast<int>(random_() % static_cast<uint32_t>(bound)); }
  std::string name() { return "A" + std::to_string(pick(attributes_)); }

  std::string names(int most) {
    std::string list = name();
    for (int more = pick(most); more > 0; --more) list += "," + name();
    return pick(60) == 0 ? list + ",X" : list;
  }

  // `count` lists of names that together hold every attribute, but now and then A0.
  std::vector<std::string> spread(int count, int extra) {
    std::vector<std::string> lists(static_cast<size_t>(count));
    int first = pick(30) == 0 ? 1 : 0;
    for (int a = first; a < attributes_; ++a) {
      std::string& list = lists[static_cast<size_t>(pick(count))];
      list += (list.empty() ? "A" : ",A") + std::to_string(a);
    }
    for (std::string& list : lists) {
      if (list.empty() || pick(2) == 0) list += (list.empty() ? "" : ",") + names(extra);
    }
    return lists;
  }

  std::string dependencyLine() {
    switch (pick(3)) {
      case 0:
        return names(2) + "->" + names(1);
      case 1:
        return names(1) + "->>" + names(2);
      default: {
        std::string line = "*(";
        for (const std::string& component : spread(2 + pick(2), 1)) line += component + "|";
        line.back() = ')';
        return line;
      }
    }
  }

  std::mt19937 random_;
  int attributes_ = 0;
};

}  // namespace lossless

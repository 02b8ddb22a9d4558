// Builds a model and its numbered tableau from component and dependency lines, the way a
// run reads them, for tests that start from the textbook form of an example.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "chase/tableau.h"
#include "model/model.h"

namespace lossless {

inline Model buildModel(std::initializer_list<std::string_view> components,
                        std::initializer_list<std::string_view> dependencies) {
  Model model;
  for (std::string_view line : components) {
    addComponentLine(line, model.registry, model.components);
  }
  for (std::string_view line : dependencies) {
    addDependencyLine(line, model.registry, model.dependencies);
  }
  return model;
}

// The tableau's cells row by row, for comparing with an expected grid.
inline std::vector<std::vector<int32_t>> rows(const Tableau& tableau) {
  std::vector<std::vector<int32_t>> result;
  for (int64_t row = 0; row < tableau.rowCount; ++row) {
    auto begin = tableau.cells.begin() + row * tableau.attributeCount;
    result.emplace_back(begin, begin + tableau.attributeCount);
  }
  return result;
}

}  // namespace lossless

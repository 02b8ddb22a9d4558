// Inputs for the explainer's chase under multivalued and join dependencies, each shaped against
// one of its costs: a star of multivalued dependencies whose all-distinguished row is a few
// applications away while the whole chase grows exponentially, chains listed last link first,
// a join dependency of very many (repeated) components, a tableau grown by one join and then
// joined with a component written thousands of times, and wide rows added fast. Each is a list
// of component lines and one of dependency lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

struct GeneralShape {
  std::vector<std::string> components;
  std::vector<std::string> dependencies;
};

inline constexpr std::string_view kGeneralShapeNames[] = {
    "star", "starb", "fdchain", "mvdchain", "jdrepeat", "growrepeat", "wide"};

// `size`: the star's points, the chains' links, the join dependency's components, the repeats
// of the component, the wide rows' extra attributes. Empty for an unknown name.
GeneralShape generalShape(std::string_view name, int64_t size);

// The input file: the components, an empty line, the dependencies.
std::string generalShapeText(const GeneralShape& shape);

}  // namespace lossless

// The pieces every generated input is written with: portable random draws, numbered names and
// dependency lines. Kept apart so that each family of inputs spells its lines the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace lossless {

using NameOf = std::function<std::string(int64_t)>;

// Portable draws: std::mt19937_64's sequence is fixed by the standard, its distributions are not.
class Draw {
 public:
  explicit Draw(uint64_t seed) : engine_(seed) {}
  int64_t below(int64_t bound) { return static_cast<int64_t>(engine_() % bound); }
  uint64_t bits() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

inline std::string joined(const std::vector<int64_t>& attributes, const NameOf& name) {
  std::string line;
  for (int64_t attribute : attributes) {
    if (!line.empty()) line += ',';
    line += name(attribute);
  }
  return line;
}

inline std::string dependencyLine(const std::vector<int64_t>& left,
                                  const std::vector<int64_t>& right, const NameOf& name) {
  return joined(left, name) + "->" + joined(right, name);
}

// A prefix and a number, e.g. "A17".
inline std::string numbered(char prefix, int64_t number) {
  std::string name(1, prefix);
  return name.append(std::to_string(number));
}

}  // namespace lossless

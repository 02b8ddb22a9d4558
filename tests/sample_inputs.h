// Inputs that tests of several layers and the benchmarks share: built here once, so that the
// tool, its in-memory run and the explainer are checked, and timed, on the same bytes.
#pragma once

#include <string>
#include <string_view>

namespace lossless {

// Lines PREFIX0, PREFIX1, ... PREFIX(count-1), each with its LF.
inline std::string numberedLines(std::string_view prefix, int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines.append(prefix).append(std::to_string(i)).push_back('\n');
  return lines;
}

// The components K,Ai of a star: lossless only once K->Ai is known for every arm.
inline std::string starComponents(int arms) { return numberedLines("K,A", arms); }
inline std::string starDependencies(int arms) { return numberedLines("K->A", arms); }
inline std::string starInput(int arms) {
  return starComponents(arms) + "\n" + starDependencies(arms);
}

// The component A0,A1,...,A(attributes-1), without its LF.
inline std::string wideComponent(int attributes) {
  std::string line = "A0";
  for (int i = 1; i < attributes; ++i) line += ",A" + std::to_string(i);
  return line;
}

// A tableau of `rows` x `attributes` cells: the wide component, then rows - 1 more of A0.
inline std::string wideTableau(int attributes, int rows) {
  std::string input = wideComponent(attributes) + "\n";
  for (int row = 1; row < rows; ++row) input += "A0\n";
  return input;
}

// A row of 20,000 attributes and 13,999 more rows of one: row 13,422 passes the cell limit.
inline std::string beyondTheCellLimit() { return wideTableau(20000, 14000); }

}  // namespace lossless

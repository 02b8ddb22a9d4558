// Inputs that tests of several layers share: built here once, so that the tool, its in-memory
// run and the explainer are checked against the same bytes.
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

// A row of 20,000 attributes and 13,999 more rows of one: row 13,422 passes the cell limit.
inline std::string beyondTheCellLimit() {
  std::string input = "A0";
  for (int i = 1; i < 20000; ++i) input += ",A" + std::to_string(i);
  input += "\n";
  for (int row = 1; row < 14000; ++row) input += "A0\n";
  return input;
}

}  // namespace lossless

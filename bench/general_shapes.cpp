#include "general_shapes.h"

namespace lossless {
namespace {

std::string name(std::string_view stem, int64_t i) { return std::string(stem) + std::to_string(i); }

// Components K,Ai and lines K->>Ai: lossless, every point split off the key in turn; with a
// component B beside them, lossy, and the whole chase holds every mix of the points' rows.
GeneralShape star(int64_t size, bool beside) {
  GeneralShape shape;
  for (int64_t i = 0; i < size; ++i) {
    shape.components.push_back("K," + name("A", i));
    shape.dependencies.push_back("K->>" + name("A", i));
  }
  if (beside) shape.components.push_back("B");
  return shape;
}

// Components Ai,Ai+1 and Ai->Ai+1 (or ->>), listed last link first: a pass a link.
GeneralShape chain(int64_t size, std::string_view arrow) {
  GeneralShape shape;
  for (int64_t i = 0; i < size; ++i) {
    shape.components.push_back(name("A", i) + "," + name("A", i + 1));
  }
  for (int64_t i = size; i-- > 0;) {
    shape.dependencies.push_back(name("A", i) + std::string(arrow) + name("A", i + 1));
  }
  return shape;
}

// One join dependency over three attributes, its two components written in turn.
GeneralShape joinRepeat(int64_t size) {
  GeneralShape shape{{"A,B", "B,C"}, {"*("}};
  for (int64_t i = 0; i < size; ++i)
    shape.dependencies[0] += i == 0 ? "A,B" : (i % 2 ? "|B,C" : "|A,B");
  shape.dependencies[0] += ")";
  return shape;
}

// Three rows over K and A0..A8, each 0 on K and three of them, and a row on A9: the join on K
// of every Ai holds 3^10 tuples, none all distinguished. Then one component of every
// attribute, written `size` times.
GeneralShape growRepeat(int64_t size) {
  GeneralShape shape{{"K,A0,A1,A2", "K,A3,A4,A5", "K,A6,A7,A8", "A9"}, {"*(", "*("}};
  std::string every = "K";
  for (int64_t i = 0; i < 10; ++i) {
    shape.dependencies[0] += (i == 0 ? "K," : "|K,") + name("A", i);
    every += "," + name("A", i);
  }
  for (int64_t i = 0; i < size; ++i) shape.dependencies[1] += (i == 0 ? "" : "|") + every;
  shape.dependencies[0] += ")";
  shape.dependencies[1] += ")";
  return shape;
}

// The star of 16 points with `size` more attributes on its first row: lossless, and each row
// the whole chase adds is `size` cells wide.
GeneralShape wide(int64_t size) {
  GeneralShape shape = star(16, false);
  for (int64_t i = 0; i < size; ++i) shape.components[0] += "," + name("W", i);
  return shape;
}

}  // namespace

GeneralShape generalShape(std::string_view shape, int64_t size) {
  if (shape == "star" || shape == "starb") return star(size, shape == "starb");
  if (shape == "fdchain") return chain(size, "->");
  if (shape == "mvdchain") return chain(size, "->>");
  if (shape == "jdrepeat") return joinRepeat(size);
  if (shape == "growrepeat") return growRepeat(size);
  if (shape == "wide") return wide(size);
  return {};
}

std::string generalShapeText(const GeneralShape& shape) {
  std::string text;
  for (const std::string& line : shape.components) text += line + "\n";
  text += "\n";
  for (const std::string& line : shape.dependencies) text += line + "\n";
  return text;
}

}  // namespace lossless

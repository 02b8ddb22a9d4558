// general_shape: writes one of the general chase's benchmark inputs to standard output.
#include <iostream>
#include <string>

#include "general_shapes.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: general_shape star|starb|fdchain|mvdchain|jdrepeat|growrepeat|wide SIZE\n";
    return 1;
  }
  lossless::GeneralShape shape = lossless::generalShape(argv[1], std::stoll(argv[2]));
  if (shape.components.empty()) {
    std::cerr << "general_shape: unknown shape " << argv[1] << "\n";
    return 1;
  }
  std::cout << lossless::generalShapeText(shape);
  return 0;
}

// The tool as it is, writing the same output file, that prints after its run the name of the
// stage of decideLossless that settled the verdict (bound, closure, shared or engine), for the
// benchmark table's `stage` column; nothing when no verdict was reached.
#include <iostream>

#include "chase/chase.h"
#include "driver/run.h"

namespace {

const char* decidedBy = nullptr;

bool decideNoting(const lossless::Model& model) {
  lossless::Stage stage;
  bool lossless = lossless::decideLossless(model, nullptr, &stage);
  decidedBy = lossless::stageName(stage);
  return lossless;
}

}  // namespace

int main(int argc, char** argv) {
  int status = lossless::runTool(argc, argv, decideNoting);
  if (decidedBy != nullptr) std::cout << decidedBy << std::endl;
  return status;
}

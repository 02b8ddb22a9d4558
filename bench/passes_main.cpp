// The tool with the pass-by-pass chase in place of its engine: the baseline that benchmarks
// compare the shipped tool against. Same files, same messages, same verdicts.
#include "recorded_chase/pass_chase.h"
#include "driver/run.h"

int main(int argc, char** argv) {
  return lossless::runTool(argc, argv, lossless::testLosslessByPasses);
}

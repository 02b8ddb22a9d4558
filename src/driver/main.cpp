// lossless-join: decides by the chase whether a decomposition is lossless-join under a set
// of functional dependencies, copying the input and writing the verdict into the output.
#include "chase/chase.h"
#include "driver/run.h"

int main(int argc, char** argv) { return lossless::runTool(argc, argv, lossless::testLossless); }

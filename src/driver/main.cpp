// lossless-join: decides by the chase whether a decomposition is lossless-join under a set
// of functional dependencies, copying the input and writing the verdict into the output.
#include "chase/chase.h"
#include "driver/run.h"
#include "driver/section_reader.h"

using namespace lossless;

int main(int argc, char** argv) {
  bool standardOutputOpen = reserveStandardStreams();
  FileNames names = chooseFileNames(argc, argv);

  InputFile input;
  OutputFile output;
  if (!openFiles(names, input, output)) return kExitFailure;

  Model model;
  if (!copyInput(names, input, output, model)) return kExitFailure;
  if (!writeOutputLine(names, output, "")) return kExitFailure;
  writeStandardOutputLine(standardOutputOpen);

  bool lossless = testLossless(model);
  if (!writeOutputLine(names, output, verdictLine(lossless))) return kExitFailure;
  if (!closeOutput(names, output)) return kExitFailure;
  return 0;
}

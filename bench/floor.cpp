// lossless-join-floor: copies INPUT into OUTPUT line by line through the tool's own input and
// output files, with the same flush per line, and then the closing empty line; no model and
// no chase. Its time is the least the file format lets any run of the tool take.
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "driver/input_file.h"
#include "driver/output_file.h"

namespace {

int fail(const std::string& name, int error) {
  std::cerr << "lossless-join-floor: " << name << ": " << std::strerror(error) << std::endl;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: lossless-join-floor INPUT OUTPUT" << std::endl;
    return 1;
  }
  lossless::InputFile input;
  lossless::OutputFile output;
  if (!input.open(argv[1])) return fail(argv[1], input.error());
  lossless::OutputOpening opening = output.open(argv[2], input.status());
  if (opening == lossless::OutputOpening::kInputFile) {
    std::cerr << "lossless-join-floor: " << argv[2] << ": input file is output file" << std::endl;
    return 1;
  }
  if (opening == lossless::OutputOpening::kFailed) return fail(argv[2], output.error());
  std::string_view line;
  while (input.nextLine(line)) {
    if (!output.writeLine(line)) return fail(argv[2], output.error());
  }
  if (input.error() != 0) return fail(argv[1], input.error());
  if (!output.writeLine("") || !output.close()) return fail(argv[2], output.error());
  return 0;
}

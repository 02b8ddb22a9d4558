// The steps of one run of the tool on files: choosing the file names, opening both files in
// the safe order, copying and reading the input, and writing the verdict. Every failure is
// reported as one line on standard error, "lossless-join: NAME: reason", and exit status 1;
// a name that would not read plainly (empty, blanks, control bytes) is shown quoted.
#pragma once

#include <string>

#include "driver/input_file.h"
#include "driver/output_file.h"
#include "model/model.h"

namespace lossless {

inline constexpr int kExitFailure = 1;

// Decides from a model read to its end whether the decomposition is lossless.
using LosslessTest = bool (*)(const Model&);

// The whole run on files: the tool's entry point, with the engine that decides the verdict.
int runTool(int argc, char** argv, LosslessTest testLossless);

struct FileNames {
  std::string input;
  std::string output;
  bool defaults = false;  // the default names are in use
};

// Which standard streams the process was started with.
struct StandardStreams {
  bool inputOpen = true;
  bool outputOpen = true;
};

// Makes sure descriptors 0, 1 and 2 are open, so a file opened later never takes the place
// of a closed standard stream; says which of them were open before.
StandardStreams reserveStandardStreams();

// A closed pipe (SIGPIPE) and the file size limit (SIGXFSZ) would end the process without a
// word, part way through a file; ignored, they come back from the write as EPIPE and EFBIG and
// take the path of any failed write.
void ignoreWriteSignals();

// Exactly two arguments name the files; any other count falls back to the default names.
FileNames chooseFileNames(int argc, char** argv);

// Opens the input, then the output, refusing an output that is the same file before anything
// of it has changed. Prints the message and returns false on failure.
bool openFiles(const FileNames& names, InputFile& input, OutputFile& output);

// Reads the whole input into the model, copying the lines it uses. Prints warnings as they
// come; prints the message and returns false on failure.
bool copyInput(const FileNames& names, InputFile& input, OutputFile& output, Model& model);

// Writes the one empty line that every successful run gives standard output.
void writeStandardOutputLine(bool standardOutputOpen);

// Writes the closing empty line or the verdict line; prints the message on failure.
bool writeOutputLine(const FileNames& names, OutputFile& output, std::string_view line);
bool closeOutput(const FileNames& names, OutputFile& output);

// The run once the names are chosen; runTool adds the report of an exhausted memory.
int runOnFiles(const FileNames& names, bool standardOutputOpen, LosslessTest testLossless);

}  // namespace lossless

// A whole run on an input held in memory: the output file's text, the warnings and the
// verdict, exactly as the tool would produce them from a file. Tests and fuzzing drive the
// tool through it without touching the file system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lossless {

struct TextRunResult {
  std::string output;                 // the output file's bytes; what was written before an error
  std::vector<std::string> warnings;  // "LINE: warning: reason"
  std::string error;                  // empty when the run reached its verdict; "LINE: reason"
                                      // when it is about one line
  bool lossless = false;
};

TextRunResult runOnText(std::string_view input);

}  // namespace lossless

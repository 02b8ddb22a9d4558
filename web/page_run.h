// The page's one entry into the core: an input's text and the page's options in, one JSON
// document out. Its "run" is what lossless-join makes of the input (the output file's text,
// the warnings, the verdict, by the tool's own engine); its "report", when asked for, is the
// explainer's JSON report of the same input. Nothing else of the chase lives in the page.
#pragma once

#include <string>
#include <string_view>

namespace lossless {

// `options` is a JSON object; every member may be left out:
//   "report": false   the run alone, for the verdict as fast as the tool gives it
//   "inputName"       the name the report gives the input
// Options that change how the input is read (a kind of dependency, say) join these members.
std::string runPage(std::string_view input, std::string_view options);

}  // namespace lossless

// The page's one entry into the core: an input's text and the page's options in, one JSON
// document out. Its "run" is what lossless-join makes of the input (the output file's text,
// the warnings, the verdict, by the tool's own engine, or by the general chase when asked);
// its "report", when asked for, is the explainer's JSON report of the same input, with the
// same verdict. Nothing else of the chase lives in the page.
#pragma once

#include <string>
#include <string_view>

namespace lossless {

// `options` is a JSON object; every member may be left out:
//   "report": false   the run alone, for the verdict as fast as the tool gives it
//   "inputName"       the name the report gives the input
//   "rows": N         the report lists the first N rows of each tableau and, in each step, the
//                     changes and agreeing rows among them, with counts of all (leftOut.rows,
//                     changeCount, agreeingRowCount, counterexample.rowCount). With it the
//                     report is bounded by the caps on steps, columns, rows and warnings plus
//                     the input's own attribute names and dependencies, whatever its rows.
//   "generalDependencies": true   dependency lines read as lossless-join-explain
//                     --dependencies general reads them, with multivalued and join dependencies;
//                     then the run's verdict and output file are the general chase's (the
//                     report's verdict), its copied lines and warnings those of that reading
//   "closures": ["A,B", ...]   the report shows the closure of each set, as
//                     lossless-join-explain --closure does; the report holds every check after
//                     its verdict, as the explainer's does by default
// Options that change how the input is read join these members. The run's "output" is text,
// with U+FFFD for each byte that is not UTF-8; when there is one, "outputBytes" holds the
// output file exactly, each byte as the character of that number (U+0000 to U+00FF).
std::string runPage(std::string_view input, std::string_view options);

}  // namespace lossless

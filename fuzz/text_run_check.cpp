#include "text_run_check.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "chase/chase.h"
#include "recorded_chase/pass_chase.h"
#include "chase/reference_chase.h"
#include "chase/shared_rows.h"
#include "chase/zero_bound.h"
#include "model/model.h"
#include "model_builder.h"
#include "text/text_run.h"

namespace lossless {
namespace {

// The step-by-step chase costs about rows^3 per application, so it runs on small inputs only.
constexpr int64_t kOracleMaxRows = 24;
constexpr int64_t kOracleMaxCells = 1024;
constexpr int64_t kOracleMaxDependencies = 96;

// Below this size no input can reach the tableau's cell limit: a name and a line each take
// at least two bytes, so rows x attributes stays under (size / 2)^2 <= 2^28.
constexpr size_t kAlwaysWithinLimits = size_t{1} << 15;

struct InputLine {
  std::string_view text;
  int64_t section;
};

// The lines of the input, cut at LF byte by byte, a CR right before the LF dropped.
std::vector<InputLine> cutLines(std::string_view input) {
  std::vector<InputLine> lines;
  int64_t section = 0;
  size_t start = 0;
  while (start < input.size()) {
    size_t end = start;
    while (end < input.size() && input[end] != '\n') ++end;
    std::string_view text = input.substr(start, end - start);
    if (end < input.size() && !text.empty() && text.back() == '\r') text.remove_suffix(1);
    lines.push_back({text, section});
    if (text.empty()) ++section;
    start = end + 1;
  }
  return lines;
}

std::string copiedLines(const std::vector<InputLine>& lines) {
  std::string copy;
  for (const InputLine& line : lines) {
    if (line.text.empty() || line.section <= 1) copy.append(line.text).push_back('\n');
  }
  return copy;
}

Model buildModel(const std::vector<InputLine>& lines) {
  Model model;
  for (const InputLine& line : lines) {
    if (line.text.empty()) continue;
    if (line.section == 0) addComponentLine(line.text, model.registry, model.components);
    if (line.section == 1) addDependencyLine(line.text, model.registry, model.dependencies);
  }
  return model;
}

bool oracleCanRun(const Model& model) {
  return model.rowCount() <= kOracleMaxRows &&
         model.rowCount() * model.attributeCount() <= kOracleMaxCells &&
         model.dependencies.dependencyCount() <= kOracleMaxDependencies;
}

bool oracleVerdict(const Model& model) {
  Tableau tableau = numberedTableau(model);
  runReferenceChase(tableau, model.dependencies);
  return hasDistinguishedRow(tableau);
}

// A message is one plain line: names from the input must come escaped.
bool isPlainLine(std::string_view message) {
  return std::none_of(message.begin(), message.end(), [](char byte) {
    return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7f;
  });
}

std::string verdictText(bool lossless) { return lossless ? "lossless" : "not lossless"; }

// Only an input large enough to pass a limit may be refused, and only after copying a part
// of what it would have copied.
std::string checkRefusal(std::string_view input, const std::string& copy,
                         const TextRunResult& result) {
  if (input.size() < kAlwaysWithinLimits) return "refused a small input: " + result.error;
  if (copy.compare(0, result.output.size(), result.output) != 0) {
    return "output before the refusal is not a prefix of the copied lines";
  }
  return "";
}

// Whether each cell's symbol is held by another row of its column too, row-major. Symbols are
// numbered within the cells, so a count a symbol fits in a vector as long as the tableau.
std::vector<bool> sharedCells(const Tableau& tableau) {
  std::vector<bool> shared(tableau.cells.size(), false);
  std::vector<int32_t> holders(tableau.cells.size() + 1, 0);
  for (int32_t column = 0; column < tableau.attributeCount; ++column) {
    for (int64_t row = 0; row < tableau.rowCount; ++row) ++holders[tableau.at(row, column)];
    for (int64_t row = 0; row < tableau.rowCount; ++row) {
      shared[row * tableau.attributeCount + column] = holders[tableau.at(row, column)] > 1;
    }
    for (int64_t row = 0; row < tableau.rowCount; ++row) holders[tableau.at(row, column)] = 0;
  }
  return shared;
}

// The bounds drawn before the chase hold what the chase does: every 0 of its fixpoint, and
// every cell it classes with another row's.
std::string checkBounds(const Model& model, const Tableau& chased) {
  ColumnBits zeros = zeroCellsOf(model.components, model.attributeCount());
  LeftSides sides(model.dependencies);
  std::optional<ColumnBits> loose = zeroBound(sides, model.rowCount(), zeros);
  std::optional<ColumnBits> shared = sharedRows(sides, model.rowCount(), zeros);
  std::optional<ColumnBits> tight;
  if (shared) tight = zeroBound(sides, model.rowCount(), zeros, &*shared);
  std::vector<bool> sharedCell = sharedCells(chased);
  for (int32_t row = 0; row < chased.rowCount; ++row) {
    for (int32_t column = 0; column < chased.attributeCount; ++column) {
      bool zero = chased.at(row, column) == 0;
      if (zero && loose && !loose->has(row, column)) return "a 0 outside the bound on 0s";
      if (zero && tight && !tight->has(row, column)) return "a 0 outside the tighter bound";
      bool classed = sharedCell[static_cast<size_t>(row) * chased.attributeCount + column];
      if (shared && classed && !shared->has(row, column)) {
        return "a shared class outside the rows that may share";
      }
    }
  }
  return "";
}

std::string checkVerdict(const std::vector<InputLine>& lines, bool lossless) {
  Model model = buildModel(lines);
  bool small = oracleCanRun(model);
  bool expected = small ? oracleVerdict(model) : testLosslessByPasses(model);
  if (expected != lossless) {
    return "verdict " + verdictText(lossless) + ", the chase done " +
           (small ? "step by step" : "pass by pass") + " says " + verdictText(expected);
  }
  // The baseline as well, where the verdict came from the step-by-step chase.
  if (small && testLosslessByPasses(model) != expected) {
    return "the chase done pass by pass says " + verdictText(!expected);
  }
  // The tool's engine on the whole tableau, whatever the bounds settled.
  Tableau chased = numberedTableau(model);
  runChase(chased, model.dependencies);
  if (hasDistinguishedRow(chased) != expected) {
    return "the congruence chase says " + verdictText(!expected);
  }
  return checkBounds(model, chased);
}

}  // namespace

std::string checkTextRun(std::string_view input) {
  const std::vector<InputLine> lines = cutLines(input);
  const std::string copy = copiedLines(lines);
  TextRunResult result = runOnText(input);
  for (const std::string& warning : result.warnings) {
    if (!isPlainLine(warning)) return "warning with a control byte: " + warning;
  }
  if (!result.error.empty()) return checkRefusal(input, copy, result);
  const char* verdict = result.lossless ? "vesztesegmentes" : "nem vesztesegmentes";
  if (result.output != copy + "\n" + verdict + "\n") {
    return "output is not the copied lines, the closing empty line and the verdict line";
  }
  return checkVerdict(lines, result.lossless);
}

}  // namespace lossless

/*
 * Reads one input through the tool's run loop into an Explanation, then numbers its tableau and,
 * for general dependencies, runs the general chase at once. DependencyLineRecorder is the
 * RunListener handed to readInput: after each line it compares the model's dependency count with
 * the count after the previous line, which gives that line's index range, and it keeps warnings
 * only up to kMaxWarningsListed for the whole run. A general chase that reaches its row limit
 * turns the explanation into an input error and clears its final tableau and trace.
 * counterexampleRows keeps the first of each set of equal rows of a tableau.
 */
#include "explain/explanation.h"

#include <algorithm>
#include <numeric>

#include "text/run_loop.h"
#include "text/text_run.h"

namespace lossless {

namespace {

// Notes the dependency lines as the run loop reads them: only they store dependencies or give
// warnings.
class DependencyLineRecorder : public RunListener {
 public:
  DependencyLineRecorder(Explanation& explanation, const WarningSink& onWarning)
      : explanation_(explanation), onWarning_(onWarning) {}

  // stored_ holds the count after the previous line, so [before, stored_) are this line's
  // dependencies.
  void lineRead(int64_t lineNumber, const std::vector<std::string>& warnings) override {
    size_t before = stored_;
    stored_ = stored();
    // Every warning goes to the sink, even past the cap; the sink may be empty, as explainInput
    // passes none.
    if (onWarning_) {
      for (const std::string& warning : warnings) onWarning_(lineNumber, warning);
    }
    // The first warnings of the run are listed, to the cap, which may fall within a line.
    int64_t room = std::max<int64_t>(0, kMaxWarningsListed - explanation_.warningCount);
    // With 998 already counted and a line of 5 warnings, room is 2, two are listed and
    // warningCount becomes 1003.
    size_t listed = static_cast<size_t>(std::min<int64_t>(room, std::ssize(warnings)));
    explanation_.warningCount += std::ssize(warnings);
    // A line that stored nothing and whose warnings all fall past the cap gets no record.
    if (stored_ > before || listed > 0) {
      explanation_.dependencyLines.push_back(
          {lineNumber, before, stored_, {warnings.begin(), warnings.begin() + listed}});
    }
  }

 private:
  size_t stored() const {
    const Model& model = explanation_.model;
    return explanation_.general ? model.generalDependencies.dependencies.size()
                                : static_cast<size_t>(model.dependencies.dependencyCount());
  }

  Explanation& explanation_;
  // A reference: the caller's sink must outlive the recorder, as it does within readExplanation.
  const WarningSink& onWarning_;
  size_t stored_ = 0;
};

// The reason given for an input whose general chase outgrew its limit.
std::string chaseLimitError(int32_t attributeCount) {
  return "the chase needs more than " + std::to_string(ChaseLimits{}.rowsFor(attributeCount)) +
         " rows, its limit; no verdict";
}

void chaseGeneral(Explanation& explanation, size_t stepsKept) {
  // The chase runs on a copy, so initial stays the tableau before the chase.
  explanation.generalFinal = explanation.initial;
  explanation.generalTrace = runGeneralChase(explanation.generalFinal,
                                             explanation.model.generalDependencies, {}, stepsKept);
  // No partial chase is kept for an input refused at the row limit.
  if (explanation.generalTrace.end == ChaseEnd::kRowLimit) {
    explanation.status = Status::inputError(chaseLimitError(explanation.model.attributeCount()));
    explanation.generalFinal = {};
    explanation.generalTrace = {};
  }
}

}  // namespace

Explanation readExplanation(LineSource& source, DependencyReading reading,
                            const WarningSink& onWarning, size_t stepsKept) {
  Explanation explanation;
  explanation.general = reading == DependencyReading::kGeneral;
  DependencyLineRecorder recorder(explanation, onWarning);
  // readInput's copy of the input is sent here and dropped.
  DiscardingSink noCopy;
  explanation.status = readInput(source, noCopy, explanation.model, recorder, reading);
  // A refused input returns with no tableau laid out.
  if (!explanation.status.ok()) return explanation;
  explanation.initial = numberedTableau(explanation.model);
  if (explanation.general) chaseGeneral(explanation, stepsKept);
  return explanation;
}

Explanation explainInput(std::string_view input, DependencyReading reading, size_t stepsKept) {
  TextSource source(input);
  return readExplanation(source, reading, {}, stepsKept);
}

// Sorting row indexes by content finds the repeats without a copy of any row.
std::vector<int64_t> counterexampleRows(const Tableau& final) {
  auto rowBegin = [&](int64_t row) { return final.cells.begin() + row * final.attributeCount; };
  auto sameRow = [&](int64_t a, int64_t b) {
    return std::equal(rowBegin(a), rowBegin(a) + final.attributeCount, rowBegin(b));
  };
  std::vector<int64_t> order(final.rowCount);
  std::iota(order.begin(), order.end(), 0);
  // stable_sort keeps equal rows in index order, so the first of each run is the lowest index and
  // is never marked.
  std::stable_sort(order.begin(), order.end(), [&](int64_t a, int64_t b) {
    return std::lexicographical_compare(rowBegin(a), rowBegin(a) + final.attributeCount,
                                        rowBegin(b), rowBegin(b) + final.attributeCount);
  });
  std::vector<bool> repeat(final.rowCount, false);
  // Rows 0=[a,b], 1=[c,d], 2=[a,b] sort to 0,2,1; only row 2 equals its predecessor, so the result
  // is {0,1}. An empty tableau gives an empty result.
  for (size_t i = 1; i < order.size(); ++i) repeat[order[i]] = sameRow(order[i - 1], order[i]);
  std::vector<int64_t> rows;
  for (int64_t row = 0; row < final.rowCount; ++row) {
    if (!repeat[row]) rows.push_back(row);
  }
  return rows;
}

}  // namespace lossless

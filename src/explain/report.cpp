/*
 * Writes one explained input as a report in Markdown, LaTeX or plain text. ReportWriter appends
 * each section to its buffer out_ through the chosen ReportStyle and hands the buffer to the sink
 * at section ends, after each listed chase step and whenever it grows large. The sections always
 * come in the order write() gives, because later parts read state set by earlier ones. The verdict
 * stores the distinguished row that the checks need, the functional chase fills the slice that
 * "Why lossless" reads, and passShown_ and passListOpen_ carry the nesting of pass items between
 * calls. writeReport picks the style from the options.
 */
#include "explain/report.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "explain/chase_slice.h"
#include "explain/report_checks.h"
#include "explain/report_scope.h"
#include "explain/report_style.h"
#include "explain/traced_chase.h"
#include "text/section_reader.h"

namespace lossless {
namespace {

// The report goes out whenever this much of it is waiting, and at the end of each step.
constexpr size_t kFlushBytes = size_t{1} << 16;

// The separator goes only between parts, so an empty vector gives "" and one part gives that part
// alone.
std::string joined(const std::vector<std::string>& parts, std::string_view separator = ", ") {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text.append(i > 0 ? separator : "").append(parts[i]);
  return text;
}

// Rows are counted from 0 inside and named from 1, so row 0 is "R1".
std::string rowName(int64_t row) { return "R" + std::to_string(row + 1); }

std::string rowNames(const std::vector<int64_t>& rows) {
  std::vector<std::string> names;
  for (int64_t row : rows) names.push_back(rowName(row));
  return joined(names);
}

// The singular form is used only for exactly 1, so a count of 0 reads "0 steps".
std::string counted(int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Writes one explained input in one style, section by section, handing each piece to the
// sink as soon as it is made.
class ReportWriter {
 public:
  // style_ and sink_ are held by reference, so both must outlive the writer.
  ReportWriter(const Explanation& explanation, const ReportStyle& style,
               const ReportOptions& options, const ReportSink& sink)
      : scope_(explanation, options), style_(style), sink_(sink) {}

  void write() {
    writeAttributes();
    writeComponents();
    writeDependencies();
    heading("Initial tableau");
    writeTableau(scope_.explanation.initial, nullptr);
    if (scope_.explanation.general) {
      writeGeneralChase();
    } else {
      writeFunctionalChase();
    }
    if (checksAsked(scope_.options)) writeChecks();
    // Drops every line end still waiting in out_ and puts back exactly one. When out_ holds
    // nothing else, find_last_not_of gives npos, npos + 1 wraps to 0, and out_ is cleared before
    // the single line end is added.
    out_.erase(out_.find_last_not_of('\n') + 1);
    out_ += '\n';
    flush();
  }

 private:
  void flush() {
    // The sink is never called with an empty piece.
    if (!out_.empty()) sink_(out_);
    out_.clear();
  }
  void flushIfLarge() {
    if (out_.size() >= kFlushBytes) flush();
  }
  void heading(std::string_view title) {
    // firstHeading_ lets the style set the opening heading apart from the rest.
    style_.heading(out_, title, firstHeading_);
    firstHeading_ = false;
  }

  std::string attribute(int32_t column) const {
    return style_.escape(scope_.model.registry.name(column));
  }

  std::string columnNames(std::span<const int32_t> columns) const {
    std::vector<std::string> names;
    for (int32_t column : columns) names.push_back(attribute(column));
    // Names are joined by a bare comma, so a column set reads "A,B".
    return joined(names, ",");
  }

  std::string leftSide(std::span<const int32_t> left) const {
    // An empty left side is shown with the style's own empty-set mark, as in ∅→A.
    return left.empty() ? style_.emptyLeftSide() : columnNames(left);
  }

  std::string dependency(size_t index) const {
    // In a general chase the index points into the general dependency list; otherwise it points
    // into the functional DependencyList.
    if (scope_.explanation.general) return generalDependency(index);
    const DependencyList& list = scope_.model.dependencies;
    auto k = static_cast<int64_t>(index);
    return leftSide(list.leftSide(k)) + style_.arrow() + attribute(list.rightColumn(k));
  }

  // X->a, X->>Y or *(S1|...|Sm).
  std::string generalDependency(size_t index) const {
    const GeneralDependency& dependency = scope_.model.generalDependencies.dependencies[index];
    switch (dependency.kind) {
      case DependencyKind::kFunctional:
        // A functional dependency here has exactly one right-hand column, so front() names it.
        return leftSide(dependency.left) + style_.arrow() + attribute(dependency.right.front());
      case DependencyKind::kMultivalued:
        return leftSide(dependency.left) + style_.multivaluedArrow() +
               columnNames(dependency.right);
      case DependencyKind::kJoin:
        // A join dependency leaves the switch and is built from its components below.
        break;
    }
    std::vector<std::string> components;
    for (const std::vector<int32_t>& component : dependency.components) {
      components.push_back(columnNames(component));
    }
    return style_.joinDependency(components);
  }

  std::string symbol(int32_t symbol, int32_t column) const {
    return style_.symbol(scope_.names.name(symbol, column));
  }

  void writeAttributes() {
    heading("Attributes (columns)");
    std::vector<std::string> names;
    for (int32_t column = 0; column < scope_.model.attributeCount(); ++column) {
      names.push_back(attribute(column));
    }
    style_.paragraph(out_, names.empty() ? "none" : joined(names));
    flush();
  }

  void writeComponents() {
    heading("Components (rows)");
    // The paragraph's void result is returned, so this branch also ends the section.
    if (scope_.model.rowCount() == 0) return style_.paragraph(out_, "none");
    style_.openList(out_, 0);
    for (int64_t row = 0; row < scope_.model.rowCount(); ++row) {
      style_.item(out_, 0, componentText(row));
      flushIfLarge();
    }
    style_.closeList(out_, 0);
  }

  // A component's attributes once each, in the order written.
  std::string componentText(int64_t row) const {
    std::vector<std::string> names;
    for (int32_t column : scope_.componentColumns(row)) names.push_back(attribute(column));
    // Gives, for example, "R1: A, B", or "R3: no attribute" for a component with no columns.
    return rowName(row) + ": " + (names.empty() ? "no attribute" : joined(names));
  }

  // Each line's single-attribute dependencies, and its warnings where the line stood.
  void writeDependencies() {
    heading("Dependencies");
    if (scope_.explanation.dependencyLines.empty()) return style_.paragraph(out_, "none");
    style_.openList(out_, 0);
    for (const DependencyLineRecord& line : scope_.explanation.dependencyLines) {
      // Each line owns the half-open range [firstDependency, endDependency) of the dependency
      // list, so a line that yielded none adds no item.
      for (size_t k = line.firstDependency; k < line.endDependency; ++k) {
        style_.item(out_, 0, dependency(k));
      }
      for (const std::string& warning : line.warnings) {
        std::string text = "line " + std::to_string(line.lineNumber) + ": warning: " + warning;
        // The warning text is escaped as a whole and then styled, so the line number and the
        // warning's own text go through the same escaping.
        style_.item(out_, 0, style_.warning(style_.escape(text)));
      }
      flushIfLarge();
    }
    style_.closeList(out_, 0);
    // Only kMaxWarningsListed warnings appear in the lines. With three more than that, the
    // paragraph reads "3 more warnings are left out of this list."
    int64_t unlisted = scope_.explanation.warningCount - kMaxWarningsListed;
    if (unlisted > 0) {
      style_.paragraph(out_, counted(unlisted, "more warning is", "more warnings are") +
                                 " left out of this list.");
    }
  }

  // The tableau's shown columns; with `initial`, cells that differ from it are marked.
  void writeTableau(const Tableau& tableau, const Tableau* initial) {
    // A tableau with no rows or no columns gets a paragraph instead of a table, and rows are
    // tested first.
    if (tableau.rowCount == 0 || tableau.attributeCount == 0) {
      style_.paragraph(out_, tableau.rowCount == 0 ? "no rows" : "no columns");
      return;
    }
    TableauView view = columnsView(true);
    // The last row carries the highest number, plus "+" when it was added, so its label is the
    // widest one.
    view.labelWidth = tableauRow(tableau, tableau.rowCount - 1, initial).label.size();
    for (int64_t row = 0; row < tableau.rowCount; ++row) {
      // Every cell width is measured before the head is written, so a style that pads columns
      // knows each width in advance.
      widen(view, tableauRow(tableau, row, initial));
    }
    style_.tableauHead(out_, view);
    for (int64_t row = 0; row < tableau.rowCount; ++row) {
      style_.tableauRow(out_, view, tableauRow(tableau, row, initial));
      flushIfLarge();
    }
    style_.tableauEnd(out_);
    noteColumnsLeftOut();
  }

  static void widen(TableauView& view, const TableauRow& row) {
    for (size_t c = 0; c < row.cells.size(); ++c) {
      // A marked cell is given one extra character of width for its mark.
      size_t width = plainName(row.cells[c].name).size() + (row.cells[c].marked ? 1 : 0);
      view.cellWidths[c] = std::max(view.cellWidths[c], width);
    }
  }

  // With `initial`, a row the chase added is marked after its name, and other rows' changed
  // cells are marked.
  TableauRow tableauRow(const Tableau& tableau, int64_t row, const Tableau* initial) const {
    // A row at or past the initial row count was added by the chase. It has no initial cells to
    // compare with, so none of its cells are marked.
    bool added = initial != nullptr && row >= initial->rowCount;
    TableauRow line{rowName(row) + (added ? "+" : ""), {}};
    // Only the first shownColumns columns are built; the rest are covered by noteColumnsLeftOut.
    for (size_t shown = 0; shown < scope_.shownColumns; ++shown) {
      auto column = static_cast<int32_t>(shown);
      int32_t symbol = tableau.at(row, column);
      bool changed = initial != nullptr && !added && symbol != initial->at(row, column);
      line.cells.push_back({scope_.names.name(symbol, column), changed});
    }
    return line;
  }

  TableauView columnsView(bool labelled) const {
    TableauView view;
    view.labelled = labelled;
    for (size_t column = 0; column < scope_.shownColumns; ++column) {
      // Column names are stored unescaped, and each style escapes them when it writes its head.
      view.columns.emplace_back(scope_.model.registry.name(static_cast<int32_t>(column)));
    }
    view.cellWidths.assign(scope_.shownColumns, 0);
    return view;
  }

  void noteColumnsLeftOut() {
    if (scope_.columnsLeftOut() == 0) return;
    style_.paragraph(out_, "The last " + std::to_string(scope_.columnsLeftOut()) + " of the " +
                               std::to_string(scope_.model.attributeCount()) +
                               " columns are left out; --all-columns shows them all.");
  }

  void writeFunctionalChase() {
    SteppedChase chase(scope_.explanation.initial, scope_.model.dependencies);
    // Steps are recorded for "Why lossless" only when that check is asked and the steps are
    // listed.
    if (scope_.options.checks.why && scope_.options.steps) {
      slice_.emplace(scope_.explanation.initial);
    }
    bool stepsLeftOut = false;
    if (scope_.options.steps) {
      heading("Chase");
      stepsLeftOut = writeChase(chase);
    } else {
      // The chase is walked without writing anything, so that its tableau and distinguished row
      // can still be read below.
      stepsLeftOut = walkChase(chase, scope_.options.maxSteps, [](const ChaseStep&) {});
    }
    // A slice that missed steps past the cap cannot answer "Why lossless", so it is dropped.
    if (stepsLeftOut) slice_.reset();
    heading("Final tableau (" + style_.markNote() + ")");
    style_.paragraph(out_, chaseSummary(chase, stepsLeftOut));
    writeTableau(chase.tableau(), &scope_.explanation.initial);
    writeVerdict(chase.tableau(), chase.distinguishedRow());
  }

  // The general chase has run to its end already; its steps are listed up to the cap.
  void writeGeneralChase() {
    const GeneralChaseTrace& trace = scope_.explanation.generalTrace;
    const size_t made = static_cast<size_t>(trace.stepCount);
    // The general trace is already complete, so the number listed is simply min(steps made,
    // maxSteps).
    size_t listed = std::min(made, scope_.options.maxSteps);
    if (scope_.options.steps) {
      heading("Chase");
      writeGeneralSteps(trace, listed);
    }
    heading("Final tableau (" + style_.markNote() + ", + marks an added row)");
    style_.paragraph(out_, generalSummary(trace, listed < made));
    writeTableau(scope_.explanation.generalFinal, &scope_.explanation.initial);
    writeVerdict(scope_.explanation.generalFinal, trace.distinguishedRow);
  }

  void writeGeneralSteps(const GeneralChaseTrace& trace, size_t listed) {
    bool noDependency = scope_.model.generalDependencies.dependencies.empty();
    const std::string_view changes = ", and rows added";
    // Nothing is listed when the list is not opened, and openStepList has already written a
    // paragraph saying why.
    if (!openStepList(trace.passes == 0, trace.distinguishedRow, noDependency, changes)) return;
    for (size_t i = 0; i < listed; ++i) {
      startPass(trace.steps[i].pass);
      passItem(generalStepText(trace.steps[i]));
      flushIfLarge();
    }
    // An empty listedOut tells closeStepList that every step was listed, so it writes how the
    // chase ended instead.
    closeStepList(
        listed < static_cast<size_t>(trace.stepCount) ? counted(listed, "step", "steps") : "",
        trace.passes, trace.distinguishedRow, "a cell or adds a row");
  }

  // The chase heading, then the step list opened; false, with a paragraph instead, when the
  // chase has no step to list.
  bool openStepList(bool fromStart, int64_t distinguishedRow, bool noDependency,
                    std::string_view changes) {
    // The start check comes first, so an input whose row is distinguished before any pass never
    // reports the missing dependencies.
    if (fromStart) {
      style_.paragraph(out_, rowName(distinguishedRow) +
                                 " is all distinguished from the start: no dependency is applied.");
      return false;
    }
    if (noDependency) {
      style_.paragraph(out_, "There is no dependency to apply.");
      return false;
    }
    style_.paragraph(out_, "Applications that change a cell" + std::string(changes) +
                               ", pass by pass, dependencies in list order:");
    style_.openList(out_, 0);
    return true;
  }

  // The step list's last item, where listing stopped after `listedOut` (if not empty) or how
  // the chase ended in its last pass, then the list closed.
  void closeStepList(const std::string& listedOut, int64_t lastPass, int64_t distinguishedRow,
                     std::string_view changes) {
    // When listing stopped at the cap, its note takes the place of the ending. Otherwise
    // startPass(lastPass) opens any trailing passes that changed nothing, so the final fixpoint
    // pass appears.
    if (!listedOut.empty()) {
      passItem("Listing stops here, after " + listedOut + "; --all-steps lists them all.");
    } else {
      startPass(lastPass);
      passItem(distinguishedRow >= 0
                   ? rowName(distinguishedRow) + " is now all distinguished: the chase stops."
                   : "No dependency changes " + std::string(changes) +
                         ": the chase has reached its fixpoint.");
    }
    // The nested pass list is closed before the outer list, keeping the two properly nested.
    if (passListOpen_) style_.closeList(out_, 1);
    style_.closeList(out_, 0);
  }

  // An equation as for a functional dependency, or "new row R5 from R1 on X,Y and R2 on X,Z:
  // (a1, ...)".
  std::string generalStepText(const GeneralChaseStep& step) const {
    const GeneralDependency& applied =
        scope_.model.generalDependencies.dependencies[step.dependency];
    std::string text = dependency(step.dependency) + ": ";
    // A negative addedRow marks a step that equated symbols, and that step is worded like a
    // functional one.
    if (step.addedRow < 0) return text + equateText(step, applied.left, applied.right.front());
    const auto components = joinedComponents(applied, scope_.model.attributeCount());
    std::vector<std::string> sources;
    for (size_t c = 0; c < components.size(); ++c) {
      // Source rows pair with components by position. Components {A,B} and {B,C} with sources 0
      // and 1 give "R1 on A,B" and "R2 on B,C".
      sources.push_back(rowName(step.sourceRows[c]) + " on " + leftSide(components[c]));
    }
    // The last source is joined by "and", as in "new row R5 from R1 on A,B and R2 on B,C".
    std::string last = sources.back();
    sources.pop_back();
    return text + "new row " + rowName(step.addedRow) + " from " + joined(sources) + " and " +
           last + ": " + tupleText(step.cells);
  }

  std::string generalSummary(const GeneralChaseTrace& trace, bool stepsLeftOut) const {
    int64_t added = scope_.explanation.generalFinal.rowCount - trace.initialRowCount;
    std::string rows = "; it added " + counted(static_cast<size_t>(added), "row", "rows") + ".";
    // No pass is checked before no dependency, so a tableau that is distinguished from the start
    // reads "No dependency was applied."
    if (trace.passes == 0) return "No dependency was applied.";
    if (scope_.model.generalDependencies.dependencies.empty()) {
      return "There is no dependency: the tableau stays as it was laid out.";
    }
    size_t listed = scope_.options.maxSteps;
    std::string listing;
    if (stepsLeftOut && listed == 0) listing = "\nNo step is listed; --all-steps lists them all.";
    if (stepsLeftOut && listed > 0) {
      // With a cap of 1 this reads "Only its first step is listed"; with 3 it reads "Only its
      // first 3 steps are listed".
      std::string first = listed == 1 ? "step is" : counted(listed, "step", "steps") + " are";
      listing = "\nOnly its first " + first + " listed; --all-steps lists them all.";
    }
    if (trace.distinguishedRow >= 0) {
      return "The chase stopped in pass " + std::to_string(trace.passes) + ", when " +
             rowName(trace.distinguishedRow) + " became all distinguished" + rows + listing;
    }
    return "The chase stopped after " + counted(trace.passes, "pass", "passes") +
           ", at its fixpoint" + rows + listing;
  }

  // Lists the applications as the chase makes them; true when some were left out.
  bool writeChase(SteppedChase& chase) {
    bool noDependency = scope_.model.dependencies.dependencyCount() == 0;
    if (!openStepList(chase.stopped(), chase.distinguishedRow(), noDependency, "")) {
      // When no list was opened, a chase that has not stopped is still walked to its end unlisted,
      // and its result says whether the cap was passed.
      return !chase.stopped() && walkChase(chase, scope_.options.maxSteps, [](const ChaseStep&) {});
    }
    bool leftOut = walkChase(chase, scope_.options.maxSteps, [&](const ChaseStep& step) {
      if (slice_) {
        const DependencyList& list = scope_.model.dependencies;
        // Each listed application is recorded in the slice along with the dependency that made it.
        slice_->add(step, list.leftSide(step.dependency), list.rightColumn(step.dependency));
      }
      startPass(step.pass);
      passItem(stepText(step));
      // Every listed step is flushed at once, so a long chase shows its steps as they are made.
      flush();
    });
    size_t listed = scope_.options.maxSteps;
    closeStepList(leftOut ? counted(listed, "application", "applications") : "", chase.passes(),
                  chase.distinguishedRow(), "a cell");
    return leftOut;
  }

  // Opens the items of every pass up to `pass`, passes that changed nothing included.
  void startPass(int64_t pass) {
    // Writes the heading of every pass up to `pass`. Going from pass 1 to pass 3 closes pass 1's
    // sublist and writes "Pass 2" and "Pass 3", and pass 2 is left with no sublist.
    while (passShown_ < pass) {
      if (passListOpen_) style_.closeList(out_, 1);
      passListOpen_ = false;
      style_.item(out_, 0, "Pass " + std::to_string(++passShown_));
    }
  }

  // An item under the current pass; before any pass, an item of its own.
  void passItem(std::string_view text) {
    // Before any pass heading the item goes in the outer list; after one, the nested list is
    // opened the first time it is needed.
    if (passShown_ == 0) return style_.item(out_, 0, text);
    if (!passListOpen_) style_.openList(out_, 1);
    passListOpen_ = true;
    style_.item(out_, 1, text);
  }

  // "X->a: rows agree on X[, as do other rows]; b.. becomes a.. in rows[; ...]"
  std::string stepText(const ChaseStep& step) const {
    const DependencyList& list = scope_.model.dependencies;
    auto applied = static_cast<int64_t>(step.dependency);
    return dependency(step.dependency) + ": " +
           equateText(step, list.leftSide(applied), list.rightColumn(applied));
  }

  // "R1, R2 agree on X[, as do R3, R4]; b.. becomes a.. in rows[; ...]", for either chase.
  std::string equateText(const FunctionalStep& step, std::span<const int32_t> left,
                         int32_t column) const {
    const std::vector<std::vector<int64_t>>& groups = step.agreeingRows;
    // Reads groups.front(), so it expects at least one group of agreeing rows. Each further group
    // is added with "as do".
    std::string text = rowNames(groups.front()) + " agree on " + leftSide(left);
    for (size_t group = 1; group < groups.size(); ++group)
      text += ", as do " + rowNames(groups[group]);
    for (const SymbolMerge& merge : step.merges) text += "; " + equationText(merge, column);
    return text;
  }

  std::string equationText(const SymbolMerge& equation, int32_t column) const {
    std::vector<std::string> replaced;
    for (int32_t from : equation.symbols) replaced.push_back(symbol(from, column));
    // Several symbols take the plural, as in "b1, b2 become a2 in R1, R3", and a single one takes
    // "becomes".
    return joined(replaced) + (replaced.size() > 1 ? " become " : " becomes ") +
           symbol(equation.into, column) + " in " + rowNames(equation.rows);
  }

  std::string chaseSummary(const SteppedChase& chase, bool stepsLeftOut) const {
    // The cap note comes before every other case, so a chase cut off at the cap never reports its
    // passes here.
    if (stepsLeftOut) {
      return "The chase was followed for " +
             counted(scope_.options.maxSteps, "application", "applications") +
             " that change a cell, then run on to its verdict;\n--all-steps follows it to the "
             "end.";
    }
    if (chase.passes() == 0) return "No dependency was applied.";
    if (scope_.model.dependencies.dependencyCount() == 0) {
      return "There is no dependency: the tableau stays as it was laid out.";
    }
    if (chase.distinguishedRow() >= 0) {
      return "The chase stopped in pass " + std::to_string(chase.passes()) + ", when " +
             rowName(chase.distinguishedRow()) + " became all distinguished.";
    }
    return "The chase stopped after " + counted(chase.passes(), "pass", "passes") +
           ", at its fixpoint.";
  }

  void writeVerdict(const Tableau& final, int64_t distinguishedRow) {
    bool lossless = distinguishedRow >= 0;
    // The verdict's row is kept for writeChecks, which only runs after this.
    distinguishedRow_ = distinguishedRow;
    heading("Verdict");
    style_.paragraph(out_, style_.verdict(verdictLine(lossless), lossless));
    if (lossless) {
      style_.paragraph(out_, "Lossless: row " + rowName(distinguishedRow) +
                                 " of the final tableau is all distinguished,\nso every relation "
                                 "that satisfies the dependencies\nis the natural join of its "
                                 "projections onto the components.");
    } else {
      writeLossyProof(final);
    }
  }

  void writeLossyProof(const Tableau& final) {
    style_.paragraph(out_,
                     "Not lossless: the chase has reached its fixpoint and no row is all "
                     "distinguished.\nRead as a relation, the final tableau satisfies every "
                     "dependency:");
    writeCounterexample(final);
    style_.paragraph(out_,
                     "yet the natural join of its projections onto the components contains "
                     "the tuple\n" +
                         distinguishedTuple() + ", which is none of its rows.");
  }

  void writeCounterexample(const Tableau& final) {
    std::vector<int64_t> rows = counterexampleRows(final);
    // With no rows to show, or no columns shown, the counterexample is named the empty relation
    // and no table is written.
    if (rows.empty() || scope_.shownColumns == 0)
      return style_.paragraph(out_, "the empty relation");
    TableauView view = columnsView(false);
    for (int64_t row : rows) widen(view, tableauRow(final, row, nullptr));
    style_.tableauHead(out_, view);
    for (int64_t row : rows) {
      TableauRow line = tableauRow(final, row, nullptr);
      // The counterexample view is unlabelled, so the row names are cleared before each row is
      // written.
      line.label.clear();
      style_.tableauRow(out_, view, line);
      flushIfLarge();
    }
    style_.tableauEnd(out_);
    noteColumnsLeftOut();
  }

  std::string distinguishedTuple() const {
    // Made of symbol 0 in every shown column, each named through scope_.names as the other symbols
    // are.
    return tupleText(std::vector<int32_t>(scope_.shownColumns, 0));
  }

  // "(a1, b12, ...)": the symbols of the shown columns.
  std::string tupleText(std::span<const int32_t> cells) const {
    std::vector<std::string> symbols;
    for (size_t column = 0; column < scope_.shownColumns; ++column) {
      // The cells are indexed by column position, so `cells` must cover at least the shown
      // columns.
      symbols.push_back(symbol(cells[column], static_cast<int32_t>(column)));
    }
    // A trailing "..." shows that the tuple goes on into columns left out by the cap.
    if (scope_.columnsLeftOut() > 0) symbols.push_back("...");
    return "(" + joined(symbols) + ")";
  }

  // The sections after the verdict, each under its own heading.
  void writeChecks() {
    ReportChecks checks = runReportChecks(scope_.explanation, distinguishedRow_ >= 0,
                                          scope_.options);
    const DecompositionChecks& decomposition = checks.decomposition;
    // The flag is set before any check heading, so the note, when it applies, lands under the
    // first check written.
    functionalOnlyNote_ = decomposition.functionalOnly;
    if (decomposition.preservation) writePreservation(*decomposition.preservation);
    if (decomposition.keys) writeKeys(*decomposition.keys);
    if (!checks.closures.empty()) writeClosures(checks.closures);
    if (scope_.options.checks.forms) writeNormalForms(decomposition.normalForms);
    if (decomposition.repair) writeRepair(*decomposition.repair);
    // "Why lossless" is written only when the verdict found a distinguished row.
    if (scope_.options.checks.why && distinguishedRow_ >= 0) writeWhyLossless();
  }

  // A check's heading; the first says, when it holds, that the checks read the functional
  // dependencies alone.
  void checkHeading(std::string_view title) {
    heading(title);
    // The note is written only once, because the flag is cleared as soon as it is used.
    if (!functionalOnlyNote_) return;
    functionalOnlyNote_ = false;
    style_.paragraph(out_,
                     "These checks use the functional dependencies alone, "
                     "but for the test of 4NF.");
  }

  std::string columnSet(const ColumnSet& columns) const { return leftSide(columns); }

  std::string functionalText(const FunctionalDependency& dependency) const {
    return leftSide(dependency.left) + style_.arrow() + attribute(dependency.right);
  }

  void writePreservation(const PreservationCheck& check) {
    checkHeading("Dependency preservation");
    if (check.preserved()) {
      style_.paragraph(out_,
                       "Preserved: every dependency follows from those that hold within the "
                       "components.");
      return;
    }
    style_.paragraph(out_, "Not preserved: " +
                               counted(check.lostCount, "dependency is", "dependencies are") +
                               " lost. From each left side, the dependencies within the\n"
                               "components reach no further than the closure shown:");
    std::vector<ListItem> items;
    for (const PreservationCheck::Lost& lost : check.lost) {
      items.push_back({functionalText(lost.dependency) + ": " +
                           columnSet(lost.dependency.left) + " reaches " +
                           columnSet(lost.closureReached),
                       {}});
    }
    if (!items.empty()) style_.list(out_, items);
    // Only part of the lost dependencies may be listed. With lostCount 7 and 5 listed, this adds
    // "2 more are left out of this list."
    int64_t unlisted = check.lostCount - static_cast<int64_t>(check.lost.size());
    if (unlisted > 0) {
      style_.paragraph(out_, counted(unlisted, "more lost dependency is", "more are") +
                                 " left out of this list.");
    }
  }

  void writeKeys(const KeysCheck& check) {
    checkHeading("Keys");
    // A search that stopped at its cap reports its count as a lower bound, for example "at least 4
    // candidate keys".
    std::string count = check.complete ? counted(check.keysFound, "candidate key", "candidate keys")
                                       : "at least " + counted(check.keysFound, "candidate key",
                                                               "candidate keys");
    std::string text = "The relation has " + count;
    if (!check.complete) text += " (the search stopped at its cap)";
    // When fewer keys are listed than were found, for example 10 of 12, the text ends "; the first
    // 10:".
    if (static_cast<int64_t>(check.keys.size()) < check.keysFound) {
      text += "; the first " + std::to_string(check.keys.size());
    }
    style_.paragraph(out_, text + ":");
    std::vector<ListItem> items;
    for (const ColumnSet& key : check.keys) items.push_back({columnSet(key), {}});
    if (!items.empty()) style_.list(out_, items);
  }

  void writeClosures(const std::vector<NamedClosure>& closures) {
    checkHeading("Closures");
    std::vector<ListItem> items;
    for (const NamedClosure& closure : closures) {
      items.push_back({"The closure of " + columnSet(closure.of) + " is " +
                           columnSet(closure.closure),
                       {}});
    }
    if (!items.empty()) style_.list(out_, items);
  }

  void writeNormalForms(const std::vector<ComponentNormalForm>& forms) {
    checkHeading("Normal forms");
    std::vector<ListItem> items;
    for (size_t row = 0; row < forms.size(); ++row) {
      items.push_back({rowName(static_cast<int64_t>(row)) + ": " + normalFormText(forms[row]), {}});
      // Only every 256th item checks the buffer, and that check covers the text already waiting in
      // out_.
      if (items.size() % 256 == 0) flushIfLarge();
    }
    if (!items.empty()) style_.list(out_, items);
  }

  std::string normalFormText(const ComponentNormalForm& form) const {
    std::string text;
    switch (form.form) {
      case NormalForm::kBcnf:
        text = "BCNF";
        break;
      case NormalForm::kThird:
        text = "3NF, not BCNF: in " + functionalText(*form.bcnfViolation) + ", " +
               columnSet(form.bcnfViolation->left) + " is not a superkey";
        break;
      case NormalForm::kNeither:
        text = "neither 3NF nor BCNF: in " + functionalText(*form.thirdViolation) + ", " +
               columnSet(form.thirdViolation->left) + " is not a superkey and " +
               attribute(form.thirdViolation->right) + " is not prime";
        break;
      case NormalForm::kNotChecked:
        // An unchecked component returns straight away, so it never gets a 4NF note.
        return "not checked";
    }
    // A 4NF violation is appended to any of the three checked forms.
    if (form.fourthViolation) {
      const auto& [left, right] = *form.fourthViolation;
      text += "; not 4NF: in " + columnSet(left) + style_.multivaluedArrow() + columnSet(right) +
              ", " + columnSet(left) + " is not a superkey";
    }
    return text;
  }

  // The component added, the chase with it added, and the dependency that would do as well.
  void writeRepair(const RepairCheck& repair) {
    checkHeading("Repair");
    // The new component comes after the existing rows, so with three components it is named R4.
    int64_t added = scope_.model.rowCount();
    std::vector<std::string> names;
    for (int32_t column : repair.added) names.push_back(attribute(column));
    style_.paragraph(out_, "Adding the component " + rowName(added) + ": " +
                               (names.empty() ? "no attribute" : joined(names)) +
                               " makes the join lossless.");
    writeRepairChase(tableauWithComponent(scope_.model, repair.added));
    if (repair.twoComponentDependency) {
      const auto& [left, right] = *repair.twoComponentDependency;
      style_.paragraph(out_, "As it stands, the join would be lossless if " + columnSet(left) +
                                 style_.arrow() + columnSet(right) + " held.");
    }
  }

  // The chase of the repaired tableau, listed as the main chase is, symbols named after it.
  void writeRepairChase(const Tableau& repaired) {
    // writeChase records into slice_ whenever it is set, so it is dropped here to keep the
    // repair's steps out of it.
    slice_.reset();
    SymbolNames names(repaired);
    // The repaired tableau's symbol names are swapped in for this chase only and swapped back at
    // the end.
    std::swap(scope_.names, names);
    // The pass counters are reset so that the repair's list starts again from pass 1.
    passShown_ = 0;
    passListOpen_ = false;
    bool leftOut = false;
    int64_t row = -1;
    if (scope_.explanation.general) {
      // The general chase runs on a copy, because `repaired` is const.
      Tableau tableau = repaired;
      GeneralChaseTrace trace = runGeneralChase(tableau, scope_.model.generalDependencies, {},
                                                scope_.options.stepsListed());
      size_t listed = std::min(static_cast<size_t>(trace.stepCount), scope_.options.maxSteps);
      if (scope_.options.steps) writeGeneralSteps(trace, listed);
      leftOut = listed < static_cast<size_t>(trace.stepCount);
      row = trace.distinguishedRow;
    } else {
      SteppedChase chase(repaired, scope_.model.dependencies);
      leftOut = scope_.options.steps
                    ? writeChase(chase)
                    : walkChase(chase, scope_.options.maxSteps, [](const ChaseStep&) {});
      row = chase.distinguishedRow();
    }
    std::swap(scope_.names, names);
    // The closing line is written only when the listing did not already say that the row became
    // distinguished, that is, when steps were capped or not listed.
    if (row >= 0 && (leftOut || !scope_.options.steps)) {
      style_.paragraph(out_, "With it added, the chase makes " + rowName(row) +
                                 " all distinguished.");
    }
  }

  void writeWhyLossless() {
    checkHeading("Why lossless");
    if (scope_.explanation.general) {
      return style_.paragraph(out_, "Not available for a chase with multivalued or join "
                                    "dependencies.");
    }
    if (!slice_) {
      return style_.paragraph(
          out_, scope_.options.steps
                    ? "Not available: the chase was not listed to the end; --all-steps lists it."
                    : "Not available: the chase was not listed; --steps lists it.");
    }
    // Steps are counted from 0 in the slice and numbered from 1 here, so {0, 2, 5} reads "steps 1,
    // 3 and 6".
    std::vector<size_t> steps = slice_->stepsBehind(distinguishedRow_);
    if (steps.empty()) {
      return style_.paragraph(out_, "The all-distinguished row depends on no step.");
    }
    std::vector<std::string> numbers;
    for (size_t step : steps) numbers.push_back(std::to_string(step + 1));
    std::string last = numbers.back();
    numbers.pop_back();
    std::string list = numbers.empty() ? last : joined(numbers) + " and " + last;
    style_.paragraph(out_, "The all-distinguished row depends on " +
                               std::string(steps.size() == 1 ? "step " : "steps ") + list +
                               " of the " + std::to_string(slice_->stepCount()) +
                               " listed, counted from 1.");
  }

  ReportScope scope_;
  const ReportStyle& style_;
  const ReportSink& sink_;
  std::string out_;
  bool firstHeading_ = true;
  // The highest pass whose heading is written; 0 means none yet.
  int64_t passShown_ = 0;
  // Whether a nested list of items under the current pass is open.
  bool passListOpen_ = false;
  int64_t distinguishedRow_ = -1;    // set by the verdict
  std::optional<ChaseSlice> slice_;  // the main chase's, while it is listed to the end
  bool functionalOnlyNote_ = false;  // the next check heading says the checks read FDs alone
};

std::unique_ptr<ReportStyle> makeStyle(const ReportOptions& options) {
  switch (options.format) {
    case ReportFormat::kMarkdown:
      return makeMarkdownStyle();
    case ReportFormat::kLatex:
      return makeLatexStyle();
    case ReportFormat::kText:
    // JSON reaches here only when writeReport is called with it anyway, and then it gets the
    // plain-text style.
    case ReportFormat::kJson:  // written by writeJsonReport
      break;
  }
  return makeTextStyle(options.colour);
}

}  // namespace

void writeReport(const Explanation& explanation, const ReportOptions& options,
                 const ReportSink& sink) {
  // The style lives on this frame for as long as the writer that borrows it.
  std::unique_ptr<ReportStyle> style = makeStyle(options);
  ReportWriter(explanation, *style, options, sink).write();
}

std::string writeReport(const Explanation& explanation, const ReportOptions& options) {
  std::string report;
  // Collects every piece from the sink into one string, in the order the writer produces them.
  writeReport(explanation, options, [&](std::string_view piece) { report += piece; });
  return report;
}

}  // namespace lossless

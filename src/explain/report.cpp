#include "explain/report.h"

#include <algorithm>
#include <memory>

#include "driver/section_reader.h"
#include "explain/report_style.h"
#include "explain/symbol_names.h"

namespace lossless {
namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view separator = ", ") {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text.append(i > 0 ? separator : "").append(parts[i]);
  return text;
}

std::string rowName(int64_t row) { return "R" + std::to_string(row + 1); }

std::string rowNames(const std::vector<int64_t>& rows) {
  std::vector<std::string> names;
  for (int64_t row : rows) names.push_back(rowName(row));
  return joined(names);
}

// Writes one explained input in one style; each method writes one section.
class ReportWriter {
 public:
  ReportWriter(const Explanation& explanation, const ReportStyle& style)
      : explanation_(explanation),
        model_(explanation.model),
        style_(style),
        names_(explanation.initial) {}

  std::string write(bool steps) {
    writeAttributes();
    writeComponents();
    writeDependencies();
    style_.heading(out_, "Initial tableau");
    writeTableau(explanation_.initial, false);
    if (steps) writeChase();
    style_.heading(out_, "Final tableau (" + style_.markNote() + ")");
    style_.paragraph(out_, chaseSummary());
    writeTableau(explanation_.final, true);
    writeVerdict();
    return out_;
  }

 private:
  std::string attribute(int32_t column) const {
    return style_.escape(model_.registry.name(column));
  }

  std::string columnNames(std::span<const int32_t> columns) const {
    std::vector<std::string> names;
    for (int32_t column : columns) names.push_back(attribute(column));
    return joined(names, ",");
  }

  std::string dependency(size_t index) const {
    const Dependency& dependency = model_.dependencies.dependencies[index];
    std::span<const int32_t> left = model_.dependencies.leftSide(dependency);
    std::string leftSide = left.empty() ? style_.emptyLeftSide() : columnNames(left);
    return leftSide + style_.arrow() + attribute(dependency.rightColumn);
  }

  std::string symbol(int32_t symbol, int32_t column) const {
    return style_.symbol(names_.name(symbol, column));
  }

  void writeAttributes() {
    style_.heading(out_, "Attributes (columns)");
    std::vector<std::string> names;
    for (int32_t column = 0; column < model_.attributeCount(); ++column) {
      names.push_back(attribute(column));
    }
    style_.paragraph(out_, names.empty() ? "none" : joined(names));
  }

  void writeComponents() {
    style_.heading(out_, "Components (rows)");
    std::vector<ListItem> items;
    for (int64_t row = 0; row < model_.rowCount(); ++row) items.push_back({componentText(row), {}});
    writeList(items);
  }

  // A component's attributes once each, in the order written.
  std::string componentText(int64_t row) const {
    std::vector<int32_t> columns;
    std::vector<std::string> names;
    for (int32_t column : model_.components.row(row)) {
      if (std::find(columns.begin(), columns.end(), column) != columns.end()) continue;
      columns.push_back(column);
      names.push_back(attribute(column));
    }
    return rowName(row) + ": " + (names.empty() ? "no attribute" : joined(names));
  }

  // Each line's single-attribute dependencies, and its warnings where the line stood.
  void writeDependencies() {
    style_.heading(out_, "Dependencies");
    std::vector<ListItem> items;
    for (const DependencyLineRecord& line : explanation_.dependencyLines) {
      for (size_t k = line.firstDependency; k < line.endDependency; ++k) {
        items.push_back({dependency(k), {}});
      }
      for (const std::string& warning : line.warnings) {
        std::string text = "line " + std::to_string(line.lineNumber) + ": warning: " + warning;
        items.push_back({style_.warning(style_.escape(text)), {}});
      }
    }
    writeList(items);
  }

  void writeList(const std::vector<ListItem>& items) {
    if (items.empty()) {
      style_.paragraph(out_, "none");
    } else {
      style_.list(out_, items);
    }
  }

  void writeTableau(const Tableau& tableau, bool markChanges) {
    if (tableau.rowCount == 0 || tableau.attributeCount == 0) {
      style_.paragraph(out_, tableau.rowCount == 0 ? "no rows" : "no columns");
      return;
    }
    TableauView view = columnsView();
    for (int64_t row = 0; row < tableau.rowCount; ++row) {
      view.rows.push_back(tableauRow(tableau, row, markChanges));
    }
    style_.tableau(out_, view);
  }

  TableauRow tableauRow(const Tableau& tableau, int64_t row, bool markChanges) const {
    TableauRow line{rowName(row), {}};
    for (int32_t column = 0; column < tableau.attributeCount; ++column) {
      int32_t symbol = tableau.at(row, column);
      bool changed = markChanges && symbol != explanation_.initial.at(row, column);
      line.cells.push_back({names_.name(symbol, column), changed});
    }
    return line;
  }

  TableauView columnsView() const {
    TableauView view;
    for (int32_t column = 0; column < model_.attributeCount(); ++column) {
      view.columns.emplace_back(model_.registry.name(column));
    }
    return view;
  }

  void writeChase() {
    style_.heading(out_, "Chase");
    const ChaseTrace& trace = explanation_.trace;
    if (trace.passes == 0) {
      style_.paragraph(out_, rowName(trace.distinguishedRow) +
                                 " is all distinguished from the start: no dependency is applied.");
      return;
    }
    if (model_.dependencies.dependencyCount() == 0) {
      style_.paragraph(out_, "There is no dependency to apply.");
      return;
    }
    style_.paragraph(out_,
                     "Applications that change a cell, pass by pass, dependencies in list order:");
    style_.list(out_, passItems());
  }

  std::vector<ListItem> passItems() const {
    const ChaseTrace& trace = explanation_.trace;
    std::vector<ListItem> items;
    for (int64_t pass = 1; pass <= trace.passes; ++pass) {
      items.push_back({"Pass " + std::to_string(pass), {}});
    }
    for (const ChaseStep& step : trace.steps)
      items[step.pass - 1].children.push_back(stepText(step));
    std::vector<std::string>& last = items.back().children;
    if (trace.distinguishedRow >= 0) {
      last.push_back(rowName(trace.distinguishedRow) +
                     " is now all distinguished: the chase stops.");
    } else {
      last.push_back("No dependency changes a cell: the chase has reached its fixpoint.");
    }
    return items;
  }

  // "X->a: rows agree on X[, as do other rows]; b.. becomes a.. in rows[; ...]"
  std::string stepText(const ChaseStep& step) const {
    const Dependency& applied = model_.dependencies.dependencies[step.dependency];
    std::span<const int32_t> left = model_.dependencies.leftSide(applied);
    std::string text = dependency(step.dependency) + ": " + rowNames(step.agreeingRows.front());
    text += " agree on " + (left.empty() ? style_.emptyLeftSide() : columnNames(left));
    for (size_t group = 1; group < step.agreeingRows.size(); ++group) {
      text += ", as do " + rowNames(step.agreeingRows[group]);
    }
    for (const Equation& equation : step.equations) {
      text += "; " + equationText(equation, applied.rightColumn);
    }
    return text;
  }

  std::string equationText(const Equation& equation, int32_t column) const {
    std::vector<std::string> replaced;
    for (int32_t from : equation.symbols) replaced.push_back(symbol(from, column));
    return joined(replaced) + (replaced.size() > 1 ? " become " : " becomes ") +
           symbol(equation.into, column) + " in " + rowNames(equation.rows);
  }

  std::string chaseSummary() const {
    const ChaseTrace& trace = explanation_.trace;
    std::string passes = std::to_string(trace.passes) + (trace.passes == 1 ? " pass" : " passes");
    if (trace.passes == 0) return "No dependency was applied.";
    if (trace.distinguishedRow >= 0) {
      return "The chase stopped in pass " + std::to_string(trace.passes) + ", when " +
             rowName(trace.distinguishedRow) + " became all distinguished.";
    }
    return "The chase stopped after " + passes + ", at its fixpoint.";
  }

  void writeVerdict() {
    style_.heading(out_, "Verdict");
    style_.paragraph(out_,
                     style_.verdict(verdictLine(explanation_.lossless), explanation_.lossless));
    if (explanation_.lossless) {
      writeLosslessReason();
    } else {
      writeLossyProof();
    }
  }

  void writeLosslessReason() {
    style_.paragraph(out_, "Lossless: row " + rowName(explanation_.trace.distinguishedRow) +
                               " of the final tableau is all distinguished,\nso every relation "
                               "that satisfies the dependencies\nis the natural join of its "
                               "projections onto the components.");
  }

  void writeLossyProof() {
    style_.paragraph(out_,
                     "Not lossless: the chase has reached its fixpoint and no row is all "
                     "distinguished.\nRead as a relation, the final tableau satisfies every "
                     "dependency:");
    writeCounterexample();
    style_.paragraph(out_,
                     "yet the natural join of its projections onto the components contains "
                     "the tuple\n" +
                         distinguishedTuple() + ", which is none of its rows.");
  }

  void writeCounterexample() {
    TableauView view = columnsView();
    for (const std::vector<int32_t>& tuple : counterexample(explanation_.final)) {
      TableauRow line;
      for (int32_t column = 0; column < model_.attributeCount(); ++column) {
        line.cells.push_back({names_.name(tuple[column], column), false});
      }
      view.rows.push_back(std::move(line));
    }
    if (view.rows.empty() || view.columns.empty()) {
      style_.paragraph(out_, "the empty relation");
    } else {
      style_.tableau(out_, view);
    }
  }

  std::string distinguishedTuple() const {
    std::vector<std::string> symbols;
    for (int32_t column = 0; column < model_.attributeCount(); ++column) {
      symbols.push_back(symbol(0, column));
    }
    return "(" + joined(symbols) + ")";
  }

  const Explanation& explanation_;
  const Model& model_;
  const ReportStyle& style_;
  SymbolNames names_;
  std::string out_;
};

std::unique_ptr<ReportStyle> makeStyle(const ReportOptions& options) {
  switch (options.format) {
    case ReportFormat::kMarkdown:
      return makeMarkdownStyle();
    case ReportFormat::kLatex:
      return makeLatexStyle();
    case ReportFormat::kText:
      break;
  }
  return makeTextStyle(options.colour);
}

}  // namespace

std::string writeReport(const Explanation& explanation, const ReportOptions& options) {
  std::unique_ptr<ReportStyle> style = makeStyle(options);
  std::string report = ReportWriter(explanation, *style).write(options.steps);
  report.erase(report.find_last_not_of('\n') + 1);
  return report + '\n';
}

}  // namespace lossless

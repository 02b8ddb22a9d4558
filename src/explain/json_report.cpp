/*
 * Streams the JSON form of an explanation as one compact object through a ReportSink. JsonWriter
 * writes it member by member in a fixed order: schema, input, attributes, components,
 * dependencies, warnings, initial tableau, chase, verdict, checks when asked, then leftOut. It
 * writes arrays an element at a time, so no tableau or step list is ever built as one Json value.
 * The functional chase is replayed here with SteppedChase, while the general chase's stored trace
 * is only read. The writer carries state between members: firstMember_ for commas, finalRows_ from
 * the last tableau written, distinguishedRow_ from the verdict for the checks, and slice_
 * collected from listed steps for whyLossless.
 */
#include "explain/json_report.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "explain/chase_slice.h"
#include "explain/report_checks.h"
#include "explain/report_scope.h"
#include "explain/traced_chase.h"

namespace lossless {
namespace {

using Json = nlohmann::ordered_json;

// Compact, UTF-8 as it is; an invalid byte cannot be written in JSON, so it becomes U+FFFD.
std::string dumped(const Json& value) {
  // Indent -1 writes no whitespace; ensure_ascii false keeps UTF-8 bytes as they are; the replace
  // handler puts U+FFFD in place of an invalid byte instead of throwing.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes one document member by member; tableaux and steps go out a row or a step at a time.
class JsonWriter {
 public:
  JsonWriter(const Explanation& explanation, const ReportOptions& options, const ReportSink& sink)
      : scope_(explanation, options), sink_(sink) {}

  void write(std::string_view inputName) {
    sink_("{");
    member("schema", kJsonSchemaVersion);
    member("input", std::string(inputName));
    member("attributes", attributes());
    arrayMember("components", [&](const Emit& emit) { components(emit); });
    arrayMember("dependencies", [&](const Emit& emit) { dependencies(emit); });
    arrayMember("warnings", [&](const Emit& emit) { warnings(emit); });
    tableauMember("initialTableau", scope_.explanation.initial);
    // Each chase writer returns whether steps were cut, which leftOut reports at the end.
    bool stepsLeftOut = scope_.explanation.general ? writeGeneralChase() : writeFunctionalChase();
    // The checks follow the verdict because they read the distinguishedRow_ it sets.
    if (checksAsked(scope_.options)) writeChecks();
    // leftOut comes last, once finalRows_ holds the final tableau's row count.
    member("leftOut", leftOut(stepsLeftOut));
    sink_("}");
  }

 private:
  using Emit = std::function<void(const Json&)>;

  void key(std::string_view name) {
    // The first member of an object gets no leading comma; writeRepair resets the flag to open a
    // nested object.
    sink_((firstMember_ ? "\"" : ",\"") + std::string(name) + "\":");
    firstMember_ = false;
  }
  void member(std::string_view name, const Json& value) {
    key(name);
    sink_(dumped(value));
  }

  // An array written an element at a time, as `produce` hands them to the emitter it is given,
  // so that no array of the size of the input is ever held.
  template <class Produce>
  void writeArray(Produce produce) {
    sink_("[");
    bool first = true;
    // The emitter refers to this call's `first`, so `produce` must emit only while writeArray
    // runs.
    produce(Emit([&](const Json& element) {
      sink_((first ? "" : ",") + dumped(element));
      first = false;
    }));
    sink_("]");
  }
  template <class Produce>
  void arrayMember(std::string_view name, Produce produce) {
    key(name);
    writeArray(produce);
  }

  std::string attribute(int32_t column) const {
    return std::string(scope_.model.registry.name(column));
  }
  std::string symbol(int32_t symbol, int32_t column) const {
    return plainName(scope_.names.name(symbol, column));
  }

  Json attributes() const {
    Json names = Json::array();
    for (int32_t column = 0; column < scope_.model.attributeCount(); ++column) {
      names.push_back(attribute(column));
    }
    return names;
  }

  // Each component's attributes once each, in the order written.
  void components(const Emit& emit) const {
    // Components are capped at maxRows like tableau rows and numbered from 1.
    for (int64_t row = 0; row < listedRows(scope_.model.rowCount()); ++row) {
      Json names = Json::array();
      for (int32_t column : scope_.componentColumns(row)) names.push_back(attribute(column));
      emit({{"row", row + 1}, {"attributes", std::move(names)}});
    }
  }

  bool writeFunctionalChase() {
    SteppedChase chase(scope_.explanation.initial, scope_.model.dependencies);
    // The slice is fed from listed steps, so it exists only when steps are listed and the why
    // check is asked.
    if (scope_.options.checks.why && scope_.options.steps) {
      slice_.emplace(scope_.explanation.initial);
    }
    bool stepsLeftOut = writeSteps(chase);
    // A slice missing steps is dropped, and whyLossless then reports it unavailable.
    if (stepsLeftOut) slice_.reset();
    // The pass count is written only when the walk reached the chase's end.
    if (chase.listedToTheEnd()) member("passes", chase.passes());
    tableauMember("finalTableau", chase.tableau());
    writeVerdict(chase.tableau(), chase.distinguishedRow());
    return stepsLeftOut;
  }

  // The general chase has run to its end already; its steps are listed up to the cap.
  bool writeGeneralChase() {
    const GeneralChaseTrace& trace = scope_.explanation.generalTrace;
    // Steps past maxSteps are not listed; the returned flag records that some were cut.
    size_t listed = std::min(static_cast<size_t>(trace.stepCount), scope_.options.maxSteps);
    if (scope_.options.steps) {
      arrayMember("steps", [&](const Emit& emit) {
        for (size_t i = 0; i < listed; ++i) emit(generalStepJson(trace.steps[i]));
      });
    }
    member("passes", trace.passes);
    const Tableau& final = scope_.explanation.generalFinal;
    tableauMember("finalTableau", final);
    arrayMember("addedRows", [&](const Emit& emit) {
      // Rows from initialRowCount on are those the chase added: 3 initial rows and 5 final give
      // [4,5]. This list is not capped by maxRows.
      for (int64_t row = trace.initialRowCount; row < final.rowCount; ++row) emit(row + 1);
    });
    writeVerdict(final, trace.distinguishedRow);
    return listed < static_cast<size_t>(trace.stepCount);
  }

  Json names(std::span<const int32_t> columns) const {
    Json list = Json::array();
    for (int32_t column : columns) list.push_back(attribute(column));
    return list;
  }

  void dependencies(const Emit& emit) const {
    if (scope_.explanation.general) return generalDependencies(emit);
    const DependencyList& list = scope_.model.dependencies;
    // Walking the line records gives each dependency its source line; numbers follow the model's
    // index from 1.
    for (const DependencyLineRecord& line : scope_.explanation.dependencyLines) {
      for (size_t k = line.firstDependency; k < line.endDependency; ++k) {
        Json left = Json::array();
        for (int32_t column : list.leftSide(static_cast<int64_t>(k)))
          left.push_back(attribute(column));
        emit({{"number", k + 1},
              {"line", line.lineNumber},
              {"left", std::move(left)},
              {"right", attribute(list.rightColumn(static_cast<int64_t>(k)))}});
      }
    }
  }

  // As for functional dependencies, with each one's kind: a multivalued dependency's right
  // side is a list of names, and a join dependency has components in place of sides.
  void generalDependencies(const Emit& emit) const {
    // Indexed by the kind's integer value, so the order must match DependencyKind's values 0, 1,
    // 2.
    static constexpr const char* kKindNames[] = {"functional", "multivalued", "join"};
    const std::vector<GeneralDependency>& list = scope_.model.generalDependencies.dependencies;
    for (const DependencyLineRecord& line : scope_.explanation.dependencyLines) {
      for (size_t k = line.firstDependency; k < line.endDependency; ++k) {
        const GeneralDependency& dependency = list[k];
        Json entry = {{"number", k + 1},
                      {"line", line.lineNumber},
                      {"kind", kKindNames[static_cast<int>(dependency.kind)]}};
        if (dependency.kind == DependencyKind::kJoin) {
          entry["components"] = Json::array();
          for (const auto& component : dependency.components) {
            entry["components"].push_back(names(component));
          }
        } else {
          entry["left"] = names(dependency.left);
          // A functional dependency's right side is one column, the front of its list.
          entry["right"] = dependency.kind == DependencyKind::kFunctional
                               ? Json(attribute(dependency.right.front()))
                               : names(dependency.right);
        }
        emit(entry);
      }
    }
  }

  void warnings(const Emit& emit) const {
    // Only the warnings kept under the cap; their total goes in leftOut.
    for (const DependencyLineRecord& line : scope_.explanation.dependencyLines) {
      for (const std::string& warning : line.warnings) {
        emit({{"line", line.lineNumber}, {"text", warning}});
      }
    }
  }

  Json tableauRow(const Tableau& tableau, int64_t row) const {
    // Cells are stored row after row, so a row starts at row * attributeCount.
    return cellsJson(std::span<const int32_t>(tableau.cells)
                         .subspan(static_cast<size_t>(row) * tableau.attributeCount,
                                  static_cast<size_t>(tableau.attributeCount)));
  }

  // The symbols of a row's shown columns.
  Json cellsJson(std::span<const int32_t> row) const {
    Json cells = Json::array();
    // Columns past shownColumns are left out; leftOut gives their count.
    for (size_t column = 0; column < scope_.shownColumns; ++column) {
      cells.push_back(symbol(row[column], static_cast<int32_t>(column)));
    }
    return cells;
  }

  void tableauMember(std::string_view name, const Tableau& tableau) {
    // The final tableau is written after the initial one, so the last call leaves the final row
    // count here.
    finalRows_ = tableau.rowCount;
    arrayMember(name, [&](const Emit& emit) {
      for (int64_t row = 0; row < listedRows(tableau.rowCount); ++row) {
        emit(tableauRow(tableau, row));
      }
    });
  }

  // The rows listed of `count`: all, or the first maxRows.
  int64_t listedRows(int64_t count) const {
    // maxRows may be SIZE_MAX, so the comparison is done in size_t; the result never exceeds
    // count.
    return static_cast<int64_t>(std::min(static_cast<size_t>(count), scope_.options.maxRows));
  }
  // Judged on the initial tableau: when its rows are cut, equate steps also carry full counts.
  bool rowsCut() const { return listedRows(scope_.explanation.initial.rowCount) <
                                scope_.explanation.initial.rowCount; }
  bool listed(int64_t row) const { return static_cast<size_t>(row) < scope_.options.maxRows; }

  // Follows the chase; true when applications after the last one walked were left out.
  bool writeSteps(SteppedChase& chase) {
    size_t limit = scope_.options.maxSteps;
    // With steps off, the chase is still walked with the same limit and nothing written, so the
    // cut flag is still returned.
    if (!scope_.options.steps) return walkChase(chase, limit, [](const ChaseStep&) {});
    bool leftOut = false;
    arrayMember("steps", [&](const Emit& emit) {
      leftOut = walkChase(chase, limit, [&](const ChaseStep& step) {
        if (slice_) {
          const DependencyList& list = scope_.model.dependencies;
          // Each listed step is added to the slice with its dependency's sides.
          slice_->add(step, list.leftSide(step.dependency), list.rightColumn(step.dependency));
        }
        emit(stepJson(step));
      });
    });
    return leftOut;
  }

  Json stepJson(const ChaseStep& step) const {
    int32_t column = scope_.model.dependencies.rightColumn(static_cast<int64_t>(step.dependency));
    return equateJson(step, column);
  }

  // A step that equated symbols, of either chase: the rows that agreed and each cell changed.
  template <class Step>
  Json equateJson(const Step& step, int32_t column) const {
    Json groups = Json::array();
    int64_t agreeing = 0;
    // Groups list only rows among those shown, but `agreeing` counts every row: with maxRows 2,
    // group {0,3,4} writes [1] and adds 3.
    for (const std::vector<int64_t>& group : step.agreeingRows) {
      groups.push_back(rowNumbers(group, true));
      agreeing += static_cast<int64_t>(group.size());
    }
    int64_t changed = 0;
    Json changes = changesJson(step.merges, column, changed);
    Json json = {{"kind", "equate"},
                 {"pass", step.pass},
                 {"dependency", step.dependency + 1},
                 {"agreeingRows", std::move(groups)},
                 {"changes", std::move(changes)}};
    // The counts are added only when rows are cut, since otherwise the arrays are complete.
    if (rowsCut()) {
      json["agreeingRowCount"] = agreeing;
      json["changeCount"] = changed;
    }
    return json;
  }

  // Each cell an equation changed among the rows listed: its row, column, old and new symbol.
  // `count` adds up all of them.
  Json changesJson(const std::vector<SymbolMerge>& merges, int32_t column, int64_t& count) const {
    Json changes = Json::array();
    for (const SymbolMerge& merge : merges) {
      count += static_cast<int64_t>(merge.rows.size());
      for (size_t i = 0; i < merge.rows.size(); ++i) {
        // Cells of rows not listed are counted but not written.
        if (!listed(merge.rows[i])) continue;
        changes.push_back({{"row", merge.rows[i] + 1},
                           {"column", column + 1},
                           {"old", symbol(merge.from[i], column)},
                           {"new", symbol(merge.into, column)}});
      }
    }
    return changes;
  }

  // An equation as for a functional dependency, or a row added from one source row for each
  // component of the dependency (X,Y then X and the rest, for X->>Y).
  Json generalStepJson(const GeneralChaseStep& step) const {
    const GeneralDependency& applied =
        scope_.model.generalDependencies.dependencies[step.dependency];
    // A negative addedRow marks an equate step, named by the right side's first column.
    if (step.addedRow < 0) return equateJson(step, applied.right.front());
    return {{"kind", "addRow"},
            {"pass", step.pass},
            {"dependency", step.dependency + 1},
            {"sourceRows", rowNumbers(step.sourceRows)},
            {"row", step.addedRow + 1},
            {"cells", cellsJson(step.cells)}};
  }

  // `rows` numbered from 1: all of them, or (onlyListed) those among the rows listed.
  Json rowNumbers(const std::vector<int64_t>& rows, bool onlyListed = false) const {
    Json numbers = Json::array();
    for (int64_t row : rows) {
      if (!onlyListed || listed(row)) numbers.push_back(row + 1);
    }
    return numbers;
  }

  void writeVerdict(const Tableau& final, int64_t distinguishedRow) {
    // A chase that found no distinguished row gives a lossy verdict and a counterexample.
    bool lossless = distinguishedRow >= 0;
    distinguishedRow_ = distinguishedRow;
    member("verdict", std::string(verdictLine(lossless)));
    member("lossless", lossless);
    if (lossless) {
      member("distinguishedRow", distinguishedRow + 1);
      return;
    }
    key("counterexample");
    // The counterexample object is written by hand so that its relation can be streamed row by
    // row.
    sink_("{\"relation\":");
    std::vector<int64_t> relation = counterexampleRows(final);
    int64_t relationRows = static_cast<int64_t>(relation.size());
    writeArray([&](const Emit& emit) {
      for (int64_t k = 0; k < listedRows(relationRows); ++k) emit(tableauRow(final, relation[k]));
    });
    if (listedRows(relationRows) < relationRows) {
      // The relation's full size is given only when its rows were cut.
      sink_(",\"rowCount\":" + std::to_string(relationRows));
    }
    Json tuple = Json::array();
    for (size_t column = 0; column < scope_.shownColumns; ++column) {
      // The tuple takes symbol 0 in each shown column.
      tuple.push_back(symbol(0, static_cast<int32_t>(column)));
    }
    sink_(",\"tuple\":" + dumped(tuple) + "}");
  }

  Json leftOut(bool stepsLeftOut) const {
    Json left = Json::object();
    if (stepsLeftOut) left["steps"] = {{"after", scope_.options.maxSteps}};
    // Rows are reported left out when either the initial or the final tableau was cut.
    if (rowsCut() || listedRows(finalRows_) < finalRows_) {
      left["rows"] = {{"shown", scope_.options.maxRows},
                      {"total", scope_.explanation.initial.rowCount},
                      {"finalTotal", finalRows_}};
    }
    if (scope_.columnsLeftOut() > 0) {
      left["columns"] = {{"shown", scope_.shownColumns}, {"total", scope_.model.attributeCount()}};
    }
    int64_t warnings = scope_.explanation.warningCount;
    // Warnings are reported left out only past the cap, with their full count.
    if (warnings > kMaxWarningsListed) {
      left["warnings"] = {{"listed", kMaxWarningsListed}, {"total", warnings}};
    }
    return left;
  }

  // The sections after the verdict, each a member of its own.
  void writeChecks() {
    // The checks are given the verdict the chase reached.
    ReportChecks checks = runReportChecks(scope_.explanation, distinguishedRow_ >= 0,
                                          scope_.options);
    const DecompositionChecks& decomposition = checks.decomposition;
    if (scope_.explanation.general) member("functionalOnly", decomposition.functionalOnly);
    if (decomposition.preservation) member("preservation", preservationJson(*decomposition.preservation));
    if (decomposition.keys) member("keys", keysJson(*decomposition.keys));
    if (!checks.closures.empty()) {
      Json closures = Json::array();
      for (const NamedClosure& closure : checks.closures) {
        closures.push_back({{"of", names(closure.of)}, {"closure", names(closure.closure)}});
      }
      member("closures", closures);
    }
    if (scope_.options.checks.forms) {
      arrayMember("normalForms", [&](const Emit& emit) {
        int64_t forms = static_cast<int64_t>(decomposition.normalForms.size());
        // One normal form for each component, capped at maxRows like the components.
        for (size_t row = 0; row < static_cast<size_t>(listedRows(forms)); ++row) {
          emit(normalFormJson(row, decomposition.normalForms[row]));
        }
      });
    }
    if (decomposition.repair) writeRepair(*decomposition.repair);
    // whyLossless appears only for a lossless verdict.
    if (scope_.options.checks.why && distinguishedRow_ >= 0) member("whyLossless", whyJson());
  }

  Json functionalJson(const FunctionalDependency& dependency) const {
    return {{"left", names(dependency.left)}, {"right", attribute(dependency.right)}};
  }

  Json preservationJson(const PreservationCheck& check) const {
    Json lost = Json::array();
    for (const PreservationCheck::Lost& entry : check.lost) {
      Json item = functionalJson(entry.dependency);
      item["closure"] = names(entry.closureReached);
      lost.push_back(std::move(item));
    }
    return {{"preserved", check.preserved()}, {"lost", std::move(lost)},
            {"lostCount", check.lostCount}};
  }

  Json keysJson(const KeysCheck& check) const {
    Json keys = Json::array();
    for (const ColumnSet& key : check.keys) keys.push_back(names(key));
    return {{"keys", std::move(keys)}, {"count", check.keysFound}, {"complete", check.complete}};
  }

  Json normalFormJson(size_t row, const ComponentNormalForm& form) const {
    static constexpr const char* kFormNames[] = {"BCNF", "3NF", "neither", "not checked"};
    Json json = {{"row", row + 1}, {"form", kFormNames[static_cast<int>(form.form)]}};
    if (form.bcnfViolation) json["bcnfViolation"] = functionalJson(*form.bcnfViolation);
    if (form.thirdViolation) json["thirdViolation"] = functionalJson(*form.thirdViolation);
    if (form.fourthViolation) {
      json["fourthViolation"] = {{"left", names(form.fourthViolation->first)},
                                 {"right", names(form.fourthViolation->second)}};
    }
    return json;
  }

  // The component added and the chase with it, its steps as the main chase's, symbols named
  // after the repaired tableau; an object written member by member like the document.
  void writeRepair(const RepairCheck& repair) {
    // Resetting the slice keeps the repaired chase's steps out of it, so whyJson then reports it
    // unavailable.
    slice_.reset();
    key("repair");
    sink_("{");
    // Members inside leave the flag false, so the outer member after the repair still gets its
    // comma.
    firstMember_ = true;
    member("row", scope_.model.rowCount() + 1);
    member("added", names(repair.added));
    if (repair.twoComponentDependency) {
      member("twoComponentDependency", {{"left", names(repair.twoComponentDependency->first)},
                                        {"right", names(repair.twoComponentDependency->second)}});
    }
    Tableau repaired = tableauWithComponent(scope_.model, repair.added);
    SymbolNames repairedNames(repaired);
    // While the repaired chase is written, symbol() names cells after the repaired tableau; the
    // swap back at the end restores the original names for later members.
    std::swap(scope_.names, repairedNames);
    bool leftOut = false;
    int64_t row = -1;
    if (scope_.explanation.general) {
      // The repaired general chase runs here, keeping only the steps a report lists.
      GeneralChaseTrace trace = runGeneralChase(repaired, scope_.model.generalDependencies, {},
                                                scope_.options.stepsListed());
      size_t listed = std::min(static_cast<size_t>(trace.stepCount), scope_.options.maxSteps);
      if (scope_.options.steps) {
        arrayMember("steps", [&](const Emit& emit) {
          for (size_t i = 0; i < listed; ++i) emit(generalStepJson(trace.steps[i]));
        });
      }
      leftOut = listed < static_cast<size_t>(trace.stepCount);
      row = trace.distinguishedRow;
    } else {
      SteppedChase chase(repaired, scope_.model.dependencies);
      leftOut = writeSteps(chase);
      row = chase.distinguishedRow();
    }
    std::swap(scope_.names, repairedNames);
    // True only when steps were listed and none was cut.
    member("allStepsListed", scope_.options.steps && !leftOut);
    if (row >= 0) member("distinguishedRow", row + 1);
    sink_("}");
  }

  Json whyJson() const {
    if (!slice_) return {{"available", false}};
    Json steps = Json::array();
    // The slice gives step indexes from 0; the document numbers them from 1.
    for (size_t step : slice_->stepsBehind(distinguishedRow_)) steps.push_back(step + 1);
    return {{"available", true}, {"steps", std::move(steps)}};
  }

  ReportScope scope_;
  const ReportSink& sink_;
  int64_t finalRows_ = 0;  // set when the final tableau is written
  bool firstMember_ = true;
  int64_t distinguishedRow_ = -1;    // set by the verdict
  std::optional<ChaseSlice> slice_;  // the main chase's, while it is listed to the end
};

}  // namespace

void writeJsonReport(std::string_view inputName, const Explanation& explanation,
                     const ReportOptions& options, const ReportSink& sink) {
  // A fresh writer for each document, so no member state carries over between inputs.
  JsonWriter(explanation, options, sink).write(inputName);
}

std::string jsonError(std::string_view inputName, const Status& error) {
  Json document = {{"schema", kJsonSchemaVersion}, {"input", inputName}, {"error", error.reason()}};
  // A line number of 0 means the error has no line, and the member is left out.
  if (error.lineNumber() > 0) document["line"] = error.lineNumber();
  return dumped(document);
}

std::string explainJson(std::string_view inputName, std::string_view inputText,
                        const ReportOptions& options) {
  return explanationJson(
      inputName,
      explainInput(inputText, readingOf(options.generalDependencies), options.stepsListed()),
      options);
}

std::string explanationJson(std::string_view inputName, const Explanation& explanation,
                            const ReportOptions& options) {
  // A refused explanation yields the error document instead of a report.
  if (!explanation.status.ok()) return jsonError(inputName, explanation.status);
  std::string document;
  writeJsonReport(inputName, explanation, options,
                  [&](std::string_view piece) { document += piece; });
  return document;
}

}  // namespace lossless

#include "page_run.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "explain/explanation.h"
#include "explain/json_report.h"
#include "text/section_reader.h"
#include "text/text_run.h"

namespace lossless {
namespace {

using nlohmann::json;

// A message of the text run, "LINE: text" or "text", as a line number (0 for none) and text.
json lineMessage(std::string_view message) {
  size_t digits = 0;
  while (digits < message.size() && std::isdigit(static_cast<unsigned char>(message[digits]))) {
    ++digits;
  }
  if (digits == 0 || message.substr(digits, 2) != ": ") return {{"line", 0}, {"text", message}};
  return {{"line", std::stoll(std::string(message.substr(0, digits)))},
          {"text", message.substr(digits + 2)}};
}

json runJson(const TextRunResult& run) {
  json warnings = json::array();
  for (const std::string& warning : run.warnings) {
    json message = lineMessage(warning);
    std::string text = message["text"];
    constexpr std::string_view kPrefix = "warning: ";
    if (text.starts_with(kPrefix)) message["text"] = text.substr(kPrefix.size());
    warnings.push_back(message);
  }
  json result = {{"output", run.output}, {"warnings", warnings}};
  if (!run.error.empty()) {
    result["error"] = lineMessage(run.error);
  } else {
    result["verdict"] = verdictLine(run.lossless);
    result["lossless"] = run.lossless;
  }
  return result;
}

std::string dump(const json& value) {
  // Text from the page is UTF-8 already; a file's stray byte becomes U+FFFD, never an abort.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// With general dependencies the tool's FD-only run would answer another question, so the run
// is rebuilt around the general chase: the lines the tool copies and its warnings under the
// general reading, then the closing empty line and the verdict of the same Explanation the
// report is written from. A chase past its row limit is the run's error, as in the explainer.
TextRunResult generalRun(std::string_view input, const Explanation& explanation) {
  TextRunResult run = readOnText(input, DependencyReading::kGeneral);
  if (!run.error.empty()) return run;
  run.output.push_back('\n');
  if (!explanation.status.ok()) {
    run.error = explanation.status.toString();
    return run;
  }
  run.lossless = explanation.generalTrace.distinguishedRow >= 0;
  run.output.append(verdictLine(run.lossless)).push_back('\n');
  return run;
}

// A boolean option; any other value, or none, leaves the default (value() would throw, and the
// page's build turns a throw into an abort).
bool flag(const json& settings, const char* key, bool fallback) {
  auto found = settings.find(key);
  return found != settings.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

// The report is spliced in as the explainer writes it, not parsed and written again: it can
// run to a hundred megabytes, so it is copied once.
std::string withReport(std::string document, const std::string& report) {
  document.pop_back();
  document.reserve(document.size() + report.size() + 12);
  return document.append(",\"report\":").append(report).append("}");
}

}  // namespace

std::string runPage(std::string_view input, std::string_view options) {
  json settings = json::parse(options, nullptr, false);
  if (!settings.is_object()) settings = json::object();
  ReportOptions report;  // the explainer's own defaults, caps included
  report.format = ReportFormat::kJson;
  report.generalDependencies = flag(settings, "generalDependencies", false);
  bool withSteps = flag(settings, "report", true);
  auto named = settings.find("inputName");
  std::string name =
      named != settings.end() && named->is_string() ? named->get<std::string>() : "input";
  if (!report.generalDependencies) {
    std::string document = dump({{"run", runJson(runOnText(input))}});
    return withSteps ? withReport(std::move(document), explainJson(name, input, report)) : document;
  }
  Explanation explanation = explainInput(input, DependencyReading::kGeneral);
  std::string document = dump({{"run", runJson(generalRun(input, explanation))}});
  return withSteps ? withReport(std::move(document), explanationJson(name, explanation, report))
                   : document;
}

}  // namespace lossless

#include "page_run.h"

#include <cctype>
#include <nlohmann/json.hpp>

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

}  // namespace

std::string runPage(std::string_view input, std::string_view options) {
  json settings = json::parse(options, nullptr, false);
  if (!settings.is_object()) settings = json::object();
  std::string document = dump({{"run", runJson(runOnText(input))}});
  if (!settings.value("report", true)) return document;
  ReportOptions report;  // the explainer's own defaults, caps included
  report.format = ReportFormat::kJson;
  std::string name = settings.value("inputName", std::string("input"));
  // The report is spliced in as the explainer writes it, not parsed and written again: it
  // can run to a hundred megabytes, so it is copied once.
  std::string explained = explainJson(name, input, report);
  document.pop_back();
  document.reserve(document.size() + explained.size() + 12);
  return document.append(",\"report\":").append(explained).append("}");
}

}  // namespace lossless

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

// Whether `text` is well-formed UTF-8 (no overlong form, surrogate, or code point past
// U+10FFFF): the text JSON can carry as it is.
bool wellFormedUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
    unsigned char lead = byte(0);
    size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3
                                  : lead < 0xF5 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((byte(k) & 0xC0) != 0x80) return false;
    }
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
        (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F)) {
      return false;
    }
    at += length;
  }
  return true;
}

// Each byte of `bytes` as the character of that number, U+0000 to U+00FF: bytes that are not
// UTF-8 carried through JSON unchanged.
std::string byteCharacters(std::string_view bytes) {
  std::string characters;
  characters.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    if (byte < 0x80) {
      characters.push_back(static_cast<char>(byte));
    } else {
      characters.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      characters.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return characters;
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
  if (!wellFormedUtf8(run.output)) result["outputBytes"] = byteCharacters(run.output);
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

// A count option: a positive integer, or the default.
size_t count(const json& settings, const char* key, size_t fallback) {
  auto found = settings.find(key);
  return found != settings.end() && found->is_number_unsigned() && found->get<size_t>() > 0
             ? found->get<size_t>()
             : fallback;
}

}  // namespace

std::string runPage(std::string_view input, std::string_view options) {
  json settings = json::parse(options, nullptr, false);
  if (!settings.is_object()) settings = json::object();
  ReportOptions report;  // the explainer's own defaults, caps included
  report.format = ReportFormat::kJson;
  report.generalDependencies = flag(settings, "generalDependencies", false);
  report.maxRows = count(settings, "rows", kNoLimit);
  report.checks = CheckSections::all();
  auto closures = settings.find("closures");
  if (closures != settings.end() && closures->is_array()) {
    for (const json& names : *closures) {
      if (names.is_string()) report.closures.push_back(names.get<std::string>());
    }
  }
  bool withSteps = flag(settings, "report", true);
  auto named = settings.find("inputName");
  std::string name =
      named != settings.end() && named->is_string() ? named->get<std::string>() : "input";
  if (!report.generalDependencies) {
    std::string document = dump({{"run", runJson(runOnText(input))}});
    return withSteps ? withReport(std::move(document), explainJson(name, input, report)) : document;
  }
  // The chase keeps only the steps the report lists, and none when there is no report.
  Explanation explanation =
      explainInput(input, DependencyReading::kGeneral, withSteps ? report.stepsListed() : 0);
  std::string document = dump({{"run", runJson(generalRun(input, explanation))}});
  return withSteps ? withReport(std::move(document), explanationJson(name, explanation, report))
                   : document;
}

}  // namespace lossless

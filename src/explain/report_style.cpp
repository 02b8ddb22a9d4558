#include "explain/report_style.h"

namespace lossless {

void ReportStyle::list(std::string& out, const std::vector<ListItem>& items) const {
  openList(out, 0);
  for (const ListItem& entry : items) {
    item(out, 0, entry.text);
    if (entry.children.empty()) continue;
    openList(out, 1);
    for (const std::string& child : entry.children) item(out, 1, child);
    closeList(out, 1);
  }
  closeList(out, 0);
}

namespace {

size_t printableUtf8Length(std::string_view text, size_t at) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (lead > 0xf4 || length == 0 || at + length > text.size()) return 0;
  for (size_t i = at + 1; i < at + length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
  }
  // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
  unsigned char second = byte(at + 1);
  if (lead == 0xc2 && second < 0xa0) return 0;  // C1 controls
  if (lead == 0xe0 && second < 0xa0) return 0;
  if (lead == 0xed && second >= 0xa0) return 0;
  if (lead == 0xf0 && second < 0x90) return 0;
  if (lead == 0xf4 && second >= 0x90) return 0;
  return length;
}

}  // namespace

size_t printableLength(std::string_view text, size_t at) {
  auto lead = static_cast<unsigned char>(text[at]);
  if (lead >= 0x80) return printableUtf8Length(text, at);
  return lead < 0x20 || lead == 0x7f ? 0 : 1;
}

bool isFragileSpace(std::string_view text, size_t at) {
  if (text[at] != ' ') return false;
  return at == 0 || at + 1 == text.size() || text[at - 1] == ' ' || text[at + 1] == ' ';
}

std::string joinDependencyText(const std::vector<std::string>& components, std::string_view bar) {
  std::string text = "*(";
  for (size_t i = 0; i < components.size(); ++i) {
    text.append(i > 0 ? bar : "").append(components[i]);
  }
  return text + ")";
}

std::string hexEscape(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xf]};
}

}  // namespace lossless

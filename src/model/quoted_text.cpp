#include "model/quoted_text.h"

#include <algorithm>

namespace lossless {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// The length that a lead byte announces; 0 for a byte that leads no valid character.
size_t announcedLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xc2) return 0;  // a continuation byte, or the lead of an overlong form
  if (lead < 0xe0) return 2;
  if (lead < 0xf0) return 3;
  return lead < 0xf5 ? 4 : 0;
}

// The length of the UTF-8 character that `text` starts with, or 0 when it starts with no
// valid one: a stray continuation byte, a cut sequence, an overlong form, a surrogate, or a
// code point past U+10FFFF.
size_t utf8Length(std::string_view text) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  size_t length = announcedLength(lead);
  if (length == 0 || length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if (!isContinuation(byte(i))) return 0;
  }
  // The second byte's range rules out the overlong forms, the surrogates and the code points
  // past U+10FFFF.
  if (length == 3 && ((lead == 0xe0 && byte(1) < 0xa0) || (lead == 0xed && byte(1) >= 0xa0))) {
    return 0;
  }
  if (length == 4 && ((lead == 0xf0 && byte(1) < 0x90) || (lead == 0xf4 && byte(1) >= 0x90))) {
    return 0;
  }
  return length;
}

// The next unit to quote: a UTF-8 character, or a single byte that starts none.
std::string_view takeUnit(std::string_view& text) {
  size_t length = std::max<size_t>(utf8Length(text), 1);
  std::string_view unit = text.substr(0, length);
  text.remove_prefix(length);
  return unit;
}

// A terminal acts on these rather than showing them: C0, DEL, and C1 encoded or raw.
bool isControl(std::string_view unit) {
  auto first = static_cast<unsigned char>(unit[0]);
  if (unit.size() == 2) return first == 0xc2 && static_cast<unsigned char>(unit[1]) < 0xa0;
  return unit.size() == 1 && (first < 0x20 || first == 0x7f || (first >= 0x80 && first < 0xa0));
}

bool needsQuotes(std::string_view unit) {
  return isControl(unit) || unit == " " || unit == "'" || unit == "\\";
}

// Whether the byte is shown as it is wherever it stands: printable ASCII but the quote and the
// backslash. Most names are made of these alone, and are copied whole.
bool isPlainByte(char c) { return c >= 0x20 && c < 0x7f && c != '\'' && c != '\\'; }

}  // namespace

std::string hexEscape(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xf]};
}

size_t printableLength(std::string_view text, size_t at) {
  size_t length = utf8Length(text.substr(at));
  return length > 0 && !isControl(text.substr(at, length)) ? length : 0;
}

void appendQuoted(std::string& out, std::string_view text) {
  out.push_back('\'');
  auto plain =
      static_cast<size_t>(std::find_if_not(text.begin(), text.end(), isPlainByte) - text.begin());
  out.append(text.substr(0, plain));
  text.remove_prefix(plain);
  while (!text.empty()) {
    std::string_view unit = takeUnit(text);
    if (unit == "\\" || unit == "'") out.push_back('\\');
    if (isControl(unit)) {
      for (unsigned char byte : unit) out += hexEscape(byte);
    } else {
      out.append(unit);
    }
  }
  out.push_back('\'');
}

std::string quoted(std::string_view text) {
  std::string result;
  appendQuoted(result, text);
  return result;
}

void appendQuotedName(std::string& out, std::string_view name) {
  if (name.size() <= kShownNameBytes) return appendQuoted(out, name);
  std::string_view rest = name;
  while (name.size() - rest.size() + std::max<size_t>(utf8Length(rest), 1) <= kShownNameBytes) {
    takeUnit(rest);
  }
  appendQuoted(out, name.substr(0, name.size() - rest.size()));
  out.insert(out.size() - 1, "...");
  out.append(" (").append(std::to_string(name.size())).append(" bytes)");
}

std::string quotedName(std::string_view name) {
  std::string shown;
  appendQuotedName(shown, name);
  return shown;
}

std::string shownName(std::string_view name) {
  bool plain = !name.empty();
  for (std::string_view rest = name; plain && !rest.empty();) plain = !needsQuotes(takeUnit(rest));
  return plain ? std::string(name) : quoted(name);
}

}  // namespace lossless

/*
 * Holds the style code that every format shares. list writes a two-level list through the virtual
 * open, item and close calls. escapeText walks the input by printable length, and small helpers
 * write a byte as hex, find spaces a page would lose, and spell a join dependency.
 */
#include "explain/report_style.h"

namespace lossless {

void ReportStyle::list(std::string& out, const std::vector<ListItem>& items) const {
  openList(out, 0);
  for (const ListItem& entry : items) {
    item(out, 0, entry.text);
    if (entry.children.empty()) continue;
    // Each non-empty child list opens at level 1 right after its parent item and closes before the
    // next item.
    openList(out, 1);
    for (const std::string& child : entry.children) item(out, 1, child);
    closeList(out, 1);
  }
  closeList(out, 0);
}

std::string escapeText(std::string_view raw, AppendByte unprintable, AppendByte ascii) {
  std::string text;
  for (size_t at = 0; at < raw.size(); ++at) {
    size_t length = printableLength(raw, at);
    if (length == 0) {
      unprintable(text, raw, at);
    } else if (length > 1) {
      text += raw.substr(at, length);
      // This skips the rest of a multi-byte character, counting on the loop's increment for the
      // last byte: with length 3 at 5, at becomes 7, then 8.
      at += length - 1;
    } else {
      ascii(text, raw, at);
    }
  }
  return text;
}

void appendHexEscape(std::string& out, std::string_view raw, size_t at) {
  out += hexEscape(raw[at]);
}

bool isFragileSpace(std::string_view text, size_t at) {
  if (text[at] != ' ') return false;
  // Short-circuit order keeps at-1 and at+1 in range, since the first and last bytes return before
  // a neighbour is read.
  return at == 0 || at + 1 == text.size() || text[at - 1] == ' ' || text[at + 1] == ' ';
}

std::string joinDependencyText(const std::vector<std::string>& components, std::string_view bar) {
  std::string text = "*(";
  for (size_t i = 0; i < components.size(); ++i) {
    text.append(i > 0 ? bar : "").append(components[i]);
  }
  return text + ")";
}

}  // namespace lossless

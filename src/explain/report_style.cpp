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

std::string hexEscape(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xf]};
}

}  // namespace lossless

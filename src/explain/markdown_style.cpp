// The Markdown report: a level-3 heading per section, lists, and GitHub tables whose changed
// cells are bold. ASCII punctuation from the input is backslash-escaped, as Markdown allows,
// since a name at the start of a list item or next to another could read as markup; only the
// marks that Markdown never reads as markup there are left as they are. A space that the page
// would drop or merge is shown as an open box, so no name indents a paragraph into a code
// block or looks like its trimmed twin.
#include <cctype>
#include <string_view>

#include "explain/report_style.h"

namespace lossless {
namespace {

constexpr std::string_view kNeverMarkup = ",:;'\"/?@=";
constexpr std::string_view kVisibleSpace = "\u2423";  // the open box, as in a typed blank

bool needsEscape(char byte) {
  return std::ispunct(static_cast<unsigned char>(byte)) &&
         kNeverMarkup.find(byte) == std::string_view::npos;
}

void appendAscii(std::string& out, std::string_view raw, size_t at) {
  if (isFragileSpace(raw, at)) {
    out += kVisibleSpace;
    return;
  }
  if (needsEscape(raw[at])) out += '\\';
  out += raw[at];
}

class MarkdownStyle : public ReportStyle {
 public:
  std::string escape(std::string_view raw) const override {
    return escapeText(raw, appendHexEscape, appendAscii);
  }
  std::string verdict(std::string_view line, bool) const override {
    return "`" + std::string(line) + "`";
  }
  std::string warning(std::string_view escaped) const override {
    return "*" + std::string(escaped) + "*";
  }
  std::string markNote() const override { return "changed cells in bold"; }

  void heading(std::string& out, std::string_view title, bool) const override {
    out.append("### ").append(title).append("\n\n");
  }
  void paragraph(std::string& out, std::string_view text) const override {
    out.append(text).append("\n\n");
  }
  void openList(std::string&, int) const override {}
  void item(std::string& out, int level, std::string_view text) const override {
    out.append(level > 0 ? "  - " : "- ").append(text).push_back('\n');
  }
  void closeList(std::string& out, int level) const override {
    if (level == 0) out += '\n';
  }
  void tableauHead(std::string& out, const TableauView& view) const override {
    std::string header = view.labelled ? "|    |" : "|";
    std::string rule = view.labelled ? "|----|" : "|";
    for (const std::string& column : view.columns) {
      header.append(" ").append(escape(column)).append(" |");
      rule.append("----|");
    }
    out.append(header).append("\n").append(rule).append("\n");
  }
  void tableauRow(std::string& out, const TableauView& view, const TableauRow& row) const override {
    out += view.labelled ? "| " + row.label + " |" : "|";
    for (const SymbolCell& cell : row.cells) {
      std::string name = plainName(cell.name);
      out.append(" ").append(cell.marked ? "**" + name + "**" : name).append(" |");
    }
    out += '\n';
  }
  void tableauEnd(std::string& out) const override { out += '\n'; }
};

}  // namespace

std::unique_ptr<ReportStyle> makeMarkdownStyle() { return std::make_unique<MarkdownStyle>(); }

}  // namespace lossless

// The text report: sections under a title line, their content indented by two spaces, and
// tableaux in columns aligned by the width that a terminal gives each name and symbol.
#include <algorithm>

#include "explain/report_style.h"

namespace lossless {
namespace {

constexpr std::string_view kIndent = "  ";
constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kChanged = "\x1b[1;33m";
constexpr std::string_view kGreen = "\x1b[32m";
constexpr std::string_view kRed = "\x1b[31m";
constexpr std::string_view kReset = "\x1b[0m";

// Columns on a terminal: one per UTF-8 character, so continuation bytes take none.
size_t displayWidth(std::string_view text) {
  // Counts every byte except UTF-8 continuation bytes (top bits 10): "é" is two bytes, 0xc3 0xa9,
  // and only the first is counted, so its width is 1.
  return std::count_if(text.begin(), text.end(),
                       [](char byte) { return (static_cast<unsigned char>(byte) & 0xc0) != 0x80; });
}

// On a line of only spaces, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// line is erased.
void trimRight(std::string& line) { line.erase(line.find_last_not_of(' ') + 1); }

class TextStyle : public ReportStyle {
 public:
  explicit TextStyle(bool colour) : colour_(colour) {}

  std::string escape(std::string_view raw) const override {
    return escapeText(raw, appendHexEscape,
                      [](std::string& out, std::string_view text, size_t at) { out += text[at]; });
  }
  std::string verdict(std::string_view line, bool lossless) const override {
    return paint(line, lossless ? kGreen : kRed);
  }
  std::string warning(std::string_view escaped) const override { return std::string(escaped); }
  std::string markNote() const override { return "* marks a changed cell"; }

  // Sections are separated by one blank line, and no blank line comes before the first section.
  void heading(std::string& out, std::string_view title, bool first) const override {
    if (!first) out += '\n';
    out += paint(std::string(title) + ":", kBold);
    out += '\n';
  }
  void paragraph(std::string& out, std::string_view text) const override {
    // Each '\n'-separated piece gets its own indented line, so "a\nb" becomes "  a\n  b\n". The
    // loop stops once start reaches the end, so a trailing newline adds no empty line, and empty
    // text writes nothing.
    for (size_t start = 0; start < text.size();) {
      size_t end = std::min(text.find('\n', start), text.size());
      out.append(kIndent).append(text.substr(start, end - start)).push_back('\n');
      start = end + 1;
    }
  }
  void openList(std::string&, int) const override {}
  void item(std::string& out, int level, std::string_view text) const override {
    // A level-0 item gets one indent and a level-1 item gets two, since the loop runs level + 1
    // times.
    for (int i = 0; i <= level; ++i) out.append(kIndent);
    out.append(text).push_back('\n');
  }
  void closeList(std::string&, int) const override {}
  void tableauHead(std::string& out, const TableauView& view) const override;
  void tableauRow(std::string& out, const TableauView& view, const TableauRow& row) const override;
  void tableauEnd(std::string&) const override {}

 private:
  std::string paint(std::string_view text, std::string_view colour) const {
    // Without colour the text comes back unchanged, so plain output contains no escape sequences.
    if (!colour_) return std::string(text);
    return std::string(colour).append(text).append(kReset);
  }

  // The wider of the column's name and its longest cell.
  size_t columnWidth(const TableauView& view, size_t column) const {
    // The header is measured after escaping, which is the form tableauHead prints.
    return std::max(displayWidth(escape(view.columns[column])), view.cellWidths[column]);
  }

  bool colour_;
};

std::string plainCell(const SymbolCell& cell) {
  return plainName(cell.name) + (cell.marked ? "*" : "");
}

// Two spaces beyond the column's width separate it from the next column: with used 2 and width 4,
// this gives 4 spaces.
std::string pad(size_t used, size_t width) { return std::string(width - used + 2, ' '); }

// A relation's rows have no labels; they stand out from the sentences around them.
std::string rowIndent(const TableauView& view) {
  return view.labelled ? std::string(kIndent) : std::string(kIndent) + "  ";
}

void TextStyle::tableauHead(std::string& out, const TableauView& view) const {
  // Unlabelled tables get no blank label area; labelled ones leave labelWidth + 2 blanks, the same
  // space pad puts after each row's label.
  std::string line = rowIndent(view) + std::string(view.labelled ? view.labelWidth + 2 : 0, ' ');
  for (size_t c = 0; c < view.columns.size(); ++c) {
    std::string header = escape(view.columns[c]);
    line += header + pad(displayWidth(header), columnWidth(view, c));
  }
  trimRight(line);
  out += line + '\n';
}

void TextStyle::tableauRow(std::string& out, const TableauView& view, const TableauRow& row) const {
  std::string line = rowIndent(view);
  if (view.labelled) line += row.label + pad(row.label.size(), view.labelWidth);
  for (size_t c = 0; c < row.cells.size(); ++c) {
    std::string cell = plainCell(row.cells[c]);
    // The padding is measured on the unpainted cell, so colour bytes add nothing to the alignment.
    line += (row.cells[c].marked ? paint(cell, kChanged) : cell) +
            pad(cell.size(), columnWidth(view, c));
  }
  // The last column's padding is trimmed off, so no line ends in spaces.
  trimRight(line);
  out += line + '\n';
}

}  // namespace

std::unique_ptr<ReportStyle> makeTextStyle(bool colour) {
  return std::make_unique<TextStyle>(colour);
}

}  // namespace lossless

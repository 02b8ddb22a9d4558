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
  return std::count_if(text.begin(), text.end(),
                       [](char byte) { return (static_cast<unsigned char>(byte) & 0xc0) != 0x80; });
}

void trimRight(std::string& line) { line.erase(line.find_last_not_of(' ') + 1); }

class TextStyle : public ReportStyle {
 public:
  explicit TextStyle(bool colour) : colour_(colour) {}

  std::string escape(std::string_view raw) const override {
    std::string text;
    for (char byte : raw) {
      if (isControlByte(byte)) {
        text += hexEscape(byte);
      } else {
        text += byte;
      }
    }
    return text;
  }
  std::string symbol(const SymbolName& name) const override { return plainName(name); }
  std::string arrow() const override { return "->"; }
  std::string emptyLeftSide() const override { return "{}"; }
  std::string verdict(std::string_view line, bool lossless) const override {
    return paint(line, lossless ? kGreen : kRed);
  }
  std::string warning(std::string_view escaped) const override { return std::string(escaped); }
  std::string markNote() const override { return "* marks a changed cell"; }

  void heading(std::string& out, std::string_view title) const override {
    if (!out.empty()) out += '\n';
    out += paint(std::string(title) + ":", kBold);
    out += '\n';
  }
  void paragraph(std::string& out, std::string_view text) const override {
    for (size_t start = 0; start < text.size();) {
      size_t end = std::min(text.find('\n', start), text.size());
      out.append(kIndent).append(text.substr(start, end - start)).push_back('\n');
      start = end + 1;
    }
  }
  void list(std::string& out, const std::vector<ListItem>& items) const override {
    for (const ListItem& item : items) {
      out.append(kIndent).append(item.text).push_back('\n');
      for (const std::string& child : item.children) {
        out.append(kIndent).append(kIndent).append(child).push_back('\n');
      }
    }
  }
  void tableau(std::string& out, const TableauView& view) const override;

 private:
  std::string paint(std::string_view text, std::string_view colour) const {
    if (!colour_) return std::string(text);
    return std::string(colour).append(text).append(kReset);
  }

  bool colour_;
};

std::string plainCell(const SymbolCell& cell) {
  return plainName(cell.name) + (cell.marked ? "*" : "");
}

void TextStyle::tableau(std::string& out, const TableauView& view) const {
  size_t labelWidth = 0;
  for (const TableauRow& row : view.rows) labelWidth = std::max(labelWidth, row.label.size());
  std::vector<std::string> header;
  std::vector<size_t> widths;
  for (const std::string& column : view.columns) {
    header.push_back(escape(column));
    widths.push_back(displayWidth(header.back()));
  }
  for (const TableauRow& row : view.rows) {
    for (size_t c = 0; c < row.cells.size(); ++c) {
      widths[c] = std::max(widths[c], plainCell(row.cells[c]).size());
    }
  }
  auto pad = [](size_t used, size_t width) { return std::string(width - used + 2, ' '); };
  // A relation's rows have no labels; they stand out from the sentences around them.
  std::string indent = labelWidth > 0 ? std::string(kIndent) : std::string(kIndent) + "  ";
  std::string line = indent + std::string(labelWidth ? labelWidth + 2 : 0, ' ');
  for (size_t c = 0; c < header.size(); ++c) {
    line += header[c] + pad(displayWidth(header[c]), widths[c]);
  }
  trimRight(line);
  out += line + '\n';
  for (const TableauRow& row : view.rows) {
    line = indent;
    if (labelWidth) line += row.label + pad(row.label.size(), labelWidth);
    for (size_t c = 0; c < row.cells.size(); ++c) {
      std::string cell = plainCell(row.cells[c]);
      line += (row.cells[c].marked ? paint(cell, kChanged) : cell) + pad(cell.size(), widths[c]);
    }
    trimRight(line);
    out += line + '\n';
  }
}

}  // namespace

std::unique_ptr<ReportStyle> makeTextStyle(bool colour) {
  return std::make_unique<TextStyle>(colour);
}

std::string hexEscape(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xf]};
}

}  // namespace lossless

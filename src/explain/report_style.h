// How one report format writes the report's pieces: inline pieces (names, symbols, arrows)
// that the report joins into its sentences, and blocks (headings, paragraphs, lists, tableaux)
// that it appends in order. A style escapes every byte that comes from the input, so any
// attribute name reaches the page as written.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "explain/symbol_names.h"

namespace lossless {

struct SymbolCell {
  SymbolName name;
  bool marked = false;  // changed by the chase
};

struct TableauRow {
  std::string label;  // "R1", or empty for a row of a relation
  std::vector<SymbolCell> cells;
};

struct TableauView {
  std::vector<std::string> columns;  // attribute names as read
  std::vector<TableauRow> rows;
};

// A list item and the items nested under it, their text already written in the style.
struct ListItem {
  std::string text;
  std::vector<std::string> children;
};

class ReportStyle {
 public:
  virtual ~ReportStyle() = default;

  virtual std::string escape(std::string_view raw) const = 0;
  virtual std::string symbol(const SymbolName& name) const = 0;
  virtual std::string arrow() const = 0;
  virtual std::string emptyLeftSide() const = 0;
  virtual std::string verdict(std::string_view line, bool lossless) const = 0;
  virtual std::string warning(std::string_view escaped) const = 0;
  virtual std::string markNote() const = 0;  // how changed cells are shown

  virtual void heading(std::string& out, std::string_view title) const = 0;
  virtual void paragraph(std::string& out, std::string_view text) const = 0;
  virtual void list(std::string& out, const std::vector<ListItem>& items) const = 0;
  virtual void tableau(std::string& out, const TableauView& view) const = 0;
};

// Aligned columns for a terminal; ANSI colour only when asked for.
std::unique_ptr<ReportStyle> makeTextStyle(bool colour);
// GitHub-flavoured Markdown tables and lists.
std::unique_ptr<ReportStyle> makeMarkdownStyle();
// A LaTeX fragment of tabular and itemize environments for a plain article.
std::unique_ptr<ReportStyle> makeLatexStyle();

// "\xNN" for a control byte, which no format may pass on as it is.
std::string hexEscape(unsigned char byte);
inline bool isControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

}  // namespace lossless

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
#include "model/quoted_text.h"

namespace lossless {

struct SymbolCell {
  SymbolName name;
  bool marked = false;  // changed by the chase
};

struct TableauRow {
  std::string label;  // "R1", or empty for a row of a relation
  std::vector<SymbolCell> cells;
};

// What a tableau's rows share; the rows follow one at a time.
struct TableauView {
  std::vector<std::string> columns;  // attribute names as read, of the columns shown
  bool labelled = true;              // rows are named; a relation's rows are not
  size_t labelWidth = 0;             // the longest label
  std::vector<size_t> cellWidths;    // each column's longest plain cell, its mark included
};

// A list item and the items nested under it, their text already written in the style.
struct ListItem {
  std::string text;
  std::vector<std::string> children;
};

// "*(A,B|B,C)", with `bar` between the components.
std::string joinDependencyText(const std::vector<std::string>& components, std::string_view bar);

class ReportStyle {
 public:
  virtual ~ReportStyle() = default;

  virtual std::string escape(std::string_view raw) const = 0;
  // The notation is plain text unless a style sets its own: a1, b12, ->, ->>, *(A|B), {}.
  virtual std::string symbol(const SymbolName& name) const { return plainName(name); }
  virtual std::string arrow() const { return "->"; }
  virtual std::string multivaluedArrow() const { return "->>"; }
  // A join dependency over components whose names are already written in the style.
  virtual std::string joinDependency(const std::vector<std::string>& components) const {
    return joinDependencyText(components, "|");
  }
  virtual std::string emptyLeftSide() const { return "{}"; }
  virtual std::string verdict(std::string_view line, bool lossless) const = 0;
  virtual std::string warning(std::string_view escaped) const = 0;
  virtual std::string markNote() const = 0;  // how changed cells are shown

  // `first` for the report's first heading.
  virtual void heading(std::string& out, std::string_view title, bool first) const = 0;
  virtual void paragraph(std::string& out, std::string_view text) const = 0;
  // A list is opened, given its items, and closed; level 1 nests in the item before.
  virtual void openList(std::string& out, int level) const = 0;
  virtual void item(std::string& out, int level, std::string_view text) const = 0;
  virtual void closeList(std::string& out, int level) const = 0;
  virtual void tableauHead(std::string& out, const TableauView& view) const = 0;
  virtual void tableauRow(std::string& out, const TableauView& view,
                          const TableauRow& row) const = 0;
  virtual void tableauEnd(std::string& out) const = 0;

  // A whole list with its nested items.
  void list(std::string& out, const std::vector<ListItem>& items) const;
};

// Aligned columns for a terminal; ANSI colour only when asked for.
std::unique_ptr<ReportStyle> makeTextStyle(bool colour);
// GitHub-flavoured Markdown tables and lists.
std::unique_ptr<ReportStyle> makeMarkdownStyle();
// A LaTeX fragment of tabular and itemize environments for a plain article.
std::unique_ptr<ReportStyle> makeLatexStyle();

// `raw` as a format writes it: a byte that must be escaped (see printableLength) as
// `unprintable` appends it, printable ASCII as `ascii` appends the byte at `at` (given the whole
// text, for the spaces a page would lose), and every other UTF-8 character as it is.
using AppendByte = void (*)(std::string& out, std::string_view raw, size_t at);
std::string escapeText(std::string_view raw, AppendByte unprintable, AppendByte ascii);
// Appends the byte at `at` as \xHH, as the plain formats escape.
void appendHexEscape(std::string& out, std::string_view raw, size_t at);

// True for a space that a typeset page would lose or merge: at either end of the text, or
// next to another space. Markdown and LaTeX show such spaces as a visible blank, so that a
// name stays distinct from its trimmed twin.
bool isFragileSpace(std::string_view text, size_t at);

}  // namespace lossless

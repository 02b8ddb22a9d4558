// The LaTeX report: a fragment for the body of a plain article, with starred subsections,
// itemize lists and tabular tableaux in the textbook's a/b notation; changed cells are set in
// bold. Every byte of the input that TeX would read as a command is spelled out; UTF-8, which
// LaTeX reads by default, is kept as it is, and other bytes outside printable ASCII are
// written as \xNN.
#include <string_view>

#include "explain/report_style.h"

namespace lossless {
namespace {

// Turns the report into LaTeX through the ReportStyle hooks. LatexStyle answers each hook with
// LaTeX markup, and the two append helpers below are handed to escapeText whenever a name from the
// input is escaped. latexSpelling maps each ASCII byte that TeX treats specially to text that
// prints it. An empty result means the byte needs no spelling and is copied as it is. Symbols are
// set in math mode as a letter with a subscripted index, and tableaux as tabular environments that
// gain a label column when the view is labelled.
std::string_view latexSpelling(char byte) {
  switch (byte) {
    case '\\':
      return "\\textbackslash{}";
    case '{':
      return "\\{";
    case '}':
      return "\\}";
    case '$':
      return "\\$";
    case '&':
      return "\\&";
    case '#':
      return "\\#";
    case '_':
      return "\\_";
    case '%':
      return "\\%";
    case '~':
      return "\\textasciitilde{}";
    case '^':
      return "\\textasciicircum{}";
    case '<':
      return "\\textless{}";
    case '>':
      return "\\textgreater{}";
    case '|':
      return "\\textbar{}";
    case '-':
      return "-{}";  // no en dash from "--"
    default:
      return {};
  }
}

// Keeps hexEscape's spelling of the byte but swaps its first character for \textbackslash{},
// because a bare backslash would start a TeX command.
void appendTexHexEscape(std::string& out, std::string_view raw, size_t at) {
  out += "\\textbackslash{}" + hexEscape(raw[at]).substr(1);
}

// Checks in this order: a space that isFragileSpace flags becomes a visible-space glyph, then a
// byte with a LaTeX spelling, and only then is the byte copied unchanged.
void appendAscii(std::string& out, std::string_view raw, size_t at) {
  if (isFragileSpace(raw, at)) {
    out += "\\textvisiblespace{}";
  } else if (std::string_view spelling = latexSpelling(raw[at]); !spelling.empty()) {
    out += spelling;
  } else {
    out += raw[at];
  }
}

class LatexStyle : public ReportStyle {
 public:
  std::string escape(std::string_view raw) const override {
    return escapeText(raw, appendTexHexEscape, appendAscii);
  }
  std::string symbol(const SymbolName& name) const override { return "$" + mathSymbol(name) + "$"; }
  std::string arrow() const override { return "$\\rightarrow$"; }
  // The negative thin spaces (\!) pull the two arrows together so that they read as one
  // double-headed arrow.
  std::string multivaluedArrow() const override { return "$\\rightarrow\\!\\!\\rightarrow$"; }
  std::string joinDependency(const std::vector<std::string>& components) const override {
    return joinDependencyText(components, "\\textbar{}");
  }
  std::string emptyLeftSide() const override { return "$\\emptyset$"; }
  std::string verdict(std::string_view line, bool) const override {
    return "\\texttt{" + std::string(line) + "}";
  }
  std::string warning(std::string_view escaped) const override {
    return "\\textit{" + std::string(escaped) + "}";
  }
  std::string markNote() const override { return "changed cells in bold"; }

  void heading(std::string& out, std::string_view title, bool) const override {
    out.append("\\subsection*{").append(title).append("}\n\n");
  }
  void paragraph(std::string& out, std::string_view text) const override {
    out.append(text).append("\n\n");
  }
  void openList(std::string& out, int level) const override {
    // A nested list is indented by two spaces so that the source shows the nesting.
    out.append(level > 0 ? "  " : "").append("\\begin{itemize}\n");
  }
  void item(std::string& out, int level, std::string_view text) const override {
    out.append(level > 0 ? "  \\item " : "\\item ").append(text).push_back('\n');
  }
  void closeList(std::string& out, int level) const override {
    // Only the outer list is followed by a blank line, which ends the paragraph; a nested list
    // closes straight into its parent's next item.
    out.append(level > 0 ? "  \\end{itemize}\n" : "\\end{itemize}\n\n");
  }
  void tableauHead(std::string& out, const TableauView& view) const override;
  void tableauRow(std::string& out, const TableauView& view, const TableauRow& row) const override;
  void tableauEnd(std::string& out) const override { out += "\\end{tabular}\n\n"; }

 private:
  // For example, letter 'b' with index "12" gives b_{12}, so every character of the index is
  // subscripted, not only the first.
  static std::string mathSymbol(const SymbolName& name) {
    return std::string(1, name.letter) + "_{" + name.index + "}";
  }
};

void LatexStyle::tableauHead(std::string& out, const TableauView& view) const {
  std::string header;
  // With a label column the spec starts "l|", so a labelled view of three columns gives {l|lll},
  // with a rule after the labels.
  out += "\\begin{tabular}{" + std::string(view.labelled ? "l|" : "");
  out += std::string(view.columns.size(), 'l') + "}\n";
  for (size_t c = 0; c < view.columns.size(); ++c) {
    // Each column name after the first gets a leading &. When the view is labelled the first one
    // does too, which leaves the label column's header cell empty.
    header += (c > 0 || view.labelled ? " & " : "") + escape(view.columns[c]);
  }
  out += header + " \\\\\n\\hline\n";
}

void LatexStyle::tableauRow(std::string& out, const TableauView& view,
                            const TableauRow& row) const {
  std::string line = view.labelled ? row.label : "";
  for (size_t c = 0; c < row.cells.size(); ++c) {
    std::string cell = "$" + mathSymbol(row.cells[c].name) + "$";
    // \boldmath is needed because \textbf alone leaves math-mode symbols in their normal weight.
    if (row.cells[c].marked) cell = "\\textbf{\\boldmath" + cell + "}";
    // The separator logic matches the header's, so every row has as many cells as the column spec.
    line += (c > 0 || view.labelled ? " & " : "") + cell;
  }
  out += line + " \\\\\n";
}

}  // namespace

std::unique_ptr<ReportStyle> makeLatexStyle() { return std::make_unique<LatexStyle>(); }

}  // namespace lossless

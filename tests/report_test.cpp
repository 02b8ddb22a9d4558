/*
 * Tests writeReport on explanations that explainInput builds from input text. It covers which
 * parts the options leave out or cap, colour, and name escaping in plain text, Markdown and LaTeX.
 * It also covers the notes that capped lists give, the why-lossless slice of the chase, and the
 * check sections that follow the verdict. Most tests look for one fragment with contains; others
 * check that adding a section leaves the report before it unchanged.
 */
#include "explain/report.h"

#include <gtest/gtest.h>

namespace lossless {
namespace {

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// The brace lists give format, whether steps are listed and whether colour is used, in that order;
// leaving steps out drops the chase but keeps the final tableau, where a3* marks the changed cell.
TEST(Report, StepsCanBeLeftOut) {
  Explanation explanation = explainInput("A,B\nB,C\n\nB->C\n");
  std::string withSteps = writeReport(explanation, {ReportFormat::kText, true, false});
  std::string without = writeReport(explanation, {ReportFormat::kText, false, false});
  EXPECT_TRUE(contains(withSteps, "b13 becomes a3 in R1"));
  EXPECT_FALSE(contains(without, "becomes"));
  EXPECT_FALSE(contains(without, "Chase:"));
  EXPECT_TRUE(contains(without, "R1  a1   a2  a3*"));
}

TEST(Report, ColourOnlyWhenAskedFor) {
  Explanation explanation = explainInput("A,B\nB,C\n\nB->C\n");
  EXPECT_FALSE(contains(writeReport(explanation, {ReportFormat::kText, true, false}), "\x1b["));
  std::string coloured = writeReport(explanation, {ReportFormat::kText, true, true});
  // Only the colour run wraps the verdict in an escape sequence and a reset.
  EXPECT_TRUE(contains(coloured, "\x1b[32mvesztesegmentes\x1b[0m"));
  // Colour codes take no room: the marked cell keeps its column.
  EXPECT_TRUE(contains(coloured, "R1  a1   a2  \x1b[1;33ma3*\x1b[0m\n"));
}

// Inputs at the edges still give a whole report, with the verdict that the tool gives.
TEST(Report, EdgeInputs) {
  // In the two-groups case A->C finds two separate groups, R1 with R2 and R3 with R4; symbols are
  // named by row then column, so b23 is row 2's symbol for C and takes b13's name. The left side
  // of ",->B" is empty, so every row agrees on it.
  static const struct {
    const char* name;
    const char* input;
    const char* expectedPart;
  } kCases[] = {
      {"empty input", "", "no rows"},
      {"empty input's chase", "", "There is no dependency: the tableau stays as it was laid out."},
      {"no dependencies", "A,B\nB,C\n", "There is no dependency to apply."},
      {"distinguished from the start", "A,B\n\nA->B\n", "R1 is all distinguished from the start"},
      {"components without attributes", ",\n,,\n\n", "R1: no attribute"},
      {"left side without names", "A,B\nB,C\nA,C\n\n,->B\n", "R1, R2, R3 agree on {}"},
      {"two groups", "A\nA\nB\nB\nC\n\nB->A\nA->C\n",
       "A->C: R1, R2 agree on A, as do R3, R4; b23 becomes b13 in R2; b43 becomes b33 in R4"},
  };
  for (const auto& c : kCases) {
    // Default options still give the whole report.
    std::string report = writeReport(explainInput(c.input), {});
    EXPECT_TRUE(contains(report, c.expectedPart)) << c.name << "\n" << report;
  }
}

TEST(Report, EscapesNamesForEachFormat) {
  // One component names a|b and c_d with a trailing backslash: Markdown escapes |, _ and the
  // backslash with a backslash, LaTeX uses \textbar{}, \_ and \textbackslash{}, and plain text
  // shows the escape byte as \x1b.
  Explanation explanation = explainInput("a|b,c_d\\\n\n");
  std::string markdown = writeReport(explanation, {ReportFormat::kMarkdown, true, false});
  EXPECT_TRUE(contains(markdown, "| a\\|b | c\\_d\\\\ |"));
  std::string latex = writeReport(explanation, {ReportFormat::kLatex, true, false});
  EXPECT_TRUE(contains(latex, " & a\\textbar{}b & c\\_d\\textbackslash{} \\\\"));
  std::string text = writeReport(explainInput("a\x1b[31m\n\n"), {});
  EXPECT_TRUE(contains(text, "a\\x1b[31m")) << text;
}

TEST(Report, NoPassWithoutADependency) {
  // None of these inputs has a dependency to apply: two have none and the third's only line names
  // X, no attribute of its components, so no pass may be mentioned.
  for (const char* input : {"", "A,B\nB,C\n", "A,B\nB,C\n\nX->A\n"}) {
    std::string report = writeReport(explainInput(input), {});
    EXPECT_FALSE(contains(report, "pass")) << input << "\n" << report;
  }
}

// Well-formed UTF-8 reaches every format as it is; C1 controls and bytes that are not UTF-8
// are escaped.
TEST(Report, KeepsUtf8EscapesTheRest) {
  // One component of four names: one well-formed, one ending in a byte that is not UTF-8, one
  // holding a C1 control in UTF-8, and one encoded surrogate.
  Explanation explanation = explainInput("\xc3\x84rt,\xe2\x82\xac\xff,x\xc2\x9by,\xed\xa0\x80\n\n");
  static const struct {
    ReportFormat format;
    const char* expected;
  } kCases[] = {
      {ReportFormat::kText, "\xc3\x84rt, \xe2\x82\xac\\xff, x\\xc2\\x9by, \\xed\\xa0\\x80\n"},
      {ReportFormat::kMarkdown, "\xc3\x84rt, \xe2\x82\xac\\xff, x\\xc2\\x9by, \\xed\\xa0\\x80\n"},
      {ReportFormat::kLatex,
       "\xc3\x84rt, \xe2\x82\xac\\textbackslash{}xff, x\\textbackslash{}xc2\\textbackslash{}x9by, "
       "\\textbackslash{}xed\\textbackslash{}xa0\\textbackslash{}x80\n"},
  };
  // Text and Markdown escape alike; LaTeX writes each escape's backslash as \textbackslash{}.
  for (const auto& c : kCases) {
    std::string report = writeReport(explanation, {c.format, true, false});
    EXPECT_TRUE(contains(report, c.expected)) << static_cast<int>(c.format) << "\n" << report;
  }
}

// A blank at either end of a name, or next to another, stays visible where a page would drop
// it; four leading blanks would otherwise make a Markdown paragraph a code block.
TEST(Report, NamesWithOuterBlanksStayDistinct) {
  // The names are four blanks then A, A with a trailing blank, A with a leading blank, and A, two
  // blanks, B; each of these blanks is outer or beside another, so each is shown as U+2423 or
  // \textvisiblespace{}.
  Explanation explanation = explainInput("    A,A , A,A  B\n\n");
  std::string markdown = writeReport(explanation, {ReportFormat::kMarkdown, true, false});
  EXPECT_TRUE(contains(markdown, "\n\u2423\u2423\u2423\u2423A, A\u2423, \u2423A, A\u2423\u2423B\n"))
      << markdown;
  // No line may start with four blanks, which Markdown would read as code.
  EXPECT_FALSE(contains(markdown, "\n    ")) << markdown;
  std::string latex = writeReport(explanation, {ReportFormat::kLatex, true, false});
  EXPECT_TRUE(contains(latex,
                       "& A\\textvisiblespace{} & \\textvisiblespace{}A & "
                       "A\\textvisiblespace{}\\textvisiblespace{}B \\\\"))
      << latex;
}

// A capped report says how much it left out and which option shows it all.
TEST(Report, CapsSayWhatTheyLeftOut) {
  // Four components in a chain, with the dependencies listed from the far end, so the full run
  // ends in pass 3.
  const char* chain = "A1,A2\nA2,A3\nA3,A4\nA4,A5\n\nA4->A5\nA3->A4\nA2->A3\nA1->A2\n";
  Explanation explanation = explainInput(chain);
  ReportOptions options;
  // Two applications and three of the five columns are shown; the notes say how much was left out,
  // and the verdict still appears.
  options.maxSteps = 2;
  options.maxColumns = 3;
  std::string capped = writeReport(explanation, options);
  EXPECT_TRUE(contains(capped,
                       "    Listing stops here, after 2 applications; --all-steps lists "
                       "them all.\n"))
      << capped;
  EXPECT_TRUE(contains(capped, "The chase was followed for 2 applications that change a cell"));
  EXPECT_TRUE(contains(capped, "      A1   A2   A3\n  R1  a1   a2   b13\n")) << capped;
  EXPECT_TRUE(contains(capped,
                       "The last 2 of the 5 columns are left out; --all-columns shows "
                       "them all."));
  EXPECT_TRUE(contains(capped, "vesztesegmentes"));
  // kNoLimit lifts both caps, so no --all- hint remains.
  options.maxSteps = kNoLimit;
  options.maxColumns = kNoLimit;
  std::string whole = writeReport(explanation, options);
  EXPECT_FALSE(contains(whole, "--all-"));
  EXPECT_TRUE(contains(whole, "The chase stopped in pass 3, when R1 became all distinguished."));
  EXPECT_TRUE(contains(whole, "A1   A2   A3   A4   A5\n"));
}

TEST(Report, WarningsPastTheCapAreCounted) {
  std::string input = "A,B\n\n";
  for (int64_t line = 0; line < kMaxWarningsListed + 2; ++line) input += "X->A\n";
  std::string report = writeReport(explainInput(input), {});
  EXPECT_TRUE(contains(report, "  line 1002: warning: "));
  EXPECT_FALSE(contains(report, "  line 1003: warning: "));
  EXPECT_TRUE(contains(report, "  2 more warnings are left out of this list.\n"));
}

// Listing as many applications as the chase makes leaves nothing out.
TEST(Report, CapThatFitsLeavesNothingOut) {
  // This chase makes one application, so a cap of 1 fits and no --all-steps hint is due.
  Explanation explanation = explainInput("A,B\nB,C\n\nB->C\n");
  ReportOptions options;
  options.maxSteps = 1;
  std::string report = writeReport(explanation, options);
  EXPECT_FALSE(contains(report, "--all-steps")) << report;
  EXPECT_TRUE(contains(report, "R1 is now all distinguished: the chase stops."));
}

// Each format's list nesting stays whole when the cap falls before the first pass item.
TEST(Report, NoStepListedAtAll) {
  Explanation explanation = explainInput("A,B\nB,C\n\nB->C\n");
  ReportOptions options;
  // With no step listed, the LaTeX list still opens and closes around the stop note.
  options.maxSteps = 0;
  options.format = ReportFormat::kLatex;
  std::string latex = writeReport(explanation, options);
  EXPECT_TRUE(contains(latex,
                       "\\begin{itemize}\n\\item Listing stops here, after 0 applications; "
                       "--all-steps lists them all.\n\\end{itemize}\n"))
      << latex;
}

// Two applications reach R1 of the five; the first, on D->E, changes only R3, which no later
// application looks at. The steps listed keep their lines; the slice follows the verdict.
constexpr const char* kSliced = "A,B\nB,C\nC,D\nA,E\nD,E\n\nD->E\nA->E\nB->C\nC->D\n";

// Default options plus only the why-lossless section.
ReportOptions whyOnly(ReportFormat format = ReportFormat::kText) {
  ReportOptions options;
  options.format = format;
  options.checks.why = true;
  return options;
}

TEST(Report, WhyLosslessNamesTheStepsTheRowDependsOn) {
  static const struct {
    ReportFormat format;
    const char* expected;
  } kCases[] = {
      {ReportFormat::kText,
       "\nWhy lossless:\n  The all-distinguished row depends on steps 2, 3 and 4 of the 4 "
       "listed, counted from 1.\n"},
      {ReportFormat::kMarkdown,
       "\n### Why lossless\n\nThe all-distinguished row depends on steps 2, 3 and 4 of the 4 "
       "listed, counted from 1.\n"},
      {ReportFormat::kLatex, "The all-distinguished row depends on steps 2, 3 and 4 of the 4 "
                             "listed, counted from 1.\n"},
  };
  Explanation explanation = explainInput(kSliced);
  for (const auto& c : kCases) {
    ReportOptions plain;
    plain.format = c.format;
    std::string without = writeReport(explanation, plain);
    std::string with = writeReport(explanation, whyOnly(c.format));
    // The section is appended: everything before it matches the report written without it.
    EXPECT_EQ(with.substr(0, without.size()), without) << static_cast<int>(c.format);
    EXPECT_TRUE(with.ends_with(c.expected)) << with;
  }
}

// Only a chase listed to its end can be walked back; a row distinguished from the start
// depends on no step.
TEST(Report, WhyLosslessWhenItCannotBeTold) {
  // A cap of 3 under kSliced's 4 applications, steps turned off, a row distinguished from the
  // start and a one-step chase each give their own sentence; a lossy join gets no section at all.
  static const struct {
    const char* input;
    size_t maxSteps;
    bool steps;
    const char* expected;
  } kCases[] = {
      {kSliced, 3, true,
       "Not available: the chase was not listed to the end; --all-steps lists it."},
      {kSliced, kDefaultMaxSteps, false, "Not available: the chase was not listed; --steps lists it."},
      {"A,B\nA\n\nA->B\n", kDefaultMaxSteps, true, "The all-distinguished row depends on no step."},
      {"A,B\nB,C\n\nB->C\n", kDefaultMaxSteps, true,
       "The all-distinguished row depends on step 1 of the 1 listed, counted from 1."},
  };
  for (const auto& c : kCases) {
    ReportOptions options = whyOnly();
    options.maxSteps = c.maxSteps;
    options.steps = c.steps;
    std::string report = writeReport(explainInput(c.input), options);
    EXPECT_TRUE(report.ends_with("Why lossless:\n  " + std::string(c.expected) + "\n"))
        << c.input << "\n" << report;
  }
  std::string lossy = writeReport(explainInput("A,B\nB,C\n\nA->C\n"), whyOnly());
  EXPECT_FALSE(contains(lossy, "Why lossless")) << lossy;
}

// The textbook cases, each section as the report writes it after the verdict.
TEST(Report, ChecksOfTheTextbookCases) {
  // In the first case A,B->C is lost because no component holds A, B and C; in the repair case the
  // added R3 on A,C lets A->C reach R1 in one pass; in the third, C->B breaks BCNF but B lies in
  // the key A,B.
  static const struct {
    const char* name;
    const char* input;
    const char* expected;
  } kCases[] = {
      {"lossless, yet A,B->C is lost; both components BCNF; two keys",
       "A,C\nB,C\n\nA,B->C\nC->B\n",
       "\nDependency preservation:\n"
       "  Not preserved: 1 dependency is lost. From each left side, the dependencies within the\n"
       "  components reach no further than the closure shown:\n"
       "  A,B->C: A,B reaches A,B\n"
       "\nKeys:\n  The relation has 2 candidate keys:\n  A,C\n  A,B\n"
       "\nNormal forms:\n  R1: BCNF\n  R2: BCNF\n"
       "\nWhy lossless:\n"
       "  The all-distinguished row depends on step 1 of the 1 listed, counted from 1.\n"},
      {"a lossy join of two components and its repair", "A,B\nB,C\n\nA->C\n",
       "\nRepair:\n"
       "  Adding the component R3: A, C makes the join lossless.\n"
       "  Applications that change a cell, pass by pass, dependencies in list order:\n"
       "  Pass 1\n"
       "    A->C: R1, R3 agree on A; b13 becomes a3 in R1\n"
       "    R1 is now all distinguished: the chase stops.\n"
       "  As it stands, the join would be lossless if B->A held.\n"},
      {"3NF but not BCNF", "A,B,C\nA,D\n\nA,B->C\nC->B\nB->D\n",
       "  R1: 3NF, not BCNF: in C->B, C is not a superkey\n"},
      {"neither", "A,B,C\n\nA->B\nB->C\n",
       "  R1: neither 3NF nor BCNF: in B->C, B is not a superkey and C is not prime\n"},
  };
  ReportOptions options;
  // CheckSections::all() asks for every check section at once.
  options.checks = CheckSections::all();
  for (const auto& c : kCases) {
    std::string report = writeReport(explainInput(c.input), options);
    EXPECT_TRUE(contains(report, c.expected)) << c.name << "\n" << report;
  }
}

// Each section is asked for on its own; closures follow the keys whatever else is asked.
TEST(Report, ChecksAskedOneByOne) {
  Explanation explanation = explainInput("A,B\nB,C\n\nA->C\nC->B\n");
  ReportOptions options;
  std::string plain = writeReport(explanation, options);
  options.checks.keys = true;
  // Closures are asked of A, of C with Q, which names no attribute and is dropped, and of the
  // empty list, shown as {}.
  options.closures = {"A", "C,Q", ""};
  std::string report = writeReport(explanation, options);
  // Keys and closures only append to the plain report, closures after keys.
  EXPECT_EQ(report.substr(0, plain.size()), plain);
  EXPECT_EQ(report.substr(plain.size()),
            "\nKeys:\n  The relation has 1 candidate key:\n  A\n"
            "\nClosures:\n  The closure of A is A,B,C\n  The closure of C is B,C\n"
            "  The closure of {} is {}\n");
}

// In Markdown and LaTeX the sections are headings and lists like the rest of the report.
TEST(Report, ChecksInMarkdownAndLatex) {
  // Markdown puts each section under a ### heading with a dash list; LaTeX uses \subsection* with
  // itemize and writes the arrow in math mode.
  Explanation explanation = explainInput("A,C\nB,C\n\nA,B->C\nC->B\n");
  ReportOptions options;
  options.checks.preservation = true;
  options.checks.forms = true;
  options.format = ReportFormat::kMarkdown;
  std::string markdown = writeReport(explanation, options);
  EXPECT_TRUE(markdown.ends_with(
      "### Dependency preservation\n\n"
      "Not preserved: 1 dependency is lost. From each left side, the dependencies within the\n"
      "components reach no further than the closure shown:\n\n"
      "- A,B->C: A,B reaches A,B\n\n"
      "### Normal forms\n\n- R1: BCNF\n- R2: BCNF\n"))
      << markdown;
  options.format = ReportFormat::kLatex;
  std::string latex = writeReport(explanation, options);
  EXPECT_TRUE(contains(latex, "\\subsection*{Normal forms}\n\n\\begin{itemize}\n\\item R1: "
                              "BCNF\n\\item R2: BCNF\n\\end{itemize}\n"))
      << latex;
  EXPECT_TRUE(contains(latex, "\\item A,B$\\rightarrow$C: A,B reaches A,B\n")) << latex;
}

}  // namespace
}  // namespace lossless

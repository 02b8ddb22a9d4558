#include "model/dependency_lines.h"

#include <algorithm>
#include <new>

#include "model/byte_words.h"
#include "model/quoted_text.h"
#include "model/token_splitter.h"

namespace lossless {
namespace {

struct LineSides {
  bool hasRightSide = false;
  std::string_view left;
  std::string_view right;
};

bool isSideDelimiter(char c) { return c == '-' || c == '>'; }

// Where the first '-' or '>' at or after `from` is, or the line's end. A block of bytes a step:
// a right side runs to the end of the line, and a byte at a time costs two tests each.
size_t sideDelimiterFrom(std::string_view line, size_t from) {
  return findEitherByte(line, from, '-', '>');
}

// The token of `line` that starts at or after `from`; empty when there is none.
std::string_view nextToken(std::string_view line, size_t& from) {
  size_t begin = from;
  while (begin < line.size() && isSideDelimiter(line[begin])) ++begin;
  from = sideDelimiterFrom(line, begin);
  return line.substr(begin, from - begin);
}

// The first two tokens of the line cut at '-' and '>'; later tokens are ignored.
LineSides cutLine(std::string_view line) {
  size_t from = 0;
  std::string_view left = nextToken(line, from);
  std::string_view right = nextToken(line, from);
  if (right.empty()) return {};
  return {true, left, right};
}

// Calls `visit` with each name of a right side cut at every comma, empty names included, but
// not the empty name after a final comma.
// Names are short, so commas are found 64 bytes at once, as in forEachToken.
template <class Visit>
void forEachRightSideName(std::string_view rightSide, Visit visit) {
  size_t start = 0;
  forEachByte(rightSide, ',', [&](size_t comma) {
    visit(rightSide.substr(start, comma - start));
    start = comma + 1;
  });
  if (start < rightSide.size()) visit(rightSide.substr(start));
}

// Left sides are mostly a few names long, where an insertion sort beats a library call.
void sortColumns(int32_t* first, int32_t* last) {
  if (last - first > 16) {
    std::sort(first, last);
    return;
  }
  for (auto i = first; i != last; ++i) {
    int32_t column = *i;
    auto j = i;
    for (; j != first && *(j - 1) > column; --j) *j = *(j - 1);
    *j = column;
  }
}

// Offsets of the lists' ends are 32-bit: sixteen gigabytes of columns are far past any memory
// the run could be given.
template <class Columns>
uint32_t offsetOf(const Columns& columns) {
  if (columns.size() > UINT32_MAX) throw std::bad_alloc();
  return static_cast<uint32_t>(columns.size());
}

// Ends the line whose left side was appended at `leftBegin` and whose right columns follow
// the last line's: a left side that repeats the last line's is kept once, as that line's.
void endLine(DependencyList& dependencies, uint32_t leftBegin) {
  auto& left = dependencies.leftColumns;
  DependencyLine line{leftBegin, offsetOf(left), offsetOf(dependencies.rightColumns)};
  if (!dependencies.lines.empty()) {
    const DependencyLine& last = dependencies.lines.back();
    auto lastSide = left.begin() + last.leftBegin, side = left.begin() + leftBegin;
    if (std::equal(lastSide, lastSide + (last.leftEnd - last.leftBegin), side, left.end())) {
      left.resize(leftBegin);
      line.leftBegin = last.leftBegin;
      line.leftEnd = last.leftEnd;
    }
  }
  dependencies.lines.push_back(line);
}

// Whether the column is new to the line being added (with repeats dropped, to its run of lines);
// `inLine` has a bit for every column.
bool firstSight(std::vector<uint64_t>& inLine, int32_t column) {
  uint64_t& word = inLine[static_cast<size_t>(column) / 64];
  uint64_t bit = uint64_t{1} << (column % 64);
  if ((word & bit) != 0) return false;
  word |= bit;
  return true;
}

// A bit a column in `inLine`, for every column the registry has.
void sizeLineBits(DependencyList& dependencies, const AttributeRegistry& registry) {
  auto& inLine = dependencies.inLine;
  if (inLine.size() * 64 < static_cast<size_t>(registry.attributeCount())) {
    inLine.resize(static_cast<size_t>(registry.attributeCount()) / 64 + 1, 0);
  }
}

// Clears the bits of the right columns stored from `from` on: every bit set is one of theirs,
// so whole words are cleared.
void clearLineBits(DependencyList& dependencies, size_t from) {
  const auto& rights = dependencies.rightColumns;
  for (size_t i = from; i < rights.size(); ++i) {
    dependencies.inLine[static_cast<size_t>(rights[i]) / 64] = 0;
  }
}

// The run of right columns goes on where the left side appended at `leftBegin` is the last
// stored line's; otherwise its bits are cleared, and a new run begins.
void continueRun(DependencyList& dependencies, uint32_t leftBegin) {
  const auto& left = dependencies.leftColumns;
  if (!dependencies.lines.empty()) {
    const DependencyLine& last = dependencies.lines.back();
    if (std::equal(left.begin() + last.leftBegin, left.begin() + last.leftEnd,
                   left.begin() + leftBegin, left.end())) {
      return;
    }
  }
  clearLineBits(dependencies, dependencies.runBegin);
  dependencies.runBegin = dependencies.rightColumns.size();
}

// Stores a line of one known name a side, as most lines are, without the bookkeeping of faults
// and repeats that longer lines need; false, with nothing stored, for any other line.
bool addSingleDependency(const LineSides& sides, const AttributeRegistry& registry,
                         DependencyList& dependencies) {
  // The sides with the '-' and '>' between them: one search for a comma covers both.
  std::string_view both(
      sides.left.data(),
      static_cast<size_t>(sides.right.data() + sides.right.size() - sides.left.data()));
  if (both.find(',') != std::string_view::npos) return false;
  const std::string_view names[] = {sides.left, sides.right};
  int32_t columns[2];
  registry.attributeIndices(names, columns);
  auto [left, right] = columns;
  if (left < 0 || right < 0) return false;
  uint32_t leftBegin = offsetOf(dependencies.leftColumns);
  dependencies.leftColumns.push_back(left);
  if (!dependencies.storesRepeats) {
    sizeLineBits(dependencies, registry);
    continueRun(dependencies, leftBegin);
    if (!firstSight(dependencies.inLine, right)) {
      dependencies.leftColumns.resize(leftBegin);
      return true;
    }
  }
  dependencies.rightColumns.push_back(right);
  endLine(dependencies, leftBegin);
  return true;
}

}  // namespace

void LineFaults::note(std::string_view name) {
  if (std::find(named_.begin(), named_.end(), name) != named_.end()) return;
  if (named_.size() < kMaxNamedFaultsPerLine) {
    // Room for all at the first: a line of many faults would otherwise grow the list four times.
    if (named_.empty()) named_.reserve(kMaxNamedFaultsPerLine);
    named_.push_back(name);
  } else {
    ++unnamed_;
  }
}

std::vector<std::string> LineFaults::warnings() const {
  std::vector<std::string> result;
  result.reserve(named_.size() + 1);
  for (std::string_view name : named_) {
    if (name.empty()) {
      result.emplace_back("empty attribute name on the right side; dependency ignored");
      continue;
    }
    // Laid out in one string of about the size it takes: a line of many faults makes a
    // warning each, and may come on every line.
    constexpr std::string_view kUnknown =
        " is not an attribute of any component; dependency ignored";
    std::string& warning = result.emplace_back();
    warning.reserve(std::min(name.size(), kShownNameBytes) + 2 + kUnknown.size());
    appendQuotedName(warning, name);
    warning.append(kUnknown);
  }
  if (unnamed_ > 0) {
    result.push_back("and " + std::to_string(unnamed_) + " more empty or unknown name" +
                     (unnamed_ == 1 ? "" : "s") + ", ignored likewise");
  }
  return result;
}

template <class Columns>
bool appendNamedColumns(std::string_view names, const AttributeRegistry& registry,
                        Columns& columns, LineFaults& faults) {
  size_t begin = columns.size();
  bool known = true;
  auto forEachName = [&](auto take) { forEachToken(names, ',', take); };
  registry.lookUpEach(forEachName, [&](std::string_view name, int32_t column) {
    if (column < 0) faults.note(name);
    known = known && column >= 0;
    if (known) columns.push_back(column);
  });
  int32_t* first = columns.data() + begin;
  sortColumns(first, columns.data() + columns.size());
  columns.resize(static_cast<size_t>(std::unique(first, columns.data() + columns.size()) - columns.data()));
  if (!known) columns.resize(begin);
  return known;
}

template bool appendNamedColumns(std::string_view, const AttributeRegistry&,
                                 std::vector<int32_t>&, LineFaults&);
template bool appendNamedColumns(std::string_view, const AttributeRegistry&,
                                 LargeVector<int32_t>&, LineFaults&);

DependencyLineParts splitDependencyLine(std::string_view line) {
  LineSides sides = cutLine(line);
  DependencyLineParts parts;
  parts.hasRightSide = sides.hasRightSide;
  parts.leftSideText = sides.left;
  forEachRightSideName(sides.right,
                       [&](std::string_view name) { parts.rightSideNames.push_back(name); });
  return parts;
}

// One dependency per right-side attribute, each stored once however often it is written, so
// that the work of a line stays within the number of attributes. The left side is stored once
// for the line, and only when a dependency uses it. Every name is looked at, so that each
// fault of the line is reported, even once the line is known to be ignored.
std::vector<std::string> addDependencyLine(std::string_view line, const AttributeRegistry& registry,
                                           DependencyList& dependencies) {
  LineSides sides = cutLine(line);
  if (!sides.hasRightSide) return {"no right side; line ignored"};
  if (addSingleDependency(sides, registry, dependencies)) return {};
  LineFaults faults;
  uint32_t leftBegin = offsetOf(dependencies.leftColumns);
  bool leftKnown = appendNamedColumns(sides.left, registry, dependencies.leftColumns, faults);
  auto& rights = dependencies.rightColumns;
  const size_t rightBegin = rights.size();
  auto& inLine = dependencies.inLine;
  sizeLineBits(dependencies, registry);
  if (!dependencies.storesRepeats && leftKnown) continueRun(dependencies, leftBegin);
  auto forEachName = [&](auto take) { forEachRightSideName(sides.right, take); };
  registry.lookUpEach(forEachName, [&](std::string_view name, int32_t column) {
    if (name.empty()) column = -1;
    if (column < 0) {
      faults.note(name);
    } else if (leftKnown && firstSight(inLine, column)) {
      rights.push_back(column);
    }
  });
  if (dependencies.storesRepeats) clearLineBits(dependencies, rightBegin);
  if (rights.size() > rightBegin) {
    endLine(dependencies, leftBegin);
  } else {
    dependencies.leftColumns.resize(leftBegin);
  }
  return faults.warnings();
}

std::span<const int32_t> DependencyList::leftSide(int64_t dependency) const {
  auto line = std::upper_bound(lines.begin(), lines.end(), static_cast<uint64_t>(dependency),
                               [](uint64_t k, const DependencyLine& l) { return k < l.rightEnd; });
  return lineLeftSide(line - lines.begin());
}

}  // namespace lossless

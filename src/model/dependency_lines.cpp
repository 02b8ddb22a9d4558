#include "model/dependency_lines.h"

#include <algorithm>
#include <array>
#include <new>
#include <unordered_set>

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

// Where the first '-' or '>' at or after `from` is, or the line's end. Eight bytes a step:
// names run to many bytes, and a byte at a time costs two tests each.
size_t sideDelimiterFrom(std::string_view line, size_t from) {
  return findMarkedByte(
      line, from, [](uint64_t word) { return bytesEqual(word, '-') | bytesEqual(word, '>'); });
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
template <class Visit>
void forEachRightSideName(std::string_view rightSide, Visit visit) {
  size_t start = 0;
  for (size_t comma = rightSide.find(','); comma != std::string_view::npos;
       comma = rightSide.find(',', start)) {
    visit(rightSide.substr(start, comma - start));
    start = comma + 1;
  }
  if (start < rightSide.size()) visit(rightSide.substr(start));
}

// A column not met before: a scan while there are few, a set past that, so that a line of many
// repeated names stays linear and the usual line allocates nothing.
class SeenColumns {
 public:
  bool firstSight(int32_t column) {
    if (count_ < kScanned) {
      auto end = columns_.begin() + count_;
      if (std::find(columns_.begin(), end, column) != end) return false;
      columns_[count_++] = column;
      return true;
    }
    if (set_.empty()) set_.insert(columns_.begin(), columns_.end());
    return set_.insert(column).second;
  }

 private:
  static constexpr size_t kScanned = 16;
  std::array<int32_t, kScanned> columns_{};
  size_t count_ = 0;
  std::unordered_set<int32_t> set_;
};

// Left sides are mostly a few names long, where an insertion sort beats a library call.
void sortColumns(std::vector<int32_t>::iterator first, std::vector<int32_t>::iterator last) {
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

// Where the left side just stored ends.
uint32_t leftEndOf(const DependencyList& dependencies) {
  // Sixteen gigabytes of left-side columns: far past any memory the run could be given.
  if (dependencies.leftColumns.size() > UINT32_MAX) throw std::bad_alloc();
  return static_cast<uint32_t>(dependencies.leftColumns.size());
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
  int32_t left = registry.attributeIndex(sides.left);
  int32_t right = registry.attributeIndex(sides.right);
  if (left < 0 || right < 0) return false;
  auto leftBegin = static_cast<uint32_t>(dependencies.leftColumns.size());
  dependencies.leftColumns.push_back(left);
  dependencies.dependencies.push_back({leftBegin, leftEndOf(dependencies), right});
  return true;
}

}  // namespace

void LineFaults::note(std::string_view name) {
  if (std::find(named_.begin(), named_.end(), name) != named_.end()) return;
  if (named_.size() < kMaxNamedFaultsPerLine) {
    named_.push_back(name);
  } else {
    ++unnamed_;
  }
}

std::vector<std::string> LineFaults::warnings() const {
  std::vector<std::string> result;
  for (std::string_view name : named_) {
    result.push_back(
        name.empty() ? "empty attribute name on the right side; dependency ignored"
                     : quotedName(name) + " is not an attribute of any component; dependency ignored");
  }
  if (unnamed_ > 0) {
    result.push_back("and " + std::to_string(unnamed_) + " more empty or unknown name" +
                     (unnamed_ == 1 ? "" : "s") + ", ignored likewise");
  }
  return result;
}

bool appendNamedColumns(std::string_view names, const AttributeRegistry& registry,
                        std::vector<int32_t>& columns, LineFaults& faults) {
  size_t begin = columns.size();
  bool known = true;
  forEachToken(names, ',', [&](std::string_view name) {
    int32_t column = registry.attributeIndex(name);
    if (column < 0) faults.note(name);
    known = known && column >= 0;
    if (known) columns.push_back(column);
  });
  auto first = columns.begin() + static_cast<ptrdiff_t>(begin);
  sortColumns(first, columns.end());
  columns.erase(std::unique(first, columns.end()), columns.end());
  if (!known) columns.resize(begin);
  return known;
}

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
  Dependency dependency;
  dependency.leftBegin = static_cast<uint32_t>(dependencies.leftColumns.size());
  bool leftKnown = appendNamedColumns(sides.left, registry, dependencies.leftColumns, faults);
  dependency.leftEnd = leftEndOf(dependencies);
  SeenColumns seen;
  bool stored = false;
  forEachRightSideName(sides.right, [&](std::string_view name) {
    dependency.rightColumn = name.empty() ? -1 : registry.attributeIndex(name);
    if (dependency.rightColumn < 0) {
      faults.note(name);
    } else if (leftKnown && seen.firstSight(dependency.rightColumn)) {
      dependencies.dependencies.push_back(dependency);
      stored = true;
    }
  });
  if (!stored) dependencies.leftColumns.resize(dependency.leftBegin);
  return faults.warnings();
}

}  // namespace lossless

#include "model/dependency_lines.h"

#include <algorithm>
#include <array>
#include <new>
#include <unordered_set>

#include "model/quoted_text.h"

namespace lossless {
namespace {

constexpr std::string_view kSideDelimiters = "->";

struct LineSides {
  bool hasRightSide = false;
  std::string_view left;
  std::string_view right;
};

// The first two tokens of the line cut at '-' and '>'; later tokens are ignored.
LineSides cutLine(std::string_view line) {
  LineSides sides;
  size_t leftBegin = line.find_first_not_of(kSideDelimiters);
  if (leftBegin == std::string_view::npos) return sides;
  size_t leftEnd = std::min(line.find_first_of(kSideDelimiters, leftBegin), line.size());
  size_t rightBegin = line.find_first_not_of(kSideDelimiters, leftEnd);
  if (rightBegin == std::string_view::npos) return sides;
  size_t rightEnd = std::min(line.find_first_of(kSideDelimiters, rightBegin), line.size());
  return {true, line.substr(leftBegin, leftEnd - leftBegin),
          line.substr(rightBegin, rightEnd - rightBegin)};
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

// The warnings of one line: one for each name at fault (unknown, or empty on the right side),
// each distinct name once, up to kMaxNamedFaultsPerLine; past that, a count of the rest, so
// that a line of a million mistyped names gives a screenful rather than a million lines.
class LineFaults {
 public:
  void note(std::string_view name) {
    if (std::find(named_.begin(), named_.end(), name) != named_.end()) return;
    if (named_.size() < kMaxNamedFaultsPerLine) {
      named_.push_back(name);
    } else {
      ++unnamed_;
    }
  }

  std::vector<std::string> warnings() const {
    std::vector<std::string> result;
    for (std::string_view name : named_) result.push_back(fault(name));
    if (unnamed_ > 0) {
      result.push_back("and " + std::to_string(unnamed_) + " more empty or unknown name" +
                       (unnamed_ == 1 ? "" : "s") + ", ignored likewise");
    }
    return result;
  }

 private:
  static std::string fault(std::string_view name) {
    if (name.empty()) return "empty attribute name on the right side; dependency ignored";
    return quoted(name) + " is not an attribute of any component; dependency ignored";
  }

  std::vector<std::string_view> named_;
  int64_t unnamed_ = 0;  // repeats among them counted each time: a set of them could be huge
};

// Appends the columns of a left side to the list's, sorted and without repeats: a name written
// twice adds nothing. Notes every name that no component holds; when there is one, appends
// nothing and returns false.
bool appendLeftSide(std::string_view leftSide, const AttributeRegistry& registry,
                    std::vector<int32_t>& columns, LineFaults& faults) {
  size_t begin = columns.size();
  bool known = true;
  for (size_t start = leftSide.find_first_not_of(','); start != std::string_view::npos;) {
    size_t end = std::min(leftSide.find(',', start), leftSide.size());
    std::string_view name = leftSide.substr(start, end - start);
    int32_t column = registry.attributeIndex(name);
    if (column < 0) faults.note(name);
    known = known && column >= 0;
    if (known) columns.push_back(column);
    start = leftSide.find_first_not_of(',', end);
  }
  auto first = columns.begin() + static_cast<ptrdiff_t>(begin);
  std::sort(first, columns.end());
  columns.erase(std::unique(first, columns.end()), columns.end());
  if (!known) columns.resize(begin);
  return known;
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

}  // namespace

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
  LineFaults faults;
  Dependency dependency;
  dependency.leftBegin = static_cast<uint32_t>(dependencies.leftColumns.size());
  bool leftKnown = appendLeftSide(sides.left, registry, dependencies.leftColumns, faults);
  // Sixteen gigabytes of left-side columns: far past any memory the run could be given.
  if (dependencies.leftColumns.size() > UINT32_MAX) throw std::bad_alloc();
  dependency.leftEnd = static_cast<uint32_t>(dependencies.leftColumns.size());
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

// The single-attribute functional dependencies of the dependency section, in file order, with
// their columns resolved against the final registry. A line X->a,b,c is stored as one left side
// and its right columns a, b, c, the dependencies X->a, X->b, X->c in the order written, a name
// written twice counted once. A dependency costs 4 bytes, its right column; a line 12 more; a
// left side 4 bytes a column, stored once for a run of lines that repeat it. Only dependencies
// whose every name is an attribute of some component are stored: the others can never change
// the tableau.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/attribute_registry.h"
#include "model/large_array.h"
#include "model/large_block_allocator.h"

namespace lossless {

// A stored line: its left side, [leftBegin, leftEnd) of DependencyList::leftColumns, and its
// dependencies, from the previous line's rightEnd up to its own in DependencyList::rightColumns.
// Lines that store no dependency are not kept.
struct DependencyLine {
  uint32_t leftBegin = 0;
  uint32_t leftEnd = 0;
  uint32_t rightEnd = 0;
};

struct DependencyList {
  // With many long left sides this grows to megabytes: mapped in huge pages past one.
  LargeVector<int32_t> leftColumns;
  // A dependency's right column, in file order: with lines of many names these grow to
  // megabytes, mapped in huge pages where the kernel can, and moved rather than copied as
  // they grow (see LargeArray).
  LargeArray<int32_t> rightColumns;
  std::vector<DependencyLine> lines;
  // When false, a right column stored by the lines just before under the same left side is not
  // stored again: the verdict and the chase's fixpoint never depend on it, but the numbering of
  // the dependencies does, which the explainer shows. A run of lines of one left side then
  // costs its distinct right columns, however often they are written.
  bool storesRepeats = true;
  // The right columns of the line being added, a bit each: its repeats are found in O(1). With
  // storesRepeats false, those stored from runBegin on, all under the last line's left side.
  std::vector<uint64_t> inLine;
  size_t runBegin = 0;

  // The dependencies one by one, numbered in file order. A left side is found by a binary
  // search over the lines, O(log lines): walk the lines where every dependency is visited.
  int64_t dependencyCount() const { return static_cast<int64_t>(rightColumns.size()); }
  int32_t rightColumn(int64_t dependency) const { return rightColumns[dependency]; }
  std::span<const int32_t> leftSide(int64_t dependency) const;

  int64_t lineCount() const { return static_cast<int64_t>(lines.size()); }
  std::span<const int32_t> lineLeftSide(int64_t line) const {
    return std::span<const int32_t>(leftColumns)
        .subspan(lines[line].leftBegin, lines[line].leftEnd - lines[line].leftBegin);
  }
  // The number of the line's first dependency.
  int64_t lineFirstDependency(int64_t line) const { return line == 0 ? 0 : lines[line - 1].rightEnd; }
  std::span<const int32_t> lineRightColumns(int64_t line) const {
    auto begin = static_cast<size_t>(lineFirstDependency(line));
    return std::span<const int32_t>(rightColumns).subspan(begin, lines[line].rightEnd - begin);
  }
};

// A line that names more faulty names than this gets one warning for the rest.
inline constexpr size_t kMaxNamedFaultsPerLine = 10;

// A dependency line cut at '-' and '>': the left side with its names still joined by commas,
// and the right side's names in order. A line that does not cut into two tokens has no right
// side; a right side ending in a comma keeps the names before it.
struct DependencyLineParts {
  bool hasRightSide = false;
  std::string_view leftSideText;
  std::vector<std::string_view> rightSideNames;
};

DependencyLineParts splitDependencyLine(std::string_view line);

// The names at fault on one line (unknown, or empty on the right side), each distinct name
// once, as warnings: up to kMaxNamedFaultsPerLine of them, then one that counts the rest, so
// that a line of a million mistyped names gives a screenful rather than a million lines.
class LineFaults {
 public:
  void note(std::string_view name);
  std::vector<std::string> warnings() const;

 private:
  std::vector<std::string_view> named_;
  int64_t unnamed_ = 0;  // repeats among them counted each time: a set of them could be huge
};

// Appends the columns of a comma-separated list of names to `columns`, sorted and without
// repeats: a name written twice adds nothing, an empty name nothing. Notes every name that no
// component holds; when there is one, appends nothing and returns false.
// `columns` is a std::vector<int32_t> or a LargeVector<int32_t>.
template <class Columns>
bool appendNamedColumns(std::string_view names, const AttributeRegistry& registry,
                        Columns& columns, LineFaults& faults);

// Stores the dependencies of one line. Returns the warnings for the user, in the order of the
// line, when the line or dependencies of it had to be ignored: one for a line without a right
// side; otherwise one for each distinct name that is unknown (on either side; on the left it
// costs the whole line) or empty (on the right), at most kMaxNamedFaultsPerLine, and then one
// that counts the rest. Throws std::bad_alloc when the stored columns would outgrow their
// 32-bit offsets, as memory would run out.
std::vector<std::string> addDependencyLine(std::string_view line, const AttributeRegistry& registry,
                                           DependencyList& dependencies);

}  // namespace lossless

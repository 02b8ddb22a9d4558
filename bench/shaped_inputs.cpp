#include "shaped_inputs.h"

#include <algorithm>
#include <bit>
#include <string>

#include "generated_lines.h"

namespace lossless {
namespace {

// The names of one shaped input: a few single names (keys, guards, the target J) and numbered
// runs. Attribute numbers are handed out in the order the names are asked for.
class Names {
 public:
  int64_t single(std::string name) {
    names_.push_back(std::move(name));
    return static_cast<int64_t>(names_.size()) - 1;
  }
  // `count` names prefix0, prefix1, ...; returns the first one's number.
  int64_t run(char prefix, int64_t count) {
    for (int64_t i = 0; i < count; ++i) names_.push_back(numbered(prefix, i));
    return static_cast<int64_t>(names_.size()) - count;
  }
  NameOf nameOf() const {
    return [this](int64_t attribute) { return names_[attribute]; };
  }
  int64_t count() const { return static_cast<int64_t>(names_.size()); }

 private:
  std::vector<std::string> names_;
};

std::vector<int64_t> range(int64_t first, int64_t count) {
  std::vector<int64_t> attributes(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) attributes[i] = first + i;
  return attributes;
}

// Rows and lines as attribute numbers, written out at the end.
struct Sketch {
  Names names;
  std::vector<std::vector<int64_t>> rows;
  std::vector<std::string> lines;

  void line(const std::vector<int64_t>& left, const std::vector<int64_t>& right) {
    lines.push_back(dependencyLine(left, right, names.nameOf()));
  }
  GeneratedInput written(bool lossless) const {
    GeneratedInput input;
    for (const auto& row : rows) input.componentLines.push_back(joined(row, names.nameOf()));
    input.dependencyLines = lines;
    input.attributeCount = names.count();
    input.lossless = lossless;
    return input;
  }
};

// Lossy by two guards: W1 only in row 0, W2 only in row 1. The lines W1->W2 and W2->W1 never
// fire, as no two rows agree on either, so no row ever holds both; they are there so that the
// guards' columns lie under right sides, and a run cannot tell the input lossy from the
// columns that no line changes alone: the chase has to be run.
void addGuards(Sketch& sketch) {
  int64_t first = sketch.names.single("W1"), second = sketch.names.single("W2");
  sketch.rows[0].push_back(first);
  sketch.rows[1].push_back(second);
  sketch.line({first}, {second});
  sketch.line({second}, {first});
}

struct KeyedColumns {
  int64_t key, c, d, j;
};

// `rows` rows holding K0; row 0 also C0..C(columns-1), D and J, and the guards.
KeyedColumns addKeyedRows(Sketch& sketch, int64_t rows, int64_t columns) {
  KeyedColumns at{};
  at.key = sketch.names.single("K0");
  sketch.rows.assign(static_cast<size_t>(rows), {at.key});
  at.c = sketch.names.run('C', columns);
  at.d = sketch.names.single("D");
  at.j = sketch.names.single("J");
  for (int64_t i = 0; i < columns; ++i) sketch.rows[0].push_back(at.c + i);
  sketch.rows[0].insert(sketch.rows[0].end(), {at.d, at.j});
  addGuards(sketch);
  return at;
}

// N keyed rows over C0..C(N-1). K0->C(N-1),...,C0 hands every row every C, so the long left
// side C0,...,C(N-1),D is relabelled N x N times; D stays in row 0 alone.
GeneratedInput longSideOverManyRows(int64_t n) {
  Sketch sketch;
  auto [key, c, d, j] = addKeyedRows(sketch, n, n);
  auto columns = range(c, n);
  std::vector<int64_t> backwards(columns.rbegin(), columns.rend());
  sketch.line({key}, backwards);
  columns.push_back(d);
  sketch.line(columns, {j});
  return sketch.written(false);
}

// A path of 64 rows, row i holding P(i-1) and Pi, so Pi joins rows i and i+1.
constexpr int64_t kPathRows = 64;

int64_t addPath(Sketch& sketch) {
  sketch.rows.assign(kPathRows, {});
  int64_t p = sketch.names.run('P', kPathRows - 1);
  for (int64_t i = 0; i + 1 < kPathRows; ++i) {
    sketch.rows[i].push_back(p + i);
    sketch.rows[i + 1].push_back(p + i);
  }
  return p;
}

// Pi->Cj for every column Cj and every link, first link first: the 0 of row 63 walks the path
// back one row at a time, a column change for each.
void addPathLines(Sketch& sketch, int64_t p, int64_t c, int64_t columns) {
  for (int64_t column = 0; column < columns; ++column) {
    for (int64_t link = 0; link + 1 < kPathRows; ++link) sketch.line({p + link}, {c + column});
  }
}

// The path; row 0 also holds K0, A0..A(N-1), D; row 63 C0..C(N-1), J. The long left side
// A0,...,D,C0,...->J sees its columns change one row at a time.
GeneratedInput longSideOverPath(int64_t n) {
  Sketch sketch;
  int64_t p = addPath(sketch);
  int64_t key = sketch.names.single("K0");
  for (auto& row : sketch.rows) row.push_back(key);
  int64_t a = sketch.names.run('A', n);
  int64_t d = sketch.names.single("D");
  int64_t c = sketch.names.run('C', n);
  int64_t j = sketch.names.single("J");
  for (int64_t i = 0; i < n; ++i) sketch.rows[0].push_back(a + i);
  sketch.rows[0].push_back(d);
  for (int64_t i = 0; i < n; ++i) sketch.rows[kPathRows - 1].push_back(c + i);
  sketch.rows[kPathRows - 1].push_back(j);
  addGuards(sketch);
  sketch.line({key}, range(a, n));
  auto left = range(a, n);
  left.push_back(d);
  for (int64_t i = 0; i < n; ++i) left.push_back(c + i);
  sketch.line(left, {j});
  addPathLines(sketch, p, c, n);
  return sketch.written(false);
}

constexpr int64_t kHotColumns = 10;

// `fillers` lines Ca,Cb,D->J over the hot columns C0..C9, a and b drawn at random.
void addFillers(Sketch& sketch, int64_t c, int64_t d, int64_t j, int64_t fillers, Draw& draw) {
  for (int64_t k = 0; k < fillers; ++k) {
    int64_t first = draw.below(kHotColumns), second = draw.below(kHotColumns - 1);
    if (second >= first) ++second;
    sketch.line({c + first, c + second, d}, {j});
  }
}

// R keyed rows over the hot columns C0..C9; the filler lines, then K0->C0,...,C9, which
// fills the hot columns with 0 one row at a time.
GeneratedInput hotColumnsOverManyRows(int64_t rows, int64_t fillers, uint64_t seed) {
  Draw draw(seed);
  Sketch sketch;
  auto [key, c, d, j] = addKeyedRows(sketch, rows, kHotColumns);
  addFillers(sketch, c, d, j, fillers, draw);
  sketch.line({key}, range(c, kHotColumns));
  return sketch.written(false);
}

// The path; row 0 holds D, row 63 C0..C9 and J; the filler lines, then Pi->Cj.
GeneratedInput hotColumnsOverPath(int64_t fillers, uint64_t seed) {
  Draw draw(seed);
  Sketch sketch;
  int64_t p = addPath(sketch);
  int64_t c = sketch.names.run('C', kHotColumns);
  int64_t d = sketch.names.single("D");
  int64_t j = sketch.names.single("J");
  sketch.rows[0].push_back(d);
  for (int64_t i = 0; i < kHotColumns; ++i) sketch.rows[kPathRows - 1].push_back(c + i);
  sketch.rows[kPathRows - 1].push_back(j);
  addGuards(sketch);
  addFillers(sketch, c, d, j, fillers, draw);
  addPathLines(sketch, p, c, kHotColumns);
  return sketch.written(false);
}

// Row r holds Sb where bit b of r is 1 and Cb where it is 0. Sb->Cb merges the Cb of the rows
// with bit b set (none holds its 0), so C0..C(B-2) tell rows apart up to the top bit:
// C0,...,C(B-2)->X0 pairs row r with row r + 2^(B-1), and the chain X0->X1, ..., X(A-1)->XA
// copies the pairs into every X column. Row 0 holds the X's. Lossy: no line hands on an Sb.
GeneratedInput manyPairs(int64_t rows, int64_t links) {
  Sketch sketch;
  const int bits = std::bit_width(static_cast<uint64_t>(rows - 1));
  int64_t s = sketch.names.run('S', bits);
  int64_t c = sketch.names.run('C', bits);
  int64_t x = sketch.names.run('X', links + 1);
  sketch.rows.assign(static_cast<size_t>(rows), {});
  for (int64_t r = 0; r < rows; ++r) {
    for (int b = 0; b < bits; ++b) sketch.rows[r].push_back((r >> b & 1) ? s + b : c + b);
  }
  for (int64_t i = 0; i <= links; ++i) sketch.rows[0].push_back(x + i);
  for (int b = 0; b < bits; ++b) sketch.line({s + b}, {c + b});
  sketch.line(range(c, bits - 1), {x});
  for (int64_t i = 0; i < links; ++i) sketch.line({x + i}, {x + i + 1});
  return sketch.written(false);
}

constexpr int64_t kRandomAttributes = 62;
constexpr int64_t kRandomRowWidth = 8;

// `count` distinct attributes out of the first kRandomAttributes, `first` among them.
std::vector<int64_t> randomAttributes(int64_t count, Draw& draw, int64_t first) {
  std::vector<int64_t> picked = {first};
  while (static_cast<int64_t>(picked.size()) < count) {
    int64_t attribute = draw.below(kRandomAttributes);
    if (std::find(picked.begin(), picked.end(), attribute) == picked.end()) {
      picked.push_back(attribute);
    }
  }
  return picked;
}

// R rows of 8 attributes out of A0..A61 (row r holding A(r mod 62), so that every name is
// some row's), and lines of 1 to 3 names -> one, all at random; lossy by the guards.
GeneratedInput randomShape(int64_t rows, int64_t lines, uint64_t seed) {
  Draw draw(seed);
  Sketch sketch;
  sketch.names.run('A', kRandomAttributes);
  for (int64_t r = 0; r < rows; ++r) {
    sketch.rows.push_back(randomAttributes(kRandomRowWidth, draw, r % kRandomAttributes));
  }
  addGuards(sketch);
  for (int64_t k = 0; k < lines; ++k) {
    std::vector<int64_t> picked =
        randomAttributes(2 + draw.below(3), draw, draw.below(kRandomAttributes));
    int64_t right = picked.back();
    picked.pop_back();
    sketch.line(picked, {right});
  }
  return sketch.written(false);
}

}  // namespace

bool isShape(std::string_view name) {
  return std::find(std::begin(kShapeNames), std::end(kShapeNames), name) != std::end(kShapeNames);
}

bool shapeHasVariant(std::string_view shape, Variant variant) {
  return shape == "deps" || variant == Variant::kLossy;
}

std::optional<int64_t> shapeMinimumSize(std::string_view shape) {
  if (shape == "deps") return 2;
  if (shape == "pairs") return 4;
  if (shape == "random") return kRandomAttributes;
  if (isShape(shape)) return shape == "wlhot" ? 0 : 2;
  return std::nullopt;
}

GeneratedInput shapedInput(std::string_view shape, Variant variant, int64_t size, int64_t extent,
                           uint64_t seed) {
  auto extentOr = [&](int64_t fallback) { return extent > 0 ? extent : fallback; };
  if (shape == "cclong") return longSideOverManyRows(size);
  if (shape == "wllong") return longSideOverPath(size);
  if (shape == "deps") return dependenciesInput(variant, size, extentOr(125000), seed);
  if (shape == "cchot") return hotColumnsOverManyRows(size, extentOr(20000), seed);
  if (shape == "wlhot") return hotColumnsOverPath(size, seed);
  if (shape == "pairs") return manyPairs(size, extentOr(2000));
  return randomShape(size, extentOr(256), seed);
}

}  // namespace lossless

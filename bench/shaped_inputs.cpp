#include "shaped_inputs.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>
#include <utility>

#include "colliding_names.h"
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

// Lossy by two guards: W1 only in row 0, W2 only in row 1 (or the rows given). The lines W1->W2 and
// W2->W1 never fire, as no two rows agree on either, so no row ever holds both; they put the
// guards' columns under right sides, so that the columns no line changes do not give the verdict
// away. Returns W1's number.
int64_t addGuards(Sketch& sketch, size_t firstRow = 0, size_t secondRow = 1) {
  int64_t first = sketch.names.single("W1"), second = sketch.names.single("W2");
  sketch.rows[firstRow].push_back(first);
  sketch.rows[secondRow].push_back(second);
  sketch.line({first}, {second});
  sketch.line({second}, {first});
  return first;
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

// ---------------------------------------------------------------------------------------------
// Shapes against the later stages: long sides re-split over row classes, the registry's hash,
// the 0 closure over tall tableaux, signatures of long sides, and text-heavy lines.

constexpr int64_t kLabelRows = 64;
constexpr int64_t kPairClasses = kLabelRows / 2;
constexpr int64_t kLongSidesPerChain = 8;

// The dummies (names held by row 0 alone, under no side) bring the cells just up to where the
// left sides' columns times the rows stay within four times the tableau's cells and the sides'
// columns, the switch of a chase on row labels that an earlier engine had; one fewer is just
// past. The inputs keep that shape so that their figures stay comparable across versions.
int64_t dummiesForLabelChase(int64_t leftColumns, int64_t columns) {
  int64_t excess = leftColumns * (kLabelRows - 1) - 4 * leftColumns;
  int64_t needed = (excess + 4 * kLabelRows - 1) / (4 * kLabelRows);
  return std::max<int64_t>(1, needed - columns);
}

// 64 rows; rows 2i and 2i+1 hold Pi, and Pi->F makes them a class of F (row 63 holds its 0).
// `chains` chains of `n` columns Ct0..Ct(n-1), all held by row 0: F->C00 and C(t-1)(n-1)->Ct0
// start them, and Ctk->Ct(k+1) copy the 32 classes of pairs on, one column a round, as the
// chains are listed last link first. Each chain has 8 long sides F,Ct0,...,Ct(n-1)->Jti, J held by
// row 0, so every column that turns into classes re-splits 8 sides over all of theirs that already
// have: a class of pairs costs a look at every row. At the end the pairs agree on the sides and
// merge their J's. Lossy by the guards.
GeneratedInput resplitLongSides(int64_t n, int64_t chains, bool pastSwitch) {
  Sketch sketch;
  sketch.rows.assign(kLabelRows, {});
  int64_t p = sketch.names.run('P', kPairClasses);
  int64_t f = sketch.names.single("F");
  for (int64_t r = 0; r < kLabelRows; ++r) sketch.rows[r].push_back(p + r / 2);
  sketch.rows[kLabelRows - 1].push_back(f);
  std::vector<int64_t> c(chains), j(chains);
  for (int64_t t = 0; t < chains; ++t) {
    c[t] = sketch.names.count();
    for (int64_t k = 0; k < n; ++k) {
      sketch.names.single("C" + std::to_string(t) + "_" + std::to_string(k));
    }
    j[t] = sketch.names.count();
    for (int64_t i = 0; i < kLongSidesPerChain; ++i) {
      sketch.names.single("J" + std::to_string(t) + "_" + std::to_string(i));
    }
    for (int64_t k = 0; k < n; ++k) sketch.rows[0].push_back(c[t] + k);
    for (int64_t i = 0; i < kLongSidesPerChain; ++i) sketch.rows[0].push_back(j[t] + i);
  }
  addGuards(sketch);
  for (int64_t i = 0; i < kPairClasses; ++i) sketch.line({p + i}, {f});
  for (int64_t t = chains - 1; t >= 0; --t) {
    auto left = range(c[t], n);
    left.insert(left.begin(), f);
    for (int64_t i = 0; i < kLongSidesPerChain; ++i) sketch.line(left, {j[t] + i});
    for (int64_t k = n - 2; k >= 0; --k) sketch.line({c[t] + k}, {c[t] + k + 1});
    sketch.line({t == 0 ? f : c[t - 1] + n - 1}, {c[t]});
  }
  int64_t leftColumns = 2 + kPairClasses + chains * (kLongSidesPerChain * (n + 1) + n);
  int64_t dummies = dummiesForLabelChase(leftColumns, sketch.names.count()) - (pastSwitch ? 1 : 0);
  int64_t d = sketch.names.run('D', dummies);
  for (int64_t i = 0; i < dummies; ++i) sketch.rows[0].push_back(d + i);
  return sketch.written(false);
}

// Columns H0..H(n-1) that every row holds; rows 2c+1 and 2c+2 hold Qc, row 1 also Y; row 0
// holds the chain columns Z0..Z(n-1), E and Y; a last row every Q and E. The n long sides H's but
// Hj, Z0,...,Z(n-1) -> Y are awake from the start (every row agrees on the H's); Qc->Z0, then
// Zk->Z(k+1) listed last link first, merge the Q rows' own symbols one Z column a round (the
// last row joins every pair), so that they agree on a growing prefix of every side until the
// sides hand them Y's 0 from row 1, through symbols that are not 0: no closure on 0s alone
// gets there. Then Y,E->Z0,...,Z(n-1) joins the last row's Z's with row 0's 0s, and the last
// row is finished. Lossy: the last row lacks E, which no line hands on.
GeneratedInput awakeLongSides(int64_t n, int64_t pairs, Variant variant) {
  Sketch sketch;
  int64_t h = sketch.names.run('H', n);
  int64_t z = sketch.names.run('Z', n);
  int64_t e = sketch.names.single("E");
  int64_t y = sketch.names.single("Y");
  int64_t q = sketch.names.run('Q', pairs);
  sketch.rows.assign(static_cast<size_t>(2 + 2 * pairs), range(h, n));
  for (int64_t k = 0; k < n; ++k) sketch.rows[0].push_back(z + k);
  sketch.rows[0].insert(sketch.rows[0].end(), {e, y});
  for (int64_t c = 0; c < pairs; ++c) {
    sketch.rows[1 + 2 * c].push_back(q + c);
    sketch.rows[2 + 2 * c].push_back(q + c);
  }
  sketch.rows[1].push_back(y);
  for (int64_t c = 0; c < pairs; ++c) sketch.rows.back().push_back(q + c);
  bool lossless = variant != Variant::kLossy;
  if (lossless) sketch.rows.back().push_back(e);
  for (int64_t missing = 0; missing < n; ++missing) {
    std::vector<int64_t> left;
    for (int64_t k = 0; k < n; ++k) {
      if (k != missing) left.push_back(h + k);
    }
    for (int64_t k = 0; k < n; ++k) left.push_back(z + k);
    sketch.line(left, {y});
  }
  for (int64_t k = n - 2; k >= 0; --k) sketch.line({z + k}, {z + k + 1});
  for (int64_t c = 0; c < pairs; ++c) sketch.line({q + c}, {z});
  sketch.line({y, e}, range(z, n));
  return sketch.written(lossless);
}

// Two rows over crafted names: row 0 holds all but the last, row 1 the last and, when
// lossless, the one before, so that the line naming both hands row 0 the last one. `lines`
// lines name the last two names, the end of the registry's run of probes.
GeneratedInput collidingNames(std::vector<std::string> names, int64_t lines, Variant variant) {
  int64_t n = static_cast<int64_t>(names.size());
  NameOf name = [&names](int64_t attribute) { return names[attribute]; };
  bool lossless = variant != Variant::kLossy;
  GeneratedInput input;
  input.componentLines.push_back(joined(range(0, n - 1), name));
  input.componentLines.push_back(lossless ? joined({n - 2, n - 1}, name) : names[n - 1]);
  for (int64_t k = 0; k < lines; ++k) {
    input.dependencyLines.push_back(dependencyLine({n - 1}, {n - 2}, name));
  }
  if (lossless) input.dependencyLines.push_back(dependencyLine({n - 2}, {n - 1}, name));
  input.attributeCount = n;
  input.lossless = lossless;
  return input;
}

// Every row holds A0 and row 0 holds A1..Ak; the chain A0->A1, ..., A(k-1)->Ak in an order
// drawn at random. Late: the last row holds B as well, and is finished once the chain has
// reached Ak. Lossy: the guards in the last two rows instead; the chain still runs through.
GeneratedInput shuffledChain(int64_t rows, int64_t links, Variant variant, uint64_t seed) {
  Draw draw(seed);
  Sketch sketch;
  int64_t a = sketch.names.run('A', links + 1);
  sketch.rows.assign(static_cast<size_t>(rows), {a});
  for (int64_t k = 1; k <= links; ++k) sketch.rows[0].push_back(a + k);
  bool lossless = variant != Variant::kLossy;
  if (lossless) {
    sketch.rows.back().push_back(sketch.names.single("B"));
  } else {
    addGuards(sketch, static_cast<size_t>(rows - 1), static_cast<size_t>(rows - 2));
  }
  std::vector<int64_t> order = range(0, links);
  for (int64_t k = links - 1; k > 0; --k) std::swap(order[k], order[draw.below(k + 1)]);
  for (int64_t k : order) sketch.line({a + k}, {a + k + 1});
  return sketch.written(lossless);
}

constexpr int64_t kTallKeys = 128;

// R rows over K0..K127 and X0..X127: row 0 holds every K and X0..X126, row r > 0 holds
// K(r mod 128) and X(r mod 127), and row 128 X127 too. R - 1 lines Ka->Xb, b under 127, drawn
// from 128 x 127 pairs, so that many repeat; they hand on only X's that row 0 has. Then late:
// K0->X127, which row 0 shares with row 128; lossy: K1->X127, which no row holding X127 holds.
GeneratedInput tallBits(int64_t rows, Variant variant, uint64_t seed) {
  Draw draw(seed);
  Sketch sketch;
  int64_t k = sketch.names.run('K', kTallKeys);
  int64_t x = sketch.names.run('X', kTallKeys);
  sketch.rows.assign(static_cast<size_t>(rows), {});
  sketch.rows[0] = range(k, kTallKeys);
  for (int64_t b = 0; b + 1 < kTallKeys; ++b) sketch.rows[0].push_back(x + b);
  for (int64_t r = 1; r < rows; ++r) {
    sketch.rows[r] = {k + r % kTallKeys, x + r % (kTallKeys - 1)};
  }
  sketch.rows[kTallKeys].push_back(x + kTallKeys - 1);
  for (int64_t line = 0; line + 1 < rows; ++line) {
    sketch.line({k + draw.below(kTallKeys)}, {x + draw.below(kTallKeys - 1)});
  }
  bool lossless = variant != Variant::kLossy;
  sketch.line({k + (lossless ? 0 : 1)}, {x + kTallKeys - 1});
  return sketch.written(lossless);
}

// 8 bytes: "n" and 7 digits.
std::string eightByteName(int64_t attribute) {
  char name[32];
  std::snprintf(name, sizeof name, "n%07lld", static_cast<long long>(attribute));
  return name;
}

// One component line of `n` distinct names of 8 bytes: lossless as it stands.
GeneratedInput oneLongLine(int64_t n) {
  GeneratedInput input;
  input.componentLines.push_back(joined(range(0, n), eightByteName));
  input.attributeCount = n;
  input.lossless = true;
  return input;
}

// Row 0 holds K; row 1 K and `names` names N0..; `lines` lines K->N0,...: the first hands
// row 0 every name. Lossy: the guards in rows 0 and 1. With `shuffle`, each line names them in
// an order of its own, drawn at random, which follows no order the components gave.
GeneratedInput wideRightSides(int64_t lines, int64_t names, Variant variant, Draw* shuffle) {
  Sketch sketch;
  int64_t key = sketch.names.single("K");
  int64_t n = sketch.names.run('N', names);
  sketch.rows = {{key}, range(n, names)};
  sketch.rows[1].insert(sketch.rows[1].begin(), key);
  bool lossless = variant != Variant::kLossy;
  if (!lossless) addGuards(sketch);
  std::vector<int64_t> right = range(n, names);
  for (int64_t line = 0; line < lines; ++line) {
    for (int64_t k = names - 1; shuffle != nullptr && k > 0; --k) {
      std::swap(right[k], right[shuffle->below(k + 1)]);
    }
    sketch.line({key}, right);
  }
  return sketch.written(lossless);
}

// The component line A,A,...,A of `times` names; then B alone (lossy), or A,B and the line
// A->B (lossless).
GeneratedInput repeatedName(int64_t times, Variant variant) {
  GeneratedInput input;
  std::string line;
  line.reserve(static_cast<size_t>(2 * times));
  for (int64_t i = 0; i < times; ++i) line.append(i == 0 ? "A" : ",A");
  input.componentLines.push_back(std::move(line));
  input.lossless = variant != Variant::kLossy;
  input.componentLines.push_back(input.lossless ? "A,B" : "B");
  if (input.lossless) input.dependencyLines.push_back("A->B");
  input.attributeCount = 2;
  return input;
}

// Rows K and K,A (lossless) or K and A (lossy); the line K->uuu... naming an unknown name of
// `bytes` bytes, which draws a warning quoting it; then K->A, which finishes row 0 if it can.
GeneratedInput warningOfLongName(int64_t bytes, Variant variant) {
  GeneratedInput input;
  input.lossless = variant != Variant::kLossy;
  input.componentLines = {"K", input.lossless ? "K,A" : "A"};
  input.dependencyLines.push_back("K->" + std::string(static_cast<size_t>(bytes), 'u'));
  input.warnedLines = 1;
  input.dependencyLines.push_back("K->A");
  input.attributeCount = 2;
  return input;
}

constexpr int64_t kUnknownPerLine = 11;

// Rows K and K,A (lossless) or K and A (lossy); `lines` lines U..,U..->U.. each naming 11
// unknown names of its own, each drawing warnings; then K->A, which finishes row 0 if it can.
GeneratedInput unknownNames(int64_t lines, Variant variant) {
  GeneratedInput input;
  input.lossless = variant != Variant::kLossy;
  input.componentLines = {"K", input.lossless ? "K,A" : "A"};
  for (int64_t line = 0; line < lines; ++line) {
    std::vector<int64_t> left = range(line * kUnknownPerLine, kUnknownPerLine - 1);
    NameOf name = [](int64_t attribute) { return numbered('U', attribute); };
    input.dependencyLines.push_back(
        dependencyLine(left, {line * kUnknownPerLine + kUnknownPerLine - 1}, name));
  }
  input.warnedLines = lines;
  input.dependencyLines.push_back("K->A");
  input.attributeCount = 2;
  return input;
}

}  // namespace

bool isShape(std::string_view name) {
  return std::find(std::begin(kShapeNames), std::end(kShapeNames), name) != std::end(kShapeNames);
}

bool shapeHasVariant(std::string_view shape, Variant variant) {
  static constexpr std::string_view kLateToo[] = {"awake",    "collide8", "collide16",
                                                  "shuffled", "tallbits", "wideright", "wideshuffled",
                                                  "repeated", "bigwarn",  "unknown11"};
  if (shape == "deps") return true;
  if (shape == "oneline") return variant == Variant::kLate;
  bool lateToo = std::find(std::begin(kLateToo), std::end(kLateToo), shape) != std::end(kLateToo);
  return variant == Variant::kLossy || (lateToo && variant == Variant::kLate);
}

std::optional<int64_t> shapeMinimumSize(std::string_view shape) {
  if (shape == "deps") return 2;
  if (shape == "pairs") return 4;
  if (shape == "random") return kRandomAttributes;
  if (shape == "shuffled") return 3;
  if (shape == "tallbits") return kTallKeys + 1;
  if (shape == "collide8" || shape == "collide16") return 2;
  if (shape == "oneline" || shape == "wideright" || shape == "wideshuffled") return 1;
  if (shape == "repeated") return 1;
  if (shape == "bigwarn" || shape == "unknown11") return 1;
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
  if (shape == "random") return randomShape(size, extentOr(256), seed);
  if (shape == "resplit" || shape == "resplitpast") {
    return resplitLongSides(size, extentOr(1), shape == "resplitpast");
  }
  if (shape == "awake") return awakeLongSides(size, extentOr(30), variant);
  if (shape == "collide8") return collidingNames(namesSharingLowBits(size), extent, variant);
  if (shape == "collide16") return collidingNames(namesSharingHash(size), extent, variant);
  if (shape == "shuffled")
    return shuffledChain(size, extentOr(std::max<int64_t>(2, size / 4)), variant, seed);
  if (shape == "tallbits") return tallBits(size, variant, seed);
  if (shape == "oneline") return oneLongLine(size);
  if (shape == "wideright") return wideRightSides(size, extentOr(200000), variant, nullptr);
  if (shape == "wideshuffled") {
    Draw draw(seed);
    return wideRightSides(size, extentOr(200000), variant, &draw);
  }
  if (shape == "repeated") return repeatedName(size, variant);
  if (shape == "bigwarn") return warningOfLongName(size, variant);
  return unknownNames(size, variant);
}

}  // namespace lossless

// name_shapes: writes to standard output an input whose cost lies in its names rather than in
// its chase, each with its verdict known by construction:
//
//   name_shapes low32 N [LINES]    N 8-byte names whose hash under the registry's former fixed
//                                  hash shares its low 32 bits (one first slot for all)
//   name_shapes hash64 N [LINES]   N 16-byte names with one 64-bit hash under that same hash
//   name_shapes differential N [LINES]
//                                  N 160-byte names that collide under that hash from any
//                                  starting state: each word differs from the base in bit 31
//                                  and bit 63 only, in a pattern whose differences cancel
//   name_shapes distinct N         one component line of N distinct 8-byte names
//   name_shapes wide N LINES       LINES lines K->N0,...,N(N-1)
//   name_shapes repeat N [LINES]   LINES dependency lines (1 by default) naming one attribute
//                                  N times
//   name_shapes longname BYTES [LINES]
//                                  LINES lines naming an unknown name of BYTES bytes
//   name_shapes unknown LINES      LINES lines naming 11 unknown attributes each
//
// The crafted names follow component line 1, "A,NAMES..."; component line 2 is "A,B"; the
// dependency A->B makes row 1 all distinguished, so these are lossless. LINES lines
// "NAME->B" each look up the last crafted name (the end of the probe run), 0 by default.
// distinct: one row holding every name, lossless at once. wide: rows "K,X" and
// "K,N0,...", lossless by the first line. repeat: rows "K,X" and "K,R"; the line
// "K->R,R,...,R" makes row 0 all distinguished (lossless). longname and unknown: rows "K,X"
// and "K,Y", lossy; every dependency line is ignored with warnings.
//
// Build: g++ -std=c++20 -O2 -o name_shapes tools/name_shapes.cpp
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The registry's former hash: a word at a time, (hash ^ word) * kMultiplier folded by 32,
// finished by a multiplication and a fold by 29. Every step is invertible.
constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15;
constexpr uint64_t kFinish = 0xD6E8FEB86659FD93;

uint64_t mix(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * kMultiplier;
  return hash ^ (hash >> 32);
}

// The inverse of x * odd mod 2^64, by Newton's iteration.
uint64_t inverseOf(uint64_t odd) {
  uint64_t inverse = odd;
  for (int i = 0; i < 6; ++i) inverse *= 2 - odd * inverse;
  return inverse;
}

// The word that takes `hash` to `mixed` through mix().
uint64_t wordFor(uint64_t hash, uint64_t mixed) {
  uint64_t product = mixed ^ (mixed >> 32);
  return hash ^ (product * inverseOf(kMultiplier));
}

// The state before the finishing steps that leads to `finished`.
uint64_t unfinished(uint64_t finished) {
  uint64_t folded = finished ^ (finished >> 29) ^ (finished >> 58);
  return folded * inverseOf(kFinish);
}

uint64_t load64(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

std::string bytesOf(uint64_t word) {
  std::string text(8, '\0');
  std::memcpy(text.data(), &word, sizeof word);
  return text;
}

// A name must not hold the bytes that cut lines, names or sides.
bool usable(std::string_view name) {
  for (char c : name) {
    if (c == '\n' || c == '\r' || c == ',' || c == '-' || c == '>') return false;
  }
  return true;
}

// 8-byte names whose hash is (i << 32 | 0x12345678) for successive usable i.
std::vector<std::string> low32Names(int64_t count) {
  std::vector<std::string> names;
  uint64_t start = mix(kMultiplier, 8);
  for (uint64_t i = 1; static_cast<int64_t>(names.size()) < count; ++i) {
    std::string name = bytesOf(wordFor(start, unfinished(i << 32 | 0x12345678)));
    if (usable(name)) names.push_back(name);
  }
  return names;
}

// 16-byte names sharing one hash: the first word counts, the second brings the state there.
std::vector<std::string> hash64Names(int64_t count) {
  std::vector<std::string> names;
  uint64_t start = mix(kMultiplier, 16);
  uint64_t target = unfinished(0x0123456789ABCDEF);
  for (uint64_t i = 0; static_cast<int64_t>(names.size()) < count; ++i) {
    std::string first = "h" + std::to_string(1000000 + i);
    uint64_t state = mix(start, load64(first.data()));
    std::string name = first + bytesOf(wordFor(state, target));
    if (usable(name)) names.push_back(name);
  }
  return names;
}

// Flipping bit 63 of the word that enters mix() flips bit 63 of the product, whatever the
// state, and so bits 63 and 31 of the result; the next word flipping those same bits again
// (and bit 63 or not) keeps or cancels the difference. Names of kWords words thus give
// 2^(kWords - 1) names with one hash from any starting state.
std::vector<std::string> differentialNames(int64_t count) {
  constexpr int kWords = 20;
  constexpr uint64_t kTop = uint64_t{1} << 63;
  constexpr uint64_t kCarried = kTop | uint64_t{1} << 31;
  std::vector<std::string> names;
  for (uint64_t pattern = 0; static_cast<int64_t>(names.size()) < count; ++pattern) {
    std::string name;
    uint64_t carried = 0;
    for (int word = 0; word < kWords; ++word) {
      bool flip = word + 1 < kWords && (pattern >> word & 1) != 0;
      uint64_t difference = carried ^ (flip ? kTop : 0);
      name += bytesOf(load64("abcdefgh") ^ difference);
      carried = flip ? kCarried : 0;
    }
    names.push_back(name);
  }
  return names;
}

// Eight bytes, distinct for each number: a letter and seven base-36 digits.
std::string eightBytes(int64_t number) {
  std::string name = "a0000000";
  for (int at = 7; at > 0 && number > 0; --at, number /= 36) {
    name[at] = "0123456789abcdefghijklmnopqrstuvwxyz"[number % 36];
  }
  return name;
}

void write(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void writeCrafted(const std::vector<std::string>& names, int64_t lines) {
  std::string line = "A";
  for (const std::string& name : names) line += "," + name;
  write(line + "\nA,B\n\nA->B\n");
  for (int64_t i = 0; i < lines; ++i) write(names.back() + "->B\n");
}

int usage() {
  std::fputs("usage: name_shapes low32|hash64|differential N [LINES] | distinct N |\n"
             "       wide N LINES | repeat N | longname BYTES [LINES] | unknown LINES\n",
             stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  std::string_view shape = argv[1];
  int64_t size = std::atoll(argv[2]);
  int64_t lines = argc > 3 ? std::atoll(argv[3]) : 0;
  if (shape == "low32") {
    writeCrafted(low32Names(size), lines);
  } else if (shape == "hash64") {
    writeCrafted(hash64Names(size), lines);
  } else if (shape == "differential") {
    writeCrafted(differentialNames(size), lines);
  } else if (shape == "distinct") {
    std::string line;
    for (int64_t i = 0; i < size; ++i) line += (i == 0 ? "" : ",") + eightBytes(i);
    write(line + "\n");
  } else if (shape == "wide") {
    std::string names;
    for (int64_t i = 0; i < size; ++i) names += ",N" + std::to_string(i);
    write("K,X\nK" + names + "\n\n");
    for (int64_t i = 0; i < lines; ++i) write("K->" + names.substr(1) + "\n");
  } else if (shape == "repeat") {
    std::string line = "K->R";
    line.reserve(2 * size + 3);
    for (int64_t i = 1; i < size; ++i) line += ",R";
    write("K,X\nK,R\n\n");
    for (int64_t i = 0; i < std::max<int64_t>(lines, 1); ++i) write(line + "\n");
  } else if (shape == "longname") {
    write("K,X\nK,Y\n\n");
    std::string line = "K->" + std::string(size, 'U') + "\n";
    for (int64_t i = 0; i < std::max<int64_t>(lines, 1); ++i) write(line);
  } else if (shape == "unknown") {
    write("K,X\nK,Y\n\n");
    for (int64_t i = 0; i < size; ++i) {
      std::string line = "K->";
      for (int name = 0; name < 11; ++name) {
        line += (name == 0 ? "U" : ",U") + std::to_string(name) + "_" + std::to_string(i);
      }
      write(line + "\n");
    }
  } else {
    return usage();
  }
  return 0;
}

// generate_input: writes a generated input file for the benchmarks to standard output, or
// with --describe, one line "ROWS ATTRIBUTES lossless|lossy WARNED" about it, WARNED the
// number of lines that draw warnings.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "input_families.h"

namespace {

constexpr uint64_t kDefaultSeed = 1;

int usage() {
  std::cerr << "usage: generate_input [--describe] FAMILY VARIANT SIZE[xEXTENT] [SEED]\n"
               "  FAMILY: components, attributes, dependencies or chain, or a shape:\n"
               "    cclong N, wllong N, deps ROWSxLINES, cchot ROWSxFILLERS, wlhot FILLERS,\n"
               "    pairs ROWSxLINKS, random ROWSxLINES (all but deps lossy only),\n"
               "    resplit N[xCHAINS], resplitpast N[xCHAINS] (lossy only), awake N[xPAIRS],\n"
               "    collide8 NAMES[xLINES], collide16 NAMES[xLINES], shuffled ROWS[xLINKS],\n"
               "    tallbits ROWS, wideright LINES[xNAMES], wideshuffled LINES[xNAMES],\n"
               "    repeated TIMES, bigwarn BYTES, unknown11 LINES (late or lossy),\n"
               "    oneline NAMES (late only)\n"
               "  VARIANT: early, late or lossy\n";
  return 1;
}

int fail(const std::string& reason) {
  std::cerr << "generate_input: " << reason << std::endl;
  return 1;
}

// Accepts only a whole, non-negative number: `used` must cover all of `text`, so "12a" fails, and
// the stoll exceptions for no digits or out-of-range values become false.
bool parseNumber(std::string_view text, long long& number) {
  try {
    size_t used = 0;
    number = std::stoll(std::string(text), &used);
    return used == text.size() && number >= 0;
  } catch (const std::exception&) {
    return false;
  }
}

// SIZE or SIZExEXTENT.
bool parseSize(std::string_view text, long long& size, long long& extent) {
  // Only the first 'x' splits, so "250x30" gives size 250 and extent 30, while "1x2x3" fails
  // because "2x3" is not a whole number; an extent of 0 is refused, and without an 'x' the extent
  // stays 0.
  size_t cross = text.find('x');
  extent = 0;
  if (cross == std::string_view::npos) return parseNumber(text, size);
  return parseNumber(text.substr(0, cross), size) && parseNumber(text.substr(cross + 1), extent) &&
         extent > 0;
}

// Flushing here makes a late write error change the exit status too, not just a short fwrite.
bool writeAll(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
         std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // `describe` counts as 0 or 1 to skip the flag, so "--describe chain late 100" leaves args at
  // "chain" with a count of 3.
  bool describe = argc > 1 && std::string_view(argv[1]) == "--describe";
  char** args = argv + 1 + describe;
  int count = argc - 1 - describe;
  if (count != 3 && count != 4) return usage();

  std::string_view family = args[0];
  // Checked first because the SIZE check below needs the family's minimum.
  auto minimum = lossless::minimumSize(family);
  if (!minimum) return fail("unknown family '" + std::string(family) + "'");
  auto variant = lossless::parseVariant(args[1]);
  if (!variant || !lossless::hasVariant(family, *variant)) {
    return fail("no variant '" + std::string(args[1]) + "' of " + std::string(family));
  }
  // Without a fourth argument the seed stays kDefaultSeed.
  long long size = 0, extent = 0, seed = kDefaultSeed;
  if (!parseSize(args[2], size, extent) || size < *minimum) {
    return fail("SIZE must be a number of at least " + std::to_string(*minimum) + " for " +
                std::string(family));
  }
  if (count == 4 && !parseNumber(args[3], seed)) return fail("SEED must be a number");

  auto input = lossless::generateInput(family, *variant, size, static_cast<uint64_t>(seed), extent);
  // ROWS is the number of component lines; the input is generated in full either way.
  if (describe) {
    std::cout << input.componentLines.size() << ' ' << input.attributeCount << ' '
              << (input.lossless ? "lossless" : "lossy") << ' ' << input.warnedLines << std::endl;
    return 0;
  }
  // Any write or flush failure reports an error and exits with 1.
  if (!writeAll(lossless::inputText(input))) return fail("standard output: write failed");
  return 0;
}

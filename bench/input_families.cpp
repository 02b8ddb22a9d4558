#include "input_families.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "generated_lines.h"
#include "shaped_inputs.h"

namespace lossless {
namespace {

// ---------------------------------------------------------------------------------------------
// Striped chains (families "chain" and "attributes"). Attributes X0..Xm; the chain
// X0->X1, ..., X(m-1)->Xm. Row r holds the Xi with i = r modulo the number of rows, and every
// "keyed" row also holds X0. Keyed rows all agree on X0, so the first link hands each of them
// X1's 0, after which they agree on X1, and so on: every link needs the one before, and the
// rows finish together with the last link. In the lossy variant the last row is not keyed:
// the others then meet no 0 under its attributes and merge their own symbols there instead,
// and it never agrees with them on anything.

struct StripedChain {
  int64_t rows;
  int64_t links;  // m
  bool reversed;  // links listed last first: one more pass per link for a round-robin chase
  NameOf name;
};

// Xm leaves row 0, so that in the early variant row 0 still needs the one link to Xm.
int64_t stripeOf(int64_t attribute, const StripedChain& chain) {
  int64_t stripe = attribute % chain.rows;
  return attribute == chain.links && stripe == 0 ? 1 : stripe;
}

std::vector<std::vector<int64_t>> stripedRows(const StripedChain& chain, Variant variant) {
  std::vector<std::vector<int64_t>> rows(static_cast<size_t>(chain.rows));
  for (int64_t row = 1; row < chain.rows; ++row) {
    bool keyed = variant != Variant::kLossy || row != chain.rows - 1;
    if (keyed) rows[row].push_back(0);
  }
  for (int64_t attribute = 0; attribute <= chain.links; ++attribute) {
    rows[stripeOf(attribute, chain)].push_back(attribute);
  }
  if (variant == Variant::kEarly) {
    // Everything but Xm: the single dependency X0->Xm finishes it.
    rows[0].clear();
    for (int64_t attribute = 0; attribute < chain.links; ++attribute) {
      rows[0].push_back(attribute);
    }
  }
  return rows;
}

GeneratedInput stripedChainInput(const StripedChain& chain, Variant variant) {
  GeneratedInput input;
  for (const auto& row : stripedRows(chain, variant)) {
    input.componentLines.push_back(joined(row, chain.name));
  }
  if (variant == Variant::kEarly) {
    input.dependencyLines.push_back(dependencyLine({0}, {chain.links}, chain.name));
  }
  for (int64_t link = 0; link < chain.links; ++link) {
    int64_t from = chain.reversed ? chain.links - 1 - link : link;
    input.dependencyLines.push_back(dependencyLine({from}, {from + 1}, chain.name));
  }
  input.attributeCount = chain.links + 1;
  input.lossless = variant != Variant::kLossy;
  return input;
}

std::string shortName(int64_t attribute) { return numbered('A', attribute); }

// 16 bytes: "a" and 15 digits.
std::string sixteenByteName(int64_t attribute) {
  char name[32];
  std::snprintf(name, sizeof name, "a%015lld", static_cast<long long>(attribute));
  return name;
}

GeneratedInput chainFamily(Variant variant, int64_t links) {
  return stripedChainInput({4, links, true, shortName}, variant);
}

GeneratedInput attributesFamily(Variant variant, int64_t attributes) {
  return stripedChainInput({16, attributes - 1, false, sixteenByteName}, variant);
}

// ---------------------------------------------------------------------------------------------
// Many components: rows of 8 attributes out of A0..A63, and the chain A0->A1, ..., listed
// last link first. "Link rows" hold Aj and Aj+1 together, so along the chain every row holding
// A0 is handed the next 0, and finishes with the last link. Early: a first line A0->A1,...,A63
// finishes them in one step each (every link row holds A0 too). Lossy: the chain stops at A62,
// A63 is reached only by A0->A63, and no row holds both A0 and A63, so the rows holding A0
// merge their own symbols under A63 and never get its 0.

constexpr int kComponentWidth = 8;
constexpr int kComponentAttributes = 64;
constexpr int64_t kLastComponentAttribute = kComponentAttributes - 1;

bool allowedRow(uint64_t attributes, Variant variant) {
  uint64_t bothEnds = 1 | (uint64_t{1} << kLastComponentAttribute);
  return variant != Variant::kLossy || (attributes & bothEnds) != bothEnds;
}

// Fills `attributes` up to kComponentWidth at random, within the variant's rule.
uint64_t filledRow(uint64_t attributes, Variant variant, Draw& draw) {
  for (;;) {
    uint64_t row = attributes;
    while (std::popcount(row) < kComponentWidth) {
      row |= uint64_t{1} << draw.below(kComponentAttributes);
    }
    if (allowedRow(row, variant)) return row;
  }
}

std::vector<int64_t> attributesOf(uint64_t row) {
  std::vector<int64_t> attributes;
  for (int64_t attribute = 0; attribute < kComponentAttributes; ++attribute) {
    if (row >> attribute & 1) attributes.push_back(attribute);
  }
  return attributes;
}

std::vector<std::string> componentRows(Variant variant, int64_t rows, Draw& draw) {
  std::vector<std::string> lines;
  for (int64_t link = 0; link < kLastComponentAttribute; ++link) {
    uint64_t row = uint64_t{3} << link;
    if (variant != Variant::kLossy) row |= 1;
    lines.push_back(joined(attributesOf(filledRow(row, variant, draw)), shortName));
  }
  while (static_cast<int64_t>(lines.size()) < rows) {
    lines.push_back(joined(attributesOf(filledRow(0, variant, draw)), shortName));
  }
  return lines;
}

GeneratedInput componentsFamily(Variant variant, int64_t rows, uint64_t seed) {
  Draw draw(seed);
  GeneratedInput input;
  input.componentLines = componentRows(variant, rows, draw);
  int64_t chainEnd = kLastComponentAttribute;
  if (variant == Variant::kEarly) {
    std::vector<int64_t> all = attributesOf(~uint64_t{1});
    input.dependencyLines.push_back(dependencyLine({0}, all, shortName));
  } else if (variant == Variant::kLossy) {
    input.dependencyLines.push_back(dependencyLine({0}, {kLastComponentAttribute}, shortName));
    chainEnd = kLastComponentAttribute - 1;
  }
  for (int64_t from = chainEnd - 1; from >= 0; --from) {
    input.dependencyLines.push_back(dependencyLine({from}, {from + 1}, shortName));
  }
  input.attributeCount = kComponentAttributes;
  input.lossless = variant != Variant::kLossy;
  return input;
}

// ---------------------------------------------------------------------------------------------
// Many dependency lines over 1,000 attributes: keys K1, K2, K3, a guard G and fillers F0..F995.
// Fifteen rows (or as many as asked) hold the keys and a stripe of the fillers each; a spine
// K1,K2,K3->F0, K1,K2,Fi->Fi+1, ..., K1,K2,F995->G hands them every filler and, last, G, whose 0
// only the sixteenth row "G-row" holds. The bulk, random lines Fa,Fb,Fc->Fd spread among the spine,
// only take shortcuts between fillers. Late: G-row holds the keys, so it follows the spine
// too, and G's 0 arrives with the spine's last line. Lossy: G-row is G alone; it never agrees
// with the others, who merge their own symbols under G. Early: row 0 holds everything but G,
// and a first line K1,K2,K3->G finishes it.

constexpr int64_t kFillers = 996;
constexpr int64_t kKeys = 3;
constexpr int64_t kKeyedRows = 15;            // the family's own; the "deps" shape sets its own
constexpr int64_t kGuard = kFillers + kKeys;  // attribute numbers: fillers, keys, guard
constexpr int64_t kSpineLines = kFillers + 1;

std::string fillerName(int64_t attribute) {
  if (attribute < kFillers) return numbered('F', attribute);
  if (attribute < kGuard) return numbered('K', attribute - kFillers + 1);
  return "G";
}

std::vector<int64_t> keys() { return {kFillers, kFillers + 1, kFillers + 2}; }

std::vector<std::string> dependencyFamilyRows(Variant variant, int64_t keyedRows) {
  std::vector<std::vector<int64_t>> rows(static_cast<size_t>(keyedRows), keys());
  for (int64_t filler = 0; filler < kFillers; ++filler) {
    rows[filler % keyedRows].push_back(filler);
  }
  if (variant == Variant::kEarly) {
    for (int64_t filler = 0; filler < kFillers; ++filler) {
      if (filler % keyedRows != 0) rows[0].push_back(filler);
    }
  }
  rows.push_back(variant == Variant::kLossy ? std::vector<int64_t>{} : keys());
  rows.back().push_back(kGuard);
  std::vector<std::string> lines;
  for (const auto& row : rows) lines.push_back(joined(row, fillerName));
  return lines;
}

// The spine's line i: K1,K2,K3->F0, then K1,K2,F(i-1)->Fi, and K1,K2,F995->G last.
std::string spineLine(int64_t index) {
  if (index == 0) return dependencyLine(keys(), {0}, fillerName);
  std::vector<int64_t> left = {kFillers, kFillers + 1, index - 1};
  int64_t right = index == kFillers ? kGuard : index;
  return dependencyLine(left, {right}, fillerName);
}

std::string bulkLine(Draw& draw) {
  std::vector<int64_t> picked;
  while (picked.size() < 4) {
    int64_t filler = draw.below(kFillers);
    if (std::find(picked.begin(), picked.end(), filler) == picked.end()) picked.push_back(filler);
  }
  return dependencyLine({picked[0], picked[1], picked[2]}, {picked[3]}, fillerName);
}

}  // namespace

GeneratedInput dependenciesInput(Variant variant, int64_t rows, int64_t lines, uint64_t seed) {
  Draw draw(seed);
  GeneratedInput input;
  input.componentLines = dependencyFamilyRows(variant, rows - 1);
  auto& out = input.dependencyLines;
  if (variant == Variant::kEarly) out.push_back(dependencyLine(keys(), {kGuard}, fillerName));
  int64_t bulk = lines - kSpineLines - static_cast<int64_t>(out.size());
  int64_t written = 0;
  // Spine lines evenly among the bulk; the line to G stays last.
  for (int64_t index = 0; index < kSpineLines - 1; ++index) {
    for (; written < bulk * index / (kSpineLines - 1); ++written) out.push_back(bulkLine(draw));
    out.push_back(spineLine(index));
  }
  for (; written < bulk; ++written) out.push_back(bulkLine(draw));
  out.push_back(spineLine(kSpineLines - 1));
  input.attributeCount = kGuard + 1;
  input.lossless = variant != Variant::kLossy;
  return input;
}

std::optional<Variant> parseVariant(std::string_view name) {
  if (name == "early") return Variant::kEarly;
  if (name == "late") return Variant::kLate;
  if (name == "lossy") return Variant::kLossy;
  return std::nullopt;
}

std::optional<int64_t> minimumSize(std::string_view family) {
  if (family == "components") return kComponentAttributes;
  if (family == "attributes") return 32;
  if (family == "dependencies") return kSpineLines + 1;
  if (family == "chain") return 4;
  return shapeMinimumSize(family);
}

bool hasVariant(std::string_view family, Variant variant) {
  return !isShape(family) || shapeHasVariant(family, variant);
}

GeneratedInput generateInput(std::string_view family, Variant variant, int64_t size, uint64_t seed,
                             int64_t extent) {
  if (family == "components") return componentsFamily(variant, size, seed);
  if (family == "attributes") return attributesFamily(variant, size);
  if (family == "dependencies") return dependenciesInput(variant, kKeyedRows + 1, size, seed);
  if (family == "chain") return chainFamily(variant, size);
  return shapedInput(family, variant, size, extent, seed);
}

std::string inputText(const GeneratedInput& input) {
  std::string text;
  for (const std::string& line : input.componentLines) text.append(line).push_back('\n');
  text.push_back('\n');
  for (const std::string& line : input.dependencyLines) text.append(line).push_back('\n');
  return text;
}

}  // namespace lossless

#include "model/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace lossless {
namespace {

TEST(QuotedText, NamesReadPlainlyOrQuoted) {
  static const struct {
    std::string name;
    std::string shown;
  } kCases[] = {
      {"in.txt", "in.txt"},
      {"dir/in-2k.txt", "dir/in-2k.txt"},
      {"\xc3\xa1rv\xc3\xadz.txt", "\xc3\xa1rv\xc3\xadz.txt"},
      {"", "''"},
      {"my file", "'my file'"},
      {"tab\there", "'tab\\x09here'"},
      {"line\nend", "'line\\x0aend'"},
      {std::string("nul\0byte", 8), "'nul\\x00byte'"},
      {"\x1b[31mred", "'\\x1b[31mred'"},
      {"del\x7f", "'del\\x7f'"},
      {"it's", "'it\\'s'"},
      {"back\\slash", "'back\\\\slash'"},
      // C1 controls, as UTF-8 and as raw bytes outside any UTF-8 character.
      {"csi\xc2\x9b"
       "31m",
       "'csi\\xc2\\x9b31m'"},
      {"nel\xc2\x85", "'nel\\xc2\\x85'"},
      {"raw\x9b"
       "31m",
       "'raw\\x9b31m'"},
      {"raw\x80", "'raw\\x80'"},
      // The edges of the C1 range, raw and in UTF-8: 90 and 9F are controls, A0 is not.
      {"raw\x90", "'raw\\x90'"},
      {"raw\x9f", "'raw\\x9f'"},
      {"raw\xa0", "raw\xa0"},
      {"dcs\xc2\x90", "'dcs\\xc2\\x90'"},
      {"apc\xc2\x9f", "'apc\\xc2\\x9f'"},
      {"\xc0\x9b", "'\xc0\\x9b'"},          // an overlong form: no character, a stray C1 byte
      {"\xe2\x80", "'\xe2\\x80'"},          // a cut character
      {"\xed\xa0\x80", "'\xed\xa0\\x80'"},  // a surrogate: no character either
      // Characters whose later bytes lie in 80-9F are no controls; nor is U+00A0.
      {"\xc5\x91r", "\xc5\x91r"},
      {"\xc4\x80\xe2\x80\x94\xf0\x9f\x98\x80", "\xc4\x80\xe2\x80\x94\xf0\x9f\x98\x80"},
      {"nb\xc2\xa0sp", "nb\xc2\xa0sp"},
      {"latin\xe9", "latin\xe9"},
  };
  for (const auto& c : kCases) EXPECT_EQ(shownName(c.name), c.shown) << c.shown;
}

// A long name is cut at a whole character within its first bytes, each shown as quoted() shows it.
TEST(QuotedText, LongNamesCutToTheirFirstBytesAndSize) {
  std::string letters(kShownNameBytes, 'a');
  std::string cutAfter = letters.substr(2);  // 62 bytes, then a 3-byte character
  static const struct {
    std::string name;
    std::string shown;
  } kCases[] = {
      {letters, "'" + letters + "'"},
      {letters + "b", "'" + letters + "...' (65 bytes)"},
      {cutAfter + "\xe2\x80\x94" + "tail", "'" + cutAfter + "...' (69 bytes)"},
      {"\x1b" + letters, "'\\x1b" + letters.substr(1) + "...' (65 bytes)"},
      {"'" + std::string(1 << 24, 'x'), "'\\'" + std::string(63, 'x') + "...' (16777217 bytes)"},
  };
  for (const auto& c : kCases) EXPECT_EQ(quotedName(c.name), c.shown) << c.shown;
}

// Reports escape more than messages quote: every byte outside well-formed UTF-8, not only the
// control bytes, since a page in any format must stay valid text.
TEST(QuotedText, PrintableLength) {
  static const struct {
    std::string_view text;
    size_t length;
  } kCases[] = {
      {"A", 1},
      {"\x1b", 0},
      {"\x7f", 0},
      {"\xc2\x9b", 0},
      {"\xc2\xa0", 2},
      {"\x9b", 0},
      {"\xe9", 0},
      {"\xe2\x80", 0},
      {"\xed\xa0\x80", 0},
      {"\xe2\x80\x94", 3},
      {"\xf0\x9f\x98\x80", 4},
  };
  for (const auto& c : kCases) EXPECT_EQ(printableLength(c.text, 0), c.length) << quoted(c.text);
}

TEST(QuotedText, QuotedAlways) {
  EXPECT_EQ(quoted("X"), "'X'");
  EXPECT_EQ(quoted("A\r"), "'A\\x0d'");
}

}  // namespace
}  // namespace lossless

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
  };
  for (const auto& c : kCases) EXPECT_EQ(shownName(c.name), c.shown) << c.shown;
}

TEST(QuotedText, QuotedAlways) {
  EXPECT_EQ(quoted("X"), "'X'");
  EXPECT_EQ(quoted("A\r"), "'A\\x0d'");
}

}  // namespace
}  // namespace lossless

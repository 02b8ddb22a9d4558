#include "model/token_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lossless {
namespace {

TEST(SplitTokens, CutsAtEveryDelimiterByte) {
  static const struct {
    std::string text;
    std::string delimiters;
    std::vector<std::string_view> tokens;
  } kCases[] = {
      {"A,B,C", ",", {"A", "B", "C"}},
      {",A,,B,", ",", {"A", "B"}},
      {"", ",", {}},
      {",,,", ",", {}},
      {"ABC", ",", {"ABC"}},
      {" A , B", ",", {" A ", " B"}},
      {"X->Y", "->", {"X", "Y"}},
      {"A-B->C", "->", {"A", "B", "C"}},
      {"A>B", "->", {"A", "B"}},
      {"A-->>B", "->", {"A", "B"}},
      {"->B", "->", {"B"}},
      {std::string("A\0B,\xff", 5), ",", {std::string_view("A\0B", 3), "\xff"}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string_view> tokens;
    splitTokens(c.text, tokens, c.delimiters);
    EXPECT_EQ(tokens, c.tokens) << "text '" << c.text << "' delimiters '" << c.delimiters << "'";
    if (c.delimiters.size() != 1) continue;
    // One delimiter: the tokens handed over one by one are the same.
    std::vector<std::string_view> visited;
    forEachToken(c.text, c.delimiters[0],
                 [&](std::string_view token) { visited.push_back(token); });
    EXPECT_EQ(visited, c.tokens) << "forEachToken, text '" << c.text << "'";
  }
}

// forEachToken reads eight bytes at a time, the last ones in the word that ends the text, and
// gathers 64 bytes' commas at once: a comma at any offset of a text of any length, past one
// block of 64 and into a second, is found, and bytes that differ from a comma only in the high
// bit or by one are not taken for one.
TEST(SplitTokens, ForEachTokenFindsADelimiterAtEveryOffset) {
  const std::string kFill = "a\xac-+";
  for (size_t length = 0; length <= 140; ++length) {
    for (size_t first = 0; first <= length; ++first) {
      std::string text;
      for (size_t i = 0; i < length; ++i) text += kFill[i % kFill.size()];
      if (first < length) text[first] = ',';
      if (length > 0) text[length - 1] = ',';
      std::vector<std::string_view> expected, visited;
      splitTokens(text, expected, ",");
      forEachToken(text, ',', [&](std::string_view token) { visited.push_back(token); });
      EXPECT_EQ(visited, expected) << "length " << length << ", comma at " << first;
    }
  }
}

TEST(SplitTokens, AppendsToWhatTheListHolds) {
  std::vector<std::string_view> tokens = {"old"};
  splitTokens("new", tokens, ",");
  EXPECT_EQ(tokens, (std::vector<std::string_view>{"old", "new"}));
}

}  // namespace
}  // namespace lossless

// Cuts a text into tokens: the maximal runs of bytes outside a delimiter set.
// Every byte of the delimiter text is a delimiter by itself, so "->" means '-' or '>'.
// No token is empty; tokens are views into the text and live as long as it does.
#pragma once

#include <string_view>
#include <vector>

#include "model/byte_words.h"

namespace lossless {

void splitTokens(std::string_view text, std::vector<std::string_view>& tokens,
                 std::string_view delimiters);

// The same with one delimiter, handing each token to visit(token) in order: no list to keep.
// Names are short, so the delimiters of 64 bytes are found at once (forEachByte), which beats
// both a library call a token and a search from each token.
template <class Visit>
void forEachToken(std::string_view text, char delimiter, Visit visit) {
  size_t start = 0;
  forEachByte(text, delimiter, [&](size_t end) {
    if (end > start) visit(text.substr(start, end - start));
    start = end + 1;
  });
  if (start < text.size()) visit(text.substr(start));
}

}  // namespace lossless

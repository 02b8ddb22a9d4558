// Cuts a text into tokens: the maximal runs of bytes outside a delimiter set.
// Every byte of the delimiter text is a delimiter by itself, so "->" means '-' or '>'.
// No token is empty; tokens are views into the text and live as long as it does.
#pragma once

#include <string_view>
#include <vector>

namespace lossless {

void splitTokens(std::string_view text, std::vector<std::string_view>& tokens,
                 std::string_view delimiters);

}  // namespace lossless

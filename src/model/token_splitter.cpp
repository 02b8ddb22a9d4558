/*
 * Appends each maximal run of non-delimiter bytes in `text` to `tokens`, testing every byte
 * against a 256-entry table built once from `delimiters`.
 */
#include "model/token_splitter.h"

#include <array>

namespace lossless {

void splitTokens(std::string_view text, std::vector<std::string_view>& tokens,
                 std::string_view delimiters) {
  std::array<bool, 256> isDelimiter{};
  for (char delimiter : delimiters) isDelimiter[static_cast<unsigned char>(delimiter)] = true;
  auto delimiterAt = [&](size_t i) { return isDelimiter[static_cast<unsigned char>(text[i])]; };
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && delimiterAt(i)) ++i;
    size_t start = i;
    while (i < text.size() && !delimiterAt(i)) ++i;
    // Trailing delimiters leave start equal to i, so this guard keeps an empty token out.
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
}

}  // namespace lossless

#include "model/token_splitter.h"

namespace lossless {

void splitTokens(std::string_view text, std::vector<std::string_view>& tokens,
                 std::string_view delimiters) {
  size_t start = text.find_first_not_of(delimiters);
  while (start != std::string_view::npos) {
    size_t end = text.find_first_of(delimiters, start);
    if (end == std::string_view::npos) {
      tokens.push_back(text.substr(start));
      return;
    }
    tokens.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(delimiters, end);
  }
}

}  // namespace lossless

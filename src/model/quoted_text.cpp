#include "model/quoted_text.h"

#include <algorithm>

namespace lossless {
namespace {

bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

bool needsQuotes(unsigned char byte) {
  return isControl(byte) || byte == ' ' || byte == '\'' || byte == '\\';
}

}  // namespace

std::string quoted(std::string_view text) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string result = "'";
  for (unsigned char byte : text) {
    if (byte == '\\' || byte == '\'') {
      result.push_back('\\');
      result.push_back(static_cast<char>(byte));
    } else if (isControl(byte)) {
      result.append("\\x").push_back(kHexDigits[byte >> 4]);
      result.push_back(kHexDigits[byte & 0xf]);
    } else {
      result.push_back(static_cast<char>(byte));
    }
  }
  result.push_back('\'');
  return result;
}

std::string shownName(std::string_view name) {
  bool plain = !name.empty() && std::none_of(name.begin(), name.end(), [](char byte) {
    return needsQuotes(static_cast<unsigned char>(byte));
  });
  return plain ? std::string(name) : quoted(name);
}

}  // namespace lossless

// Names from the input or the command line as they appear inside a one-line message: in
// single quotes, with every byte that could break the line, steer the terminal, hide itself
// or end the quotes escaped, so that an empty name or one with blanks or control bytes can
// still be read. Both tools quote by this one rule.
#pragma once

#include <string>
#include <string_view>

namespace lossless {

// 'text', with \\ and \' escaped, and \xHH for each byte of a control character: the C0
// controls (bytes below 32), DEL (127), and the C1 controls U+0080-U+009F, whether encoded in
// UTF-8 (bytes C2 80 to C2 9F) or as raw bytes 80-9F that belong to no UTF-8 character.
// Every other byte, valid UTF-8 or not, as it is.
std::string quoted(std::string_view text);

// The name as it stands when it is plainly readable, otherwise quoted: an empty name, or one
// holding a blank, a control character, a quote or a backslash.
std::string shownName(std::string_view name);

}  // namespace lossless

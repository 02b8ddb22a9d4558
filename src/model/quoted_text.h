// Names from the input or the command line as they appear inside a one-line message or a
// report: every byte that could break the line, steer the terminal or hide itself is written
// as \xHH, so that an empty name or one with blanks or control bytes can still be read.
// Messages quote by this rule, and every report format escapes by it.
#pragma once

#include <string>
#include <string_view>

namespace lossless {

// 'text', with \\ and \' escaped, and \xHH for each byte of a control character: the C0
// controls (bytes below 32), DEL (127), and the C1 controls U+0080-U+009F, whether encoded in
// UTF-8 (bytes C2 80 to C2 9F) or as raw bytes 80-9F that belong to no UTF-8 character.
// Every other byte, valid UTF-8 or not, as it is.
std::string quoted(std::string_view text);
// The same appended to `out`, which a message of many names is built in.
void appendQuoted(std::string& out, std::string_view text);

// A name from the input as a message quotes it: whole up to kShownNameBytes, past that its
// first bytes up to a whole character within them, then "..." and its size, as in
// 'ABCDEFGH...' (16777216 bytes), so that a message stays a line long whatever the name.
inline constexpr size_t kShownNameBytes = 64;
std::string quotedName(std::string_view name);
void appendQuotedName(std::string& out, std::string_view name);

// The name as it stands when it is plainly readable, otherwise quoted: an empty name, or one
// holding a blank, a control character, a quote or a backslash.
std::string shownName(std::string_view name);

// "\xHH" for a byte that no message or report passes on as it is.
std::string hexEscape(unsigned char byte);

// How many bytes at `at` make one printable character: 1 for printable ASCII, 2 to 4 for a
// well-formed UTF-8 character that is not a C1 control (U+0080-U+009F), and 0 for a byte that
// must be escaped (a control byte, or one that is not part of well-formed UTF-8).
size_t printableLength(std::string_view text, size_t at);

}  // namespace lossless

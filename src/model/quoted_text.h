// Names from the input or the command line as they appear inside a one-line message: in
// single quotes, with every byte that could break the line, hide itself or end the quotes
// escaped, so that an empty name or one with blanks or control bytes can still be read.
#pragma once

#include <string>
#include <string_view>

namespace lossless {

// 'text', with \\, \' and \xHH (for bytes below 32 and 127) escaped; other bytes as they are.
std::string quoted(std::string_view text);

// The name as it stands when it is plainly readable, otherwise quoted: an empty name, or one
// holding a blank, a control byte, a quote or a backslash.
std::string shownName(std::string_view name);

}  // namespace lossless

#pragma once
// One text field on one line of our own files: the bytes that would break
// the line or the field written as %XX (two upper-case hex digits), and
// read back.
#include <string>
#include <string_view>

namespace kobanu {

// Bytes below firstPlain, '%', 0x7F and any byte of alsoEscaped become %XX.
std::string PercentEscape(std::string_view s, unsigned char firstPlain, std::string_view alsoEscaped = {});
// False when a '%' is not followed by two upper-case hex digits.
bool PercentUnescape(std::string_view s, std::string& out);

} // namespace kobanu

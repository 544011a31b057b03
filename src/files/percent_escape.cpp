/*
 * Turns bytes into %XX escapes and back, so that a field fits on one line. PercentEscape keeps a
 * byte only when it is at or above firstPlain and is not '%', DEL or in alsoEscaped;
 * PercentUnescape accepts upper-case hex only, which is exactly what PercentEscape writes.
 */
#include "files/percent_escape.h"

namespace kobanu {

std::string PercentEscape(std::string_view s, unsigned char firstPlain, std::string_view alsoEscaped) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < firstPlain || c == '%' || c == 0x7F || alsoEscaped.find(ch) != std::string_view::npos) {
            out += '%';
            // High nibble, then low nibble: a newline, 0x0A, becomes "%0A".
            out += Hex[c >> 4];
            out += Hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

bool PercentUnescape(std::string_view s, std::string& out) {
    const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        if (i + 2 >= s.size() || digit(s[i + 1]) < 0 || digit(s[i + 2]) < 0) return false;
        out += char(digit(s[i + 1]) * 16 + digit(s[i + 2]));
        i += 2;
    }
    return true;
}

} // namespace kobanu

/*
 * Builds the quoted JSON strings and boolean literals of the command-line tool's output.
 * JsonString escapes the quote, the backslash and every byte below 0x20, using the short forms
 * where JSON has them. It passes bytes of 0x80 and above unchanged, so UTF-8 text stays as it is.
 */
#pragma once
// A tiny JSON writer for the command-line tool's fixed output formats.
#include <cstdio>
#include <string>

namespace kobanu::cli {

inline std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

inline const char* JsonBool(bool b) { return b ? "true" : "false"; }

} // namespace kobanu::cli

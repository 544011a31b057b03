/*
 * Parses numbers from the command line: ParseNumber accepts only an optional sign followed by
 * digits, reads them with strtoll and checks the range. ParseInt and ParseState narrow its long
 * long result to 32 bits. Fail reports a refused line with status 2.
 */
#include "cli/cli_args.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ostream>

namespace kobanu::cli {

int Fail(std::ostream& err, const std::string& msg) {
    err << "kobanu-cli: " << msg << "\n";
    return 2;
}

bool ParseNumber(const std::string& s, long long lo, long long hi, long long& out) {
    // strtoll alone would skip leading blanks; a number typed with them is
    // refused like any other stray character.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-' || s[0] == '+')) return false;
    // strtoll reports overflow only through errno, so an old nonzero value left over would refuse
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    // The end check refuses trailing text, so "12x" and "12 " both fail, not just an overflow or
    // an out-of-range value.
    if (errno != 0 || end != s.c_str() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseInt(const std::string& s, std::int32_t lo, std::int32_t hi, std::int32_t& out) {
    long long v = 0;
    if (!ParseNumber(s, lo, hi, v)) return false;
    out = std::int32_t(v);
    return true;
}

bool ParseInt(const std::string& s, std::int32_t& out) { return ParseInt(s, INT32_MIN, INT32_MAX, out); }

bool ParseState(const std::string& s, std::int32_t& out) {
    long long v = 0;
    if (!ParseNumber(s, INT32_MIN, UINT32_MAX, v)) return false;
    // The cast goes through uint32_t, so 4294967295 becomes -1 and 2147483648 becomes INT32_MIN.
    out = std::int32_t(std::uint32_t(v));
    return true;
}

} // namespace kobanu::cli

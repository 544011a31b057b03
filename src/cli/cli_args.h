#pragma once
// What every kobanu-cli command does with its command line: the numbers it
// reads and the one line it ends with when the line is wrong.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace kobanu::cli {

// Writes "kobanu-cli: msg" as one line on err and returns 2, the status of a
// command line the tool refuses.
int Fail(std::ostream& err, const std::string& msg);

// A whole decimal number within [lo, hi]: an optional sign, then digits and
// nothing else (no blanks around it, no hexadecimal).
bool ParseNumber(const std::string& s, long long lo, long long hi, long long& out);

// ParseNumber for a number that fits 32 bits, within [lo, hi].
bool ParseInt(const std::string& s, std::int32_t lo, std::int32_t hi, std::int32_t& out);
bool ParseInt(const std::string& s, std::int32_t& out);

// A generator state: any 32-bit value, written signed or unsigned; an
// unsigned one above INT32_MAX stands for its signed twin.
bool ParseState(const std::string& s, std::int32_t& out);

} // namespace kobanu::cli

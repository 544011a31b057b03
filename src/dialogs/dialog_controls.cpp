// The two ways the dialogs read a number from a field.
#include "dialogs/dialog_controls.h"

#include "platform/handler_error.h"

namespace kobanu {

std::int32_t StrictInteger(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) throw NotAnInteger(text);
    // A negative number may reach one more in magnitude: "-2147483648" is read, while "2147483648"
    // throws. An empty text or a lone sign throws at the check above.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') throw NotAnInteger(text);
        v = v * 10 + (c - '0');
        if (v > limit) throw NotAnInteger(text);
    }
    return std::int32_t(negative ? -v : v);
}

bool IsUnfinishedNumber(const std::string& text) { return text.empty() || text == "-" || text == "+"; }

std::int32_t LenientInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Saturating at 2^31 keeps v within 64 bits for any count of digits. The clamp below then
        // maps large negatives to INT32_MIN and large positives to INT32_MAX, e.g. "
        // -99999999999x" gives -2147483648.
        if (v > 2147483648LL) v = 2147483648LL; // saturate, no overflow
    }
    if (negative) v = -v;
    return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace kobanu

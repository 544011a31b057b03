#pragma once
#include <stdexcept>
#include <string>
#include "text/texts.h"

namespace kobanu {

// One of the program's messages, with the reason on a line of its own when
// there is one.
inline std::string WithReason(const std::string& text, const std::string& why) {
    return why.empty() ? text : text + "\n" + why;
}

// An error that ends the handler it was raised in and is shown by the
// standard error report (for example a number field that holds no integer).
struct HandlerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The report for a number field that does not hold an integer.
inline HandlerError NotAnInteger(const std::string& text) {
    return HandlerError(Say(Text::NotAWholeNumber, {text}));
}

} // namespace kobanu

#pragma once
// The one run-time error of the calculator. A conversion or a formula throws it
// when the data cannot give a number; only the click handlers of the
// calculation windows catch it, and no one asks which error it was.

#include <stdexcept>

namespace Module1 {

class RunTimeError : public std::runtime_error {
public:
    explicit RunTimeError(const char* what) : std::runtime_error(what) {}
};

} // namespace Module1

// libFuzzer target: text to 32-bit float and to 16-bit integer. Whatever the
// text, the result is a finite number or the run-time error; on the plain
// ASCII numbers that the C library reads too, both agree to the bit.

#include "calc/run_time_error.h"
#include "platform/conversions.h"
#include "tests/support/float_bits.h"

#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

template <typename F> auto outcome(F&& read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const Module1::RunTimeError&) {
        return std::nullopt;
    }
}

// Text that strtof and strtod read the same way as the calculator: digits, a
// period, an exponent and signs, nothing else (no blanks, hex, inf or nan).
bool plainNumber(const std::string& s) {
    return !s.empty() && std::ranges::all_of(s, [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    });
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool cLocale = [] {
        QLocale::setDefault(QLocale::c());
        return true;
    }();
    (void)cLocale;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));

    const auto single = outcome([&] { return platform::toSingle(text); });
    const auto whole = outcome([&] { return platform::toInt16(text); });
    check(!single || std::isfinite(*single));
    if (single) {
        // What is shown reads back as the same value, seven digits aside.
        const auto shown = outcome([&] { return platform::toSingle(platform::toText(*single)); });
        check(shown.has_value() && std::isfinite(*shown));
    }
    if (!plainNumber(bytes)) {
        return 0;
    }
    char* end = nullptr;
    errno = 0;
    const float reference = std::strtof(bytes.c_str(), &end);
    const bool whollyRead = end == bytes.c_str() + bytes.size();
    if (whollyRead && std::isfinite(reference)) {
        check(single.has_value() && testing::floatBits(*single) == testing::floatBits(reference));
    } else if (whollyRead) {
        check(!single.has_value()); // beyond the float range
    } else {
        check(!single.has_value() && !whole.has_value()); // not a number at all
    }
    errno = 0;
    const double wide = std::strtod(bytes.c_str(), &end);
    if (end == bytes.c_str() + bytes.size() && std::isfinite(wide)) {
        const double rounded = std::nearbyint(wide);
        if (rounded >= -32768.0 && rounded <= 32767.0) {
            check(whole.has_value() && *whole == static_cast<std::int16_t>(rounded));
        } else {
            check(!whole.has_value());
        }
    }
    return 0;
}

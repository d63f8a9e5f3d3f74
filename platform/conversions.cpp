#include "platform/conversions.h"

#include "calc/number_rules.h"
#include "calc/run_time_error.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#ifdef __EMSCRIPTEN__
// Emscripten's libc++ has no floating-point from_chars or to_chars. fast_float
// is the correctly rounded algorithm that GCC's from_chars is built on, and
// %.7G gives the same digits as to_chars with a precision of 7: the results
// agree to the bit, as the conversion tests show on every platform.
#include <cstdio>
#include <fast_float/fast_float.h>
#endif

using namespace Qt::StringLiterals;

namespace platform {

namespace {

[[noreturn]] void notANumber() {
    throw Module1::RunTimeError("type mismatch");
}

// A number written in the user's form, rewritten as the plain ASCII that
// from_chars reads: [-]digits[.digits][e[+-]digits]. A leading '+' is dropped,
// since from_chars does not take it. "inf", "nan", hex and group separators
// never get this far: they are not numbers the user can mean.
struct Number {
    std::string ascii;
    long long leadingExponent = 0; // decimal exponent of the first nonzero digit
    bool negative = false;
};

Number parse(const QString& text) {
    const QString t = text.trimmed();
    const QString localePoint = QLocale().decimalPoint();
    const qsizetype n = t.size();
    qsizetype i = 0;
    Number out;

    auto digitAt = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    auto separatorAt = [&](qsizetype k) -> qsizetype {
        if (k >= n) {
            return 0;
        }
        if (t[k] == u',' || t[k] == u'.') {
            return 1;
        }
        return QStringView(t).sliced(k).startsWith(localePoint) ? localePoint.size() : 0;
    };

    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        out.negative = t[i] == u'-';
        if (out.negative) {
            out.ascii.push_back('-');
        }
        ++i;
    }
    long long integerDigits = 0;
    long long firstNonzero = -1; // in the integer part, counted from its left
    long long fractionZeros = 0; // zeros after the point before the first nonzero
    bool nonzeroSeen = false;
    int mantissaDigits = 0;
    for (; digitAt(i); ++i, ++mantissaDigits, ++integerDigits) {
        if (!nonzeroSeen && t[i] != u'0') {
            nonzeroSeen = true;
            firstNonzero = integerDigits;
        }
        out.ascii.push_back(static_cast<char>(t[i].unicode()));
    }
    if (const qsizetype width = separatorAt(i); width > 0) {
        out.ascii.push_back('.');
        for (i += width; digitAt(i); ++i, ++mantissaDigits) {
            if (!nonzeroSeen) {
                if (t[i] == u'0') {
                    ++fractionZeros;
                } else {
                    nonzeroSeen = true;
                }
            }
            out.ascii.push_back(static_cast<char>(t[i].unicode()));
        }
    }
    if (mantissaDigits == 0) {
        notANumber();
    }
    long long exponent = 0;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        out.ascii.push_back('e');
        ++i;
        bool exponentNegative = false;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            exponentNegative = t[i] == u'-';
            out.ascii.push_back(exponentNegative ? '-' : '+');
            ++i;
        }
        int exponentDigits = 0;
        for (; digitAt(i); ++i, ++exponentDigits) {
            // Saturate: only the sign and the size of a huge exponent matter.
            exponent = std::min(exponent * 10 + (t[i].unicode() - u'0'), 1'000'000'000LL);
            out.ascii.push_back(static_cast<char>(t[i].unicode()));
        }
        if (exponentDigits == 0) {
            notANumber();
        }
        exponent = exponentNegative ? -exponent : exponent;
    }
    if (i != n) {
        notANumber();
    }
    const long long mantissaExponent =
        firstNonzero >= 0 ? integerDigits - firstNonzero - 1 : -(fractionZeros + 1);
    out.leadingExponent = exponent + mantissaExponent;
    return out;
}

// from_chars reports an overflow and an underflow alike; the exponent of the
// leading digit tells which. An underflow is no error: the value is a zero.
template <typename T> T read(const Number& number) {
    const std::string& s = number.ascii;
    T value{};
#ifdef __EMSCRIPTEN__
    // fast_float gives an overflow as infinity and an underflow as a zero,
    // without an error: the checks below see both the same way.
    const auto [end, ec] = fast_float::from_chars(s.data(), s.data() + s.size(), value);
#else
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
#endif
    if (ec == std::errc::result_out_of_range && number.leadingExponent < 0) {
        return number.negative ? -T{} : T{};
    }
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        throw Module1::RunTimeError("overflow");
    }
    return value;
}

// Seven significant digits in the shortest form, like %.7G: exponent form
// below 1E-04 and from 1E+07 on.
std::string sevenDigits(float value) {
    if (value == 0.0F) {
        return "0"; // -0 too: "-0" would read as a different result
    }
    std::array<char, 32> buffer{};
#ifdef __EMSCRIPTEN__
    // Lower case for "inf" and "nan", as to_chars writes them.
    const int length =
        std::snprintf(buffer.data(), buffer.size(), std::isfinite(value) ? "%.7G" : "%.7g",
                      static_cast<double>(value));
    return {buffer.data(), static_cast<std::size_t>(length)};
#else
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      static_cast<double>(value), std::chars_format::general, 7);
    std::string text(buffer.data(), result.ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
#endif
}

QString withPoint(const std::string& ascii, const QString& point) {
    return QString::fromLatin1(ascii).replace(u'.', point);
}

} // namespace

float toSingle(const QString& text) {
    return read<float>(parse(text));
}

std::int16_t toInt16(const QString& text) {
    return Module1::roundToInt16(read<double>(parse(text)));
}

QString toText(float value) {
    return withPoint(sevenDigits(value), QLocale().decimalPoint());
}

QString toFixedText(float value) {
    const std::string digits = sevenDigits(value);
    return withPoint(digits.front() == '-' ? digits : ' ' + digits, u"."_s);
}

} // namespace platform

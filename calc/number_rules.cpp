#include "calc/number_rules.h"

#include "calc/run_time_error.h"

#include <cmath>

namespace Module1 {

double checked(double value) {
    if (!std::isfinite(value)) {
        throw RunTimeError("division by zero or invalid operation");
    }
    return value;
}

float toSingle(double value) {
    checked(value);
    // IEEE narrowing: a value beyond the float range becomes an infinity.
    const auto narrowed = static_cast<float>(value);
    if (!std::isfinite(narrowed)) {
        throw RunTimeError("overflow");
    }
    return narrowed;
}

std::int16_t roundToInt16(double value) {
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const double rounded = std::nearbyint(value);
    // Negated, so that NaN is refused too (De Morgan's form would let it by).
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) { // NOLINT(readability-simplify-boolean-expr)
        throw RunTimeError("overflow");
    }
    return static_cast<std::int16_t>(rounded);
}

float tenthsFromScaled(double scaledByTen) {
    const std::int16_t n = roundToInt16(scaledByTen);
    // n and 10 are exact floats, so one float division is the nearest to n/10.
    return static_cast<float>(n) / 10.0F;
}

float roundToTenths(float value) {
    return tenthsFromScaled(checked(static_cast<double>(value) * 10.0));
}

} // namespace Module1

/*
 * Computes the lens formulas in double and leaves rounding and range checks to number_rules, so a
 * zero divisor or too large a result throws RunTimeError.
 */
#include "calc/lens_formulas.h"

#include <cmath>

namespace Module1 {

namespace {
// 2 * 180 / pi rounded to 114.6, as the calculator's formula has it, not 114.59156.
constexpr double kRadiansOfHalfToDegrees = 114.6;
} // namespace

float RaschyotFokusa(float L, float M, float S) {
    return toSingle(static_cast<double>(L) * M / S);
}

float StandartnyyFokus(float f) {
    // Compared as floats, so an f holding 4.8F yields 4 and 6.8F yields 6.
    if (f < 3.0F) {
        return 2.8F;
    }
    if (f <= 4.8F) {
        return 4.0F;
    }
    if (f <= 6.8F) {
        return 6.0F;
    }
    if (f <= 9.0F) {
        return 8.0F;
    }
    if (f <= 13.0F) {
        return 12.0F;
    }
    if (f <= 17.0F) {
        return 16.0F;
    }
    // Above 17 the focus is only rounded, ties to even: 18.5 gives 18. NaN fails every comparison,
    // lands here and throws.
    return static_cast<float>(roundToInt16(f));
}

float UgolZreniya(float M, float f) {
    // Checked before atan, which would turn the infinity from f = 0 into a plausible 180 degrees.
    const double halfTangent = checked(static_cast<double>(M) / f / 2.0);
    const double scaled = checked(std::atan(halfTangent) * kRadiansOfHalfToDegrees * 10.0);
    return tenthsFromScaled(scaled);
}

float ZonaObzora(float L, float M, float f) {
    // The tenfold value must fit 16 bits, so an extent above about 3276.7 m throws.
    return tenthsFromScaled(checked(static_cast<double>(L) * M / f * 10.0F));
}

float ProtsentEkrana(float f, float S, float L, float M) {
    const double percent = checked(static_cast<double>(f) * S * 100.0F / L / M);
    return static_cast<float>(roundToInt16(percent));
}

void OshibkaDannykh(Notifier& notifier) {
    notifier.beep();
    notifier.messageBox("Введите цифровые значения данных", kStyleOkOnly, "Ошибка");
}

} // namespace Module1

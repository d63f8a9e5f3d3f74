#pragma once
// Number rules shared by the formulas and the windows: storing a double as a
// 32-bit float, rounding to a whole 16-bit number (half to even) and rounding
// to tenths. Every failure is a Module1::RunTimeError, found by explicit checks.

#include <cstdint>

namespace Module1 {

// A finite double-precision step, or the run-time error (division by zero,
// 0/0 and infinities all end up here as inf or NaN).
double checked(double value);

// Stores a double as a 32-bit float; a value too large for 32 bits is an error.
float toSingle(double value);

// Nearest integer, an exact half to the even neighbour; outside
// -32768..32767 (or not a number) is the overflow error.
std::int16_t roundToInt16(double value);

// n = roundToInt16(scaledByTen); the 32-bit float nearest to n / 10.
float tenthsFromScaled(double scaledByTen);

// The value to 0.1: its tenfold rounded to a whole number, then divided by 10.
float roundToTenths(float value);

} // namespace Module1

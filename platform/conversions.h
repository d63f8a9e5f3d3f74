#pragma once
// platform: the thin adapter between the calculator and Qt. Conversions between
// text and numbers in the user's locale, the message box and the beep, twips,
// the controls the windows are built of, the windows' placement, and the
// application's set-up and end. May include Qt and calc/.
// The conversions are a library of their own that needs Qt Core alone.
// Names: the program's own variables, procedures and controls in the fixed
// transliteration, our own helpers in English (CONTRIBUTING.md).

#include <QString>

#include <cstdint>

namespace platform {

// Text to 32-bit float, correctly rounded. Blanks around the number, a sign
// and a decimal exponent are allowed; "," and "." both separate the decimals,
// as does the locale's own separator. Anything else, and a value beyond the
// float range, throws Module1::RunTimeError. A value too small for a float
// reads as zero of its sign.
float toSingle(const QString& text);

// Text to 16-bit integer: the number read as above, rounded half to even;
// outside -32768..32767 throws Module1::RunTimeError.
std::int16_t toInt16(const QString& text);

// A result for a text box: the locale's decimal separator, at most seven
// significant digits, no trailing zeros, exponent form beyond seven digits.
QString toText(float value);

// A number for the recommendation line: a leading blank (or the minus sign)
// and a period in every locale, at most seven significant digits.
QString toFixedText(float value);

} // namespace platform

#pragma once
// calc: the arithmetic of the lens calculator, free of any window toolkit.
// Module1 takes and returns 32-bit floats, works in double precision in
// between, holds no state and reports bad data by throwing RunTimeError.
// Only the standard library may be included here.
// Names: the program's own variables, procedures and controls in the fixed
// transliteration, our own helpers in English (CONTRIBUTING.md).

#include "calc/notifier.h"
#include "calc/number_rules.h"
#include "calc/run_time_error.h"

namespace Module1 {

// Sensor formats: height (MatritsaV) and width (MatritsaG) in mm.
struct Matritsa {
    float MatritsaV;
    float MatritsaG;
};
inline constexpr Matritsa kMatritsaTretDyuyma{3.6F, 4.8F}; // 1/3"
inline constexpr Matritsa kMatritsaPolDyuyma{4.8F, 6.4F};  // 1/2"

// The format of the option buttons: only whether 1/3" is selected counts.
constexpr Matritsa VyborMatritsy(bool op1Selected) {
    return op1Selected ? kMatritsaTretDyuyma : kMatritsaPolDyuyma;
}

// Focal length (mm) at which an object of size S (m) at distance L (m) just
// spans the sensor dimension M (mm).
float RaschyotFokusa(float L, float M, float S);

// The standard lens nearest to a focal length (mm).
float StandartnyyFokus(float f);

// Full horizontal angle of view in degrees, to 0.1.
float UgolZreniya(float M, float f);

// Extent of the zone of view at distance L, in metres, to 0.1.
float ZonaObzora(float L, float M, float f);

// Object's image in whole percent of the screen.
float ProtsentEkrana(float f, float S, float L, float M);

// The data-error notice: a beep, then the modal box "Ошибка".
void OshibkaDannykh(Notifier& notifier);

} // namespace Module1

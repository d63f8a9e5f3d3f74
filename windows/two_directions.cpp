/*
 * Turns the inputs of two directions into one focal length, kept in f, and supplies the table rows
 * for the boxes those inputs are typed into. The two halves meet through object names: the
 * resolution boxes are looked up by name when the window is constructed, so a name changed in the
 * table must change in the lookup too.
 */
#include "windows/two_directions.h"

#include "calc/lens_formulas.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace windows {

namespace {

// f for one direction: RaschyotFokusa's float, the factor and R in double
// precision, multiplication first, rounded once into the 32-bit result.
float focusForDirection(float focus, double k, std::int16_t R) {
    // The double operand keeps the division from truncating: focus 2, k 75 and R 380 give 150 /
    // 380, about 0.395.
    return Module1::toSingle(static_cast<double>(focus) * k / R);
}

} // namespace

bool TwoDirectionWindow::focusStep() {
    float S = chitatDannye(RazmerG);
    const float L = chitatDannye(Rasstoyanie);
    std::int16_t R = chitatRazreshenie(RazreshenieG);
    const std::optional<double> k = koeffitsient();
    // Nothing has been assigned to f yet, so a missing factor leaves its earlier value in place.
    if (!k) {
        return false;
    }
    const float fG = focusForDirection(Module1::RaschyotFokusa(L, MatritsaG, S), *k, R);
    S = chitatDannye(RazmerV);
    R = chitatRazreshenie(RazreshenieV);
    const float fV = focusForDirection(Module1::RaschyotFokusa(L, MatritsaV, S), *k, R);
    f = fG;
    // On a tie, or if either value is NaN, the comparison fails and fG stays.
    if (fV > fG) {
        f = fV;
    }
    return true;
}

// Op1 starts at 3120 and Op2 at 4320, so an op1Width above 1200 would make them overlap.
std::vector<Control> fullInputFrame(const Control& goalLine, int op1Width) {
    using Kind = Control::Kind;
    const QString f1 = u"Frame1"_s;
    // The frame's row must precede the rows naming it as parent, whose positions count from the
    // frame's corner.
    return {
        goalLine,
        {Kind::Frame, f1, Captions::inputFrame(), {120, 360, 5175, 1695}},
        {Kind::Label, u"Label2"_s, Captions::sensor(), {120, 240, 1695, 255}, f1},
        {Kind::Option, u"Op1"_s, Captions::oneThirdInch(), {3120, 240, op1Width, 255}, f1},
        {Kind::Option, u"Op2"_s, Captions::oneHalfInch(), {4320, 240, 735, 255}, f1},
        {Kind::Label, u"Label3"_s, Captions::objectSize(), {120, 600, 1815, 255}, f1},
        {Kind::TextBox, u"РазмерГ"_s, u"0,5"_s, {3120, 480, 495, 285}, f1},
        {Kind::TextBox, u"РазмерВ"_s, u"1,7"_s, {4440, 480, 495, 285}, f1},
        {Kind::Label, u"Label6"_s, Captions::columnHeads(), {2760, 720, 2415, 255}, f1},
        {Kind::Label, u"Label4"_s, u"1.3 Разрешение (ТВЛ) "_s, {120, 960, 2295, 255}, f1},
        {Kind::TextBox, u"РазрешениеГ"_s, u"380"_s, {3120, 960, 495, 285}, f1},
        {Kind::TextBox, u"РазрешениеВ"_s, u"400"_s, {4440, 960, 495, 285}, f1},
        {Kind::Label, u"Label5"_s, Captions::distance(), {120, 1320, 2415, 255}, f1},
        {Kind::TextBox, u"Расстояние"_s, u"10"_s, {3720, 1320, 495, 285}, f1},
    };
}

} // namespace windows

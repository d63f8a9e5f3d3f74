/*
 * Serves a window whose object sizes come from a table of goals instead of from boxes. Activation
 * turns the criterion code into the text of the goal line, and from then on that text is the key
 * by which the captions, the focal length and the sizes for "зона" are looked up. A new goal line
 * also blanks the results through the label's changed signal. So activation has to come before
 * "фокус", and "фокус" before "зона".
 */
#include "windows/forma2.h"

#include "calc/lens_formulas.h"
#include "platform/controls.h"

#include <QLabel>
#include <QLineEdit>

#include <utility>

using namespace Qt::StringLiterals;

namespace windows {

namespace {

using Kind = Control::Kind;

// buildControls makes the rows in order and looks each parent up by name, so Frame1 has to stand
// before the rows placed in it.
std::vector<Control> layoutTable() {
    const QString f1 = u"Frame1"_s;
    return {
        // The goal line ends at the window's edge, not 150 twips past it.
        {Kind::GoalLine, u"Lb1"_s, {}, {360, 120, 5025, 375}},
        {Kind::Frame, f1, Captions::inputFrame(), {120, 360, 5175, 1815}},
        {Kind::Label, u"Lb2"_s, Captions::sensor(), {120, 240, 1095, 255}, f1},
        {Kind::Option, u"Op1"_s, Captions::oneThirdInch(), {3240, 240, 735, 255}, f1},
        {Kind::Option, u"Op2"_s, Captions::oneHalfInch(), {4320, 240, 735, 255}, f1},
        {Kind::Label, u"Lb3"_s, Captions::objectSize(), {120, 600, 1935, 255}, f1},
        {Kind::Label, u"Label1"_s, u"0,5"_s, {3240, 600, 375, 255}, f1},
        {Kind::Shape, u"Shape1"_s, {}, {3120, 600, 495, 255}, f1},
        {Kind::Label, u"Label2"_s, u"1,7"_s, {4440, 600, 375, 255}, f1},
        {Kind::Shape, u"Shape2"_s, {}, {4320, 600, 495, 255}, f1},
        {Kind::Label, u"Label3"_s, Captions::columnHeads(), {2760, 840, 2415, 255}, f1},
        {Kind::Label, u"Label4"_s, u"1.3 Разрешение (ТВЛ) не хуже"_s, {120, 1080, 2535, 255}, f1},
        {Kind::Label, u"Label5"_s, u"380"_s, {3240, 1080, 375, 255}, f1},
        {Kind::Shape, u"Shape3"_s, {}, {3120, 1080, 495, 255}, f1},
        {Kind::Label, u"Label6"_s, u"400"_s, {4440, 1080, 375, 255}, f1},
        {Kind::Shape, u"Shape4"_s, {}, {4320, 1080, 495, 255}, f1},
        {Kind::Label, u"Label7"_s, Captions::distance(), {120, 1470, 2655, 255}, f1},
        {Kind::TextBox, u"Расстояние"_s, u"10"_s, {3720, 1440, 495, 285}, f1},
    };
}

} // namespace

Forma2::Forma2(const std::int16_t& kodKriteriya, std::vector<Tsel> tseli)
    : CalcWindow(kodKriteriya,
                 {.name = u"Форма2"_s,
                  .caption = u"Рекомендации Британского МВД"_s,
                  .clientWidth = 5385,
                  .clientHeight = 4170,
                  .frame2Top = 2280,
                  .results = Results::British},
                 layoutTable(),
                 QStringList{u"Op1"_s, u"Op2"_s, u"Расстояние"_s} + ResultsFrame::tabOrder()),
      Lb1(control<platform::ChangeLabel>(u"Lb1"_s)), Label1(control<QLabel>(u"Label1"_s)),
      Label2(control<QLabel>(u"Label2"_s)), m_tseli(std::move(tseli)) {}

// The first row with exactly this text wins, so two goals must not share one. The pointer leads
// into m_tseli and holds only while that vector is unchanged.
const Forma2::Tsel* Forma2::shownGoal() const {
    for (const Tsel& tsel : m_tseli) {
        if (tsel.text == Lb1->text()) {
            return &tsel;
        }
    }
    return nullptr;
}

void Forma2::Form_Activate() {
    if (const Tsel* chosen = rowOfCode(m_tseli)) {
        Lb1->setCaption(chosen->text);
    }
    // Looked up after the goal line is set. If the code belongs to another window, the line stays
    // and the captions follow the goal still shown.
    if (const Tsel* shown = shownGoal()) {
        Label1->setText(shown->tekstG);
        Label2->setText(shown->tekstV);
    }
}

// Knopka1_Click runs VyborMatritsy first, so MatritsaV already fits the chosen option. A bad
// distance throws before f is assigned.
bool Forma2::focusStep() {
    const Tsel* shown = shownGoal();
    if (shown == nullptr) {
        return false; // no goal shown yet: nothing to compute for
    }
    // The height follows the goal shown, like the share and "зона": the
    // criterion code may meanwhile belong to another window.
    const float S = shown->razmerV;
    const float L = chitatDannye(Rasstoyanie);
    f = Module1::RaschyotFokusa(L, MatritsaV, S);
    // The image grows in proportion to the focal length, so the share scales f directly: with p =
    // 0.5, an f of 12 becomes 6.
    f = Module1::toSingle(static_cast<double>(f) * shown->p);
    return true;
}

const Forma2::Tsel& Forma2::goalForZone() const {
    const Tsel* shown = shownGoal();
    if (shown == nullptr) {
        // "зона" is enabled by a "фокус" that found the goal shown, and a new
        // goal line disables it again.
        qFatal("Форма2: \"зона\" without a goal shown");
    }
    return *shown;
}

// The base version would read RazmerV, which is null here because the layout has no size boxes.
float Forma2::razmerV() {
    return goalForZone().razmerV;
}

float Forma2::razmerG() {
    return goalForZone().razmerG;
}

} // namespace windows

/*
 * Computes the focal length at which an object fills the screen in one direction, height or width.
 * The window title holds the current mode: creation and activation set it, and "фокус" finds the
 * mode's row by comparing captions. A hidden label changes along with the title, and its changed
 * signal clears results that belong to the previous mode.
 */
#include "windows/forma5.h"

#include "calc/lens_formulas.h"
#include "platform/controls.h"

#include <QLineEdit>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace windows {

namespace {

using Kind = Control::Kind;

// The last row can name the results frame as its parent because CalcWindow puts that frame's rows
// ahead of this table.
std::vector<Control> layoutTable() {
    const QString f1 = u"Frame1"_s;
    return {
        {Kind::Frame, f1, Captions::inputFrame(), {120, 0, 5175, 1335}},
        {Kind::Label, u"Label2"_s, Captions::sensor(), {120, 240, 1695, 255}, f1},
        {Kind::Option, u"Op1"_s, Captions::oneThirdInch(), {3120, 240, 855, 255}, f1},
        {Kind::Option, u"Op2"_s, Captions::oneHalfInch(), {4320, 240, 735, 255}, f1},
        {Kind::Label, u"Label3"_s, Captions::objectSize(), {120, 600, 1815, 255}, f1},
        {Kind::TextBox, u"РазмерГ"_s, u"0,5"_s, {3120, 480, 495, 285}, f1},
        {Kind::TextBox, u"РазмерВ"_s, u"1,7"_s, {4440, 480, 495, 285}, f1},
        {Kind::Label, u"Label6"_s, Captions::columnHeads(), {2760, 720, 2415, 255}, f1},
        {Kind::Label, u"Label5"_s, Captions::distance(), {120, 990, 2415, 255}, f1},
        {Kind::TextBox, u"Расстояние"_s, u"10"_s, {3720, 960, 495, 285}, f1},
        // The mode, "1" or "2", never shown: its change blanks the results.
        {Kind::ChangeLabel, u"Метка"_s, {}, {120, 1200, 255, 255}, ResultsFrame::name()},
    };
}

// This window's keyboard order starts in the results frame and runs back.
QStringList tabOrder() {
    // setKeyboardOrder focuses the first name, so the window opens on the last control of the
    // results order, and Кнопка1 comes just before Op1.
    QStringList order = ResultsFrame::tabOrder();
    std::reverse(order.begin(), order.end());
    return order + QStringList{u"Op1"_s, u"Op2"_s, u"РазмерГ"_s, u"РазмерВ"_s, u"Расстояние"_s};
}

} // namespace

// The list must hold at least one mode, since front() is read for the caption. That happens before
// the member initialiser moves the list away.
Forma5::Forma5(const std::int16_t& kodKriteriya, std::vector<Rezhim> rezhimy)
    : CalcWindow(kodKriteriya,
                 {.name = u"Форма5"_s,
                  .caption = rezhimy.front().caption,
                  .clientWidth = 5370,
                  .clientHeight = 3360,
                  .frame2Top = 1440,
                  .results = Results::Common},
                 layoutTable(), tabOrder()),
      Metka(control<platform::ChangeLabel>(u"Метка"_s)), m_rezhimy(std::move(rezhimy)) {
    Metka->hide();
}

// A new title alone blanks nothing, so modes need different metka values for a switch to clear the
// old results.
void Forma5::Form_Activate() {
    if (const Rezhim* chosen = rowOfCode(m_rezhimy)) {
        setWindowTitle(chosen->caption);
        Metka->setCaption(chosen->metka);
    }
}

bool Forma5::focusStep() {
    const float L = chitatDannye(Rasstoyanie);
    // std::find_if: Emscripten's libc++ has no std::ranges::find_if.
    const auto rezhim = std::find_if(m_rezhimy.begin(), m_rezhimy.end(), [this](const Rezhim& r) {
        return r.caption == windowTitle();
    });
    if (rezhim == m_rezhimy.end()) {
        return false;
    }
    // Sensor side and object size must be of the same direction. Only that direction's box is
    // read: with Vysota, a bad width does not stop "фокус", though "зона" reads both.
    if (rezhim->napravlenie == Napravlenie::Vysota) {
        const float S = chitatDannye(RazmerV);
        f = Module1::RaschyotFokusa(L, MatritsaV, S);
    } else {
        const float S = chitatDannye(RazmerG);
        f = Module1::RaschyotFokusa(L, MatritsaG, S);
    }
    return true;
}

} // namespace windows

/*
 * Supplies the coefficient of a two-direction calculation from the goal on display. Activation
 * turns the criterion code into the goal line's text, and koeffitsient() later turns that text
 * back into k, so the label is the only link between them. Until an activation has set a goal,
 * there is no k to find.
 */
#include "windows/forma4.h"

#include "platform/controls.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace windows {

Forma4::Forma4(const std::int16_t& kodKriteriya, std::vector<Tsel> tseli)
    : TwoDirectionWindow(
          kodKriteriya,
          {.name = u"Форма4"_s,
           .caption = u"Критерий Джонсона"_s,
           .clientWidth = 5370,
           .clientHeight = 4065,
           .frame2Top = 2160,
           .results = Results::Common},
          fullInputFrame({Control::Kind::GoalLine, u"Lb1"_s, {}, {120, 0, 5055, 255}}, 855),
          QStringList{u"Расстояние"_s, u"РазрешениеВ"_s, u"РазрешениеГ"_s, u"РазмерВ"_s,
                      u"РазмерГ"_s, u"Op1"_s, u"Op2"_s} +
              ResultsFrame::tabOrder()),
      Lb1(control<platform::ChangeLabel>(u"Lb1"_s)), m_tseli(std::move(tseli)) {}

void Forma4::Form_Activate() {
    if (const Tsel* chosen = rowOfCode(m_tseli)) {
        Lb1->setCaption(chosen->text);
    }
}

// The criterion code is not used here: it may already belong to another window while this one
// still shows its goal.
std::optional<double> Forma4::koeffitsient() const {
    for (const Tsel& tsel : m_tseli) {
        if (tsel.text == Lb1->text()) {
            return tsel.k;
        }
    }
    return std::nullopt;
}

} // namespace windows

/*
 * Supplies the fixed goal line, the layout and the constant factor 75 to the two-direction
 * calculation, which does the rest.
 */
#include "windows/forma3.h"

using namespace Qt::StringLiterals;

namespace windows {

// The goal line is constant text, so there is no activation step to choose it. Op1 ends at 3120 +
// 735 = 3855, short of Op2 at 4320.
Forma3::Forma3(const std::int16_t& kodKriteriya)
    : TwoDirectionWindow(kodKriteriya,
                         {.name = u"Форма3"_s,
                          .caption = u"Рекомендации ГУВО"_s,
                          .clientWidth = 5370,
                          .clientHeight = 4065,
                          .frame2Top = 2160,
                          .results = Results::Common},
                         fullInputFrame({Control::Kind::GoalLine,
                                         u"Label1"_s,
                                         u"Цель - \"различение\" объекта"_s,
                                         {120, 0, 4455, 255}},
                                        735),
                         QStringList{u"Op1"_s, u"Op2"_s, u"РазмерГ"_s, u"РазмерВ"_s,
                                     u"РазрешениеГ"_s, u"РазрешениеВ"_s, u"Расстояние"_s} +
                             ResultsFrame::tabOrder()) {}

// Always has a value, so focusStep never stops early in this window.
std::optional<double> Forma3::koeffitsient() const {
    return 75.0;
}

} // namespace windows

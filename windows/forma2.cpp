#include "windows/forma2.h"

#include "calc/lens_formulas.h"
#include "platform/widgets.h"

#include <QLabel>
#include <QLineEdit>

#include <array>

using namespace Qt::StringLiterals;

namespace windows {

namespace {

using Kind = Control::Kind;

// The goals: the criterion code, the text of the goal line, and the share p
// of the screen's height that the object's image must fill.
struct Tsel {
    std::int16_t kod;
    QString text;
    double p;
};

const std::array<Tsel, 4>& tseli() {
    static const std::array<Tsel, 4> table{{
        {1, u"Цель - обнаружение человека"_s, 0.1},
        {2, u"Цель - идентификация знакомого человека"_s, 0.5},
        {3, u"Цель - идентификация незнакомого человека"_s, 1.2},
        {4, u"Цель - чтение номера легкового автомобиля"_s, 0.5},
    }};
    return table;
}

const QString& tselAvtomobil() {
    return tseli()[3].text;
}

constexpr float kRostCheloveka = 1.7F;
constexpr float kShirinaCheloveka = 0.5F;
constexpr float kVysotaAvtomobilya = 1.5F;
constexpr float kShirinaAvtomobilya = 2.0F;

std::vector<Control> layoutTable() {
    const QString f1 = u"Frame1"_s;
    return {
        {Kind::GoalLine, u"Lb1"_s, {}, {360, 120, 5175, 375}},
        {Kind::Frame, f1, u"1. Исходные данные"_s, {120, 360, 5175, 1815}},
        {Kind::Label, u"Lb2"_s, u"1.1 Матрица"_s, {120, 240, 1095, 255}, f1},
        {Kind::Option, u"Op1"_s, u"1/3\""_s, {3240, 240, 735, 255}, f1},
        {Kind::Option, u"Op2"_s, u"1/2\""_s, {4320, 240, 735, 255}, f1},
        {Kind::Label, u"Lb3"_s, u"1.2 Размер объекта (м)"_s, {120, 600, 1935, 255}, f1},
        {Kind::Label, u"Label1"_s, u"0,5"_s, {3240, 600, 375, 255}, f1},
        {Kind::Shape, u"Shape1"_s, {}, {3120, 600, 495, 255}, f1},
        {Kind::Label, u"Label2"_s, u"1,7"_s, {4440, 600, 375, 255}, f1},
        {Kind::Shape, u"Shape2"_s, {}, {4320, 600, 495, 255}, f1},
        {Kind::Label, u"Label3"_s, u"по горизонтали   по вертикали"_s, {2760, 840, 2415, 255}, f1},
        {Kind::Label, u"Label4"_s, u"1.3 Разрешение (ТВЛ) не хуже"_s, {120, 1080, 2535, 255}, f1},
        {Kind::Label, u"Label5"_s, u"380"_s, {3240, 1080, 375, 255}, f1},
        {Kind::Shape, u"Shape3"_s, {}, {3120, 1080, 495, 255}, f1},
        {Kind::Label, u"Label6"_s, u"400"_s, {4440, 1080, 375, 255}, f1},
        {Kind::Shape, u"Shape4"_s, {}, {4320, 1080, 495, 255}, f1},
        {Kind::Label, u"Label7"_s, u"1.4 Расстояние до объекта (м)"_s, {120, 1470, 2655, 255}, f1},
        {Kind::TextBox, u"Расстояние"_s, u"10"_s, {3720, 1440, 495, 285}, f1},
    };
}

} // namespace

Forma2::Forma2(const std::int16_t& kodKriteriya)
    : CalcWindow(
          kodKriteriya,
          {u"Форма2"_s, u"Рекомендации Британского МВД"_s, 5385, 4170, 2280, Results::British},
          layoutTable(),
          QStringList{u"Op1"_s, u"Op2"_s, u"Расстояние"_s} + CalcWindowTabs::results()),
      Lb1(control<platform::ChangeLabel>(u"Lb1"_s)), Label1(control<QLabel>(u"Label1"_s)),
      Label2(control<QLabel>(u"Label2"_s)) {}

bool Forma2::avtomobil() const {
    return Lb1->text() == tselAvtomobil();
}

void Forma2::Form_Activate() {
    for (const Tsel& tsel : tseli()) {
        if (tsel.kod == KodKriteriya) {
            Lb1->setCaption(tsel.text);
        }
    }
    const bool car = avtomobil();
    Label1->setText(car ? u"2"_s : u"0,5"_s);
    Label2->setText(car ? u"1,5"_s : u"1,7"_s);
}

bool Forma2::fokusShag() {
    const Tsel* shown = nullptr;
    for (const Tsel& tsel : tseli()) {
        if (tsel.text == Lb1->text()) {
            shown = &tsel;
        }
    }
    if (shown == nullptr) {
        return false; // no goal shown yet: nothing to compute for
    }
    // The height follows the goal shown, like the share and "зона": the
    // criterion code may meanwhile belong to another window.
    S = avtomobil() ? kVysotaAvtomobilya : kRostCheloveka;
    L = chitatDannye(Rasstoyanie);
    f = Module1::RaschyotFokusa(L, MatritsaV, S);
    f = Module1::toSingle(static_cast<double>(f) * shown->p);
    return true;
}

float Forma2::razmerV() {
    return avtomobil() ? kVysotaAvtomobilya : kRostCheloveka;
}

float Forma2::razmerG() {
    return avtomobil() ? kShirinaAvtomobilya : kShirinaCheloveka;
}

} // namespace windows

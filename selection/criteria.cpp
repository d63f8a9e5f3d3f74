/*
 * Builds the table of criteria once and answers look-ups in it by code. Each row ties a menu entry
 * to its code, its goal line, the function that makes its reference text, and the goal handed to
 * its calculation window. The main window walks the rows to build its menu and later keeps only
 * the chosen code, so kriteriy() has to lead from that code back to the row. The rows never change
 * after they are built, and pointers to them stay good until the program exits.
 */
#include "selection/criteria.h"

#include "selection/reference_texts.h"

using namespace Qt::StringLiterals;

namespace selection {

const std::vector<Kriteriy>& kriterii() {
    // The lambda runs on the first call only; later calls return the same vector. Being const, it
    // can't reallocate, which is what lets kriteriy() hand out addresses of its rows.
    static const std::vector<Kriteriy> table = [] {
        using windows::Forma2;
        using windows::Forma4;
        using windows::Forma5;
        // Static because the rows store the addresses of these submenus and outlive the lambda; as
        // plain locals they would leave dangling pointers. The menu finds an existing submenu by
        // its name, so two submenus with one name would merge.
        static const Submenu kr1{.name = u"KR1"_s, .caption = u"Рекомендации Британского МВД"_s};
        static const Submenu kr3{.name = u"KR3"_s, .caption = u"Критерий Джонсона"_s};
        static const Submenu kr4{.name = u"KR4"_s, .caption = u"Изображение объекта равно:"_s};
        // The goals as their windows show them; the main window's goal line
        // names the criterion after the goal.
        const QString british = u" в соответствии с рекомендациями Британского МВД"_s;
        // The leading space matters, since the suffix is joined straight to the goal: razlichenie
        // + johnson reads "Цель - различение объекта (критерий Джонсона)".
        const QString johnson = u" (критерий Джонсона)"_s;
        const QString obnaruzhenie = u"Цель - обнаружение человека"_s;
        const QString znakomogo = u"Цель - идентификация знакомого человека"_s;
        const QString neznakomogo = u"Цель - идентификация незнакомого человека"_s;
        const QString nomera = u"Цель - чтение номера легкового автомобиля"_s;
        const QString razlichenie = u"Цель - различение объекта"_s;
        const QString opoznavanie = u"Цель - опознавание объекта"_s;
        // Row order is menu order, and a submenu appears where its first row stands. The goals in
        // inWindow carry no code here, because goalsOfWindow() copies it from the row: for
        // Forma4::Tsel it yields two goals, k 8.0 with code 6 and k 13.0 with code 7. In Forma2
        // rows a size stands twice, as a number and as text with a decimal comma (0.5F and "0,5"),
        // so change both together.
        return std::vector<Kriteriy>{
            {.submenu = &kr1,
             .name = u"KR11"_s,
             .caption = u"Обнаружение человека"_s,
             .kod = 1,
             .tsel = obnaruzhenie + british,
             .spravka = spravkaBritanskogoMvd,
             .inWindow = Forma2::Tsel{.text = obnaruzhenie,
                                      .p = 0.1,
                                      .razmerG = 0.5F,
                                      .razmerV = 1.7F,
                                      .tekstG = u"0,5"_s,
                                      .tekstV = u"1,7"_s}},
            {.submenu = &kr1,
             .name = u"KR12"_s,
             .caption = u"Идентификация знакомого человека"_s,
             .kod = 2,
             .tsel = znakomogo + british,
             .spravka = spravkaBritanskogoMvd,
             .inWindow = Forma2::Tsel{.text = znakomogo,
                                      .p = 0.5,
                                      .razmerG = 0.5F,
                                      .razmerV = 1.7F,
                                      .tekstG = u"0,5"_s,
                                      .tekstV = u"1,7"_s}},
            {.submenu = &kr1,
             .name = u"KR13"_s,
             .caption = u"Идентификация незнакомого человека"_s,
             .kod = 3,
             .tsel = neznakomogo + british,
             .spravka = spravkaBritanskogoMvd,
             .inWindow = Forma2::Tsel{.text = neznakomogo,
                                      .p = 1.2,
                                      .razmerG = 0.5F,
                                      .razmerV = 1.7F,
                                      .tekstG = u"0,5"_s,
                                      .tekstV = u"1,7"_s}},
            {.submenu = &kr1,
             .name = u"KR14"_s,
             .caption = u"Чтение номера легкового автомобиля"_s,
             .kod = 4,
             .tsel = nomera + british,
             .spravka = spravkaBritanskogoMvd,
             .inWindow = Forma2::Tsel{.text = nomera,
                                      .p = 0.5,
                                      .razmerG = 2.0F,
                                      .razmerV = 1.5F,
                                      .tekstG = u"2"_s,
                                      .tekstV = u"1,5"_s}},
            {.submenu = nullptr,
             .name = u"KR2"_s,
             .caption = u"Рекомендации ГУВО"_s,
             .kod = 5,
             .tsel = u"Расчёты на основе рекомендаций ГУВО"_s,
             .spravka = spravkaGuvo,
             .inWindow = GuvoGoal{}},
            {.submenu = &kr3,
             .name = u"KR31"_s,
             .caption = u"Различение объекта"_s,
             .kod = 6,
             .tsel = razlichenie + johnson,
             .spravka = spravkaDzhonsona,
             .inWindow = Forma4::Tsel{.text = razlichenie, .k = 8.0}},
            {.submenu = &kr3,
             .name = u"KR32"_s,
             .caption = u"Опознавание объекта"_s,
             .kod = 7,
             .tsel = opoznavanie + johnson,
             .spravka = spravkaDzhonsona,
             .inWindow = Forma4::Tsel{.text = opoznavanie, .k = 13.0}},
            {.submenu = &kr4,
             .name = u"KR41"_s,
             .caption = u"...высоте экрана"_s,
             .kod = 8,
             .tsel = u"Цель - размер изображения равен высоте экрана"_s,
             .spravka = spravkaEkrana,
             .inWindow = Forma5::Rezhim{.caption = u"Изображение объекта равно высоте экрана"_s,
                                        .metka = u"1"_s,
                                        .napravlenie = Forma5::Napravlenie::Vysota}},
            {.submenu = &kr4,
             .name = u"KR42"_s,
             .caption = u"...ширине экрана"_s,
             .kod = 9,
             .tsel = u"Цель - размер изображения равен ширине экрана"_s,
             .spravka = spravkaEkrana,
             .inWindow = Forma5::Rezhim{.caption = u"Изображение объекта равно ширине экрана"_s,
                                        .metka = u"2"_s,
                                        .napravlenie = Forma5::Napravlenie::Shirina}},
        };
    }();
    return table;
}

// The result points into the shared table, so the caller must not delete it.
const Kriteriy* kriteriy(std::int16_t kod) {
    for (const Kriteriy& k : kriterii()) {
        // The first match wins, so codes must be unique: a second row with code 6 would still get
        // its menu entry, but OK would open the first one's window.
        if (k.kod == kod) {
            return &k;
        }
    }
    // Reached with 0, the code before any choice; the OK handler then returns without opening a
    // window.
    return nullptr;
}

QString referenceTextOf(std::int16_t kod) {
    const Kriteriy* k = kriteriy(kod);
    // The text is made anew by the row's function on each call; codes 1 to 4 share one function.
    // For no criterion the empty string makes "Справка" show no message.
    return k != nullptr ? k->spravka() : QString();
}

} // namespace selection

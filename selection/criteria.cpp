#include "selection/criteria.h"

#include "selection/reference_texts.h"

using namespace Qt::StringLiterals;

namespace selection {

const std::vector<Kriteriy>& kriterii() {
    using windows::Forma2;
    using windows::Forma4;
    using windows::Forma5;
    const QString british = u" в соответствии с рекомендациями Британского МВД"_s;
    static const std::vector<Kriteriy> table{
        {u"KR1"_s, u"KR11"_s, u"Обнаружение человека"_s, 1,
         u"Цель - обнаружение человека"_s + british, Okno::Forma2, spravkaBritanskogoMvd,
         Forma2::Tsel{u"Цель - обнаружение человека"_s, 0.1, 0.5F, 1.7F, u"0,5"_s, u"1,7"_s}},
        {u"KR1"_s, u"KR12"_s, u"Идентификация знакомого человека"_s, 2,
         u"Цель - идентификация знакомого человека"_s + british, Okno::Forma2,
         spravkaBritanskogoMvd,
         Forma2::Tsel{u"Цель - идентификация знакомого человека"_s, 0.5, 0.5F, 1.7F, u"0,5"_s,
                      u"1,7"_s}},
        {u"KR1"_s, u"KR13"_s, u"Идентификация незнакомого человека"_s, 3,
         u"Цель - идентификация незнакомого человека"_s + british, Okno::Forma2,
         spravkaBritanskogoMvd,
         Forma2::Tsel{u"Цель - идентификация незнакомого человека"_s, 1.2, 0.5F, 1.7F, u"0,5"_s,
                      u"1,7"_s}},
        {u"KR1"_s, u"KR14"_s, u"Чтение номера легкового автомобиля"_s, 4,
         u"Цель - чтение номера легкового автомобиля"_s + british, Okno::Forma2,
         spravkaBritanskogoMvd,
         Forma2::Tsel{u"Цель - чтение номера легкового автомобиля"_s, 0.5, 2.0F, 1.5F, u"2"_s,
                      u"1,5"_s}},
        {{},
         u"KR2"_s,
         u"Рекомендации ГУВО"_s,
         5,
         u"Расчёты на основе рекомендаций ГУВО"_s,
         Okno::Forma3,
         spravkaGuvo,
         std::monostate{}},
        {u"KR3"_s, u"KR31"_s, u"Различение объекта"_s, 6,
         u"Цель - различение объекта (критерий Джонсона)"_s, Okno::Forma4, spravkaDzhonsona,
         Forma4::Tsel{u"Цель - различение объекта"_s, 8.0}},
        {u"KR3"_s, u"KR32"_s, u"Опознавание объекта"_s, 7,
         u"Цель - опознавание объекта (критерий Джонсона)"_s, Okno::Forma4, spravkaDzhonsona,
         Forma4::Tsel{u"Цель - опознавание объекта"_s, 13.0}},
        {u"KR4"_s, u"KR41"_s, u"...высоте экрана"_s, 8,
         u"Цель - размер изображения равен высоте экрана"_s, Okno::Forma5, spravkaEkrana,
         Forma5::Rezhim{u"Изображение объекта равно высоте экрана"_s, u"1"_s,
                        Forma5::Napravlenie::Vysota}},
        {u"KR4"_s, u"KR42"_s, u"...ширине экрана"_s, 9,
         u"Цель - размер изображения равен ширине экрана"_s, Okno::Forma5, spravkaEkrana,
         Forma5::Rezhim{u"Изображение объекта равно ширине экрана"_s, u"2"_s,
                        Forma5::Napravlenie::Shirina}},
    };
    return table;
}

const Kriteriy* kriteriy(std::int16_t kod) {
    for (const Kriteriy& k : kriterii()) {
        if (k.kod == kod) {
            return &k;
        }
    }
    return nullptr;
}

} // namespace selection

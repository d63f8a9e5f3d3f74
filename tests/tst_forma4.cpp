// The Johnson criterion window: k = 8 or 13 elements, taken from the goal line.

#include "tests/support/gui.h"

#include <QTest>

using namespace Qt::StringLiterals;
using testing::click;
using testing::Session;
using testing::text;

namespace {
const QString kDiscrimination = u"Цель - различение объекта"_s;
const QString kRecognition = u"Цель - опознавание объекта"_s;
} // namespace

// Each test opens the window through OK from a menu entry, and the entry decides the goal: KR31
// brings discrimination with 8 elements, KR32 recognition with 13. The buttons are then pressed in
// the user's order, "фокус" before "зона", since the second works from the result of the first.
class TestForma4 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::setUpGuiTest(); }
    void fokus_data();
    void fokus();
    void otherGoalThroughOkBlanksAndChangesK();
    void zonaTakesTheSizeBoxes();
    void badInput_data();
    void badInput();
};

void TestForma4::fokus_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("goal");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<QString>("lens");
    // The horizontal size gives this value: 8 · 10 · 4.8 / (0.5 · 380) = 2.021053, shown as 2
    // without a trailing zero. The lens strings begin with a space because fokus() appends them
    // directly to "f", and they keep a decimal point where the boxes show a comma.
    QTest::newRow("1/3 discrimination, 2.021053")
        << u"KR31"_s << u"Op1"_s << kDiscrimination << u"10"_s << u"2"_s << u" 2.8"_s;
    QTest::newRow("1/3 recognition, 3.284210")
        << u"KR32"_s << u"Op1"_s << kRecognition << u"10"_s << u"3,3"_s << u" 4"_s;
    QTest::newRow("1/2 recognition, 4.378947")
        << u"KR32"_s << u"Op2"_s << kRecognition << u"10"_s << u"4,4"_s << u" 4"_s;
    // At 100 m a tenth of an element more (8.1, 13.1) shows in the tenths.
    QTest::newRow("1/3 discrimination at 100 m, 20.21053 (8 elements)")
        << u"KR31"_s << u"Op1"_s << kDiscrimination << u"100"_s << u"20,2"_s << u" 20"_s;
    // 13 · 100 · 4.8 / (0.5 · 380) is 32.84, while 13.1 elements would give 33.09 and show 33,1.
    // At 10 m both would show 3,3.
    QTest::newRow("1/3 recognition at 100 m, 32.84210 (13 elements)")
        << u"KR32"_s << u"Op1"_s << kRecognition << u"100"_s << u"32,8"_s << u" 33"_s;
}

void TestForma4::fokus() {
    QFETCH(QString, entry);
    QFETCH(QString, format);
    QFETCH(QString, goal);
    QFETCH(QString, distance);
    QFETCH(QString, fokus);
    QFETCH(QString, lens);
    Session s;
    s.choose(entry);
    QWidget* w = s.ok(u"Форма4"_s);
    QCOMPARE(w->windowTitle(), u"Критерий Джонсона"_s);
    QCOMPARE(text(w, u"Lb1"_s), goal);
    click(w, format);
    testing::type(w, u"Расстояние"_s, distance);
    click(w, u"Кнопка1"_s);
    QCOMPARE(text(w, u"Фокус"_s), fokus);
    QCOMPARE(text(w, u"Рек"_s), u"Рекомендуется   f"_s + lens + u" мм"_s);
}

void TestForma4::otherGoalThroughOkBlanksAndChangesK() {
    Session s;
    s.choose(u"KR31"_s);
    QWidget* w = s.ok(u"Форма4"_s);
    click(w, u"Кнопка1"_s);
    click(w, u"Кнопка2"_s);
    s.choose(u"KR32"_s);
    // The second OK must return the same window object, so the results of the first goal are still
    // in it unless they are blanked.
    QCOMPARE(s.ok(u"Форма4"_s), w);
    QCOMPARE(text(w, u"Lb1"_s), kRecognition);
    // A blanked field holds one space, not an empty string.
    QCOMPARE(testing::results(w),
             (QStringList{u"Фокус= "_s, u"Угол= "_s, u"ЗонаГ= "_s, u"ЗонаВ= "_s, u"КартинкаГ= "_s,
                          u"КартинкаВ= "_s, u"Рек= "_s, u"зона enabled=0"_s}));
    click(w, u"Кнопка1"_s);
    QCOMPARE(text(w, u"Фокус"_s), u"3,3"_s);
}

void TestForma4::zonaTakesTheSizeBoxes() {
    Session s;
    s.choose(u"KR32"_s);
    QWidget* w = s.ok(u"Форма4"_s);
    click(w, u"Кнопка1"_s);
    click(w, u"Кнопка2"_s);
    // The zone starts from the rounded 3,3 in the box: 10 · 4.8 / 3.3 = 14.545 shows 14,5, where
    // 3.284210 would give 14,6.
    QCOMPARE(testing::results(w).mid(0, 6),
             (QStringList{u"Фокус=3,3"_s, u"Угол=72,1"_s, u"ЗонаГ=14,5"_s, u"ЗонаВ=10,9"_s,
                          u"КартинкаГ=3"_s, u"КартинкаВ=16"_s}));
}

void TestForma4::badInput_data() {
    testing::addBadInputRows(
        {u"РазмерГ"_s, u"РазмерВ"_s, u"Расстояние"_s, u"РазрешениеГ"_s, u"РазрешениеВ"_s});
}

void TestForma4::badInput() {
    testing::checkBadInput(u"KR31"_s, u"Форма4"_s);
}

QTEST_MAIN(TestForma4)
#include "tst_forma4.moc"

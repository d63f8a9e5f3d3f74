// The screen-size window: the image fills the screen's height or width, by
// the mode in the window's caption.

#include "tests/support/golden.h"
#include "tests/support/gui.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using testing::click;
using testing::Session;
using testing::text;
using testing::type;

namespace {
const QString kHeight = u"Изображение объекта равно высоте экрана"_s;
const QString kWidth = u"Изображение объекта равно ширине экрана"_s;
} // namespace

// The menu entry chooses the mode: KR41 fits the object's height to the screen, KR42 its width.
// "фокус" needs the distance and the one size its mode uses, while "зона" needs both sizes and
// takes f from the text in its box, so rounding in the first step carries into the second.
class TestForma5 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::setUpGuiTest(); }
    void fokusThenZona_data();
    void fokusThenZona();
    void otherModeThroughOkBlanks();
    void heightModeNeverReadsTheWidthInFokus();
    // Only the two boxes that "фокус" reads in height mode are listed, because badInput() opens
    // the window by KR41. РазмерГ has its own test, as a bad value there is noticed only by
    // "зона".
    void badInput_data() { testing::addBadInputRows({u"РазмерВ"_s, u"Расстояние"_s}); }
    void badInput();
};

void TestForma5::fokusThenZona_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("typed"); // "box=text", over the defaults
    QTest::addColumn<QStringList>("expected");
    // Builds the list in the order testing::results() returns it: f, the six-field result without
    // f and the recommendation in the middle, then the recommendation and the state of the "зона"
    // button.
    auto rows = [](const QString& fokus, const QString& lens, const QStringList& zona) {
        return QStringList{u"Фокус="_s + fokus} + zona +
               QStringList{u"Рек=Рекомендуется   f "_s + lens + u" мм"_s, u"зона enabled=1"_s};
    };
    // 10 · 3.6 / 1.7 = 21.17647. From the shown 21,2 the vertical zone is 36 / 21.2 = 1.698, hence
    // the object's own 1,7, and the object takes 100 % of the height.
    QTest::newRow("height 1/3: 21.17647, the zone is the object's height")
        << u"KR41"_s << u"Op1"_s << kHeight << QStringList{}
        << rows(u"21,2"_s, u"21"_s,
                {u"Угол=12,9"_s, u"ЗонаГ=2,3"_s, u"ЗонаВ=1,7"_s, u"КартинкаГ=22"_s,
                 u"КартинкаВ=100"_s});
    // 10 · 4.8 / 0.5 = 96. The object is taller than the frame at this f, and the vertical share
    // is not capped: 96 · 1.7 / 36 gives 453 %.
    QTest::newRow("width 1/3: 96, the zone is the object's width")
        << u"KR42"_s << u"Op1"_s << kWidth << QStringList{}
        << rows(u"96"_s, u"96"_s,
                {u"Угол=2,9"_s, u"ЗонаГ=0,5"_s, u"ЗонаВ=0,4"_s, u"КартинкаГ=100"_s,
                 u"КартинкаВ=453"_s});
    // The larger sensor raises f by the same factor as its own sides, 4/3, so the zone and the
    // percentages stay those of the 1/3 row.
    QTest::newRow("height 1/2: 28.23529") << u"KR41"_s << u"Op2"_s << kHeight << QStringList{}
                                          << rows(u"28,2"_s, u"28"_s,
                                                  {u"Угол=12,9"_s, u"ЗонаГ=2,3"_s, u"ЗонаВ=1,7"_s,
                                                   u"КартинкаГ=22"_s, u"КартинкаВ=100"_s});
    // The lens comes from f itself, not from the 3 shown.
    QTest::newRow("height 1/3: 2.9999998 shows 3, lens 2.8")
        << u"KR41"_s << u"Op1"_s << kHeight << QStringList{u"Расстояние=0,5"_s, u"РазмерВ=0,6"_s}
        << rows(u"3"_s, u"2.8"_s,
                {u"Угол=77,3"_s, u"ЗонаГ=0,8"_s, u"ЗонаВ=0,6"_s, u"КартинкаГ=62"_s,
                 u"КартинкаВ=100"_s});
    // Tenths in double precision: 49.499998, where a float would make 49.5.
    QTest::newRow("height 1/3: 4.9499998 shows 4,9")
        << u"KR41"_s << u"Op1"_s << kHeight << QStringList{u"Расстояние=1,1"_s, u"РазмерВ=0,8"_s}
        << rows(u"4,9"_s, u"6"_s,
                {u"Угол=52,2"_s, u"ЗонаГ=1,1"_s, u"ЗонаВ=0,8"_s, u"КартинкаГ=46"_s,
                 u"КартинкаВ=99"_s});
    // f in double precision: 1.0499999, where floats would give 1.0500001.
    QTest::newRow("height 1/2: 1.0499999 shows 1")
        << u"KR41"_s << u"Op2"_s << kHeight << QStringList{u"Расстояние=0,7"_s, u"РазмерВ=3,2"_s}
        << rows(u"1"_s, u"2.8"_s,
                {u"Угол=145,3"_s, u"ЗонаГ=4,5"_s, u"ЗонаВ=3,4"_s, u"КартинкаГ=11"_s,
                 u"КартинкаВ=95"_s});
}

void TestForma5::fokusThenZona() {
    QFETCH(QString, entry);
    QFETCH(QString, format);
    QFETCH(QString, caption);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    Session s;
    s.choose(entry);
    QWidget* w = s.ok(u"Форма5"_s);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->size(), testing::clientSize(u"Форма5"_s));
    // The texts are typed and the format is chosen before "фокус" is pressed, since choosing
    // another format blanks results already shown.
    for (const QString& input : typed) {
        type(w, input.section(u'=', 0, 0), input.section(u'=', 1));
    }
    click(w, format);
    click(w, u"Кнопка1"_s);
    click(w, u"Кнопка2"_s);
    QCOMPARE(testing::results(w), expected);
}

void TestForma5::otherModeThroughOkBlanks() {
    Session s;
    s.choose(u"KR41"_s);
    QWidget* w = s.ok(u"Форма5"_s);
    // The hidden label carries the mode as text, "1" for height and "2" for width, and must change
    // together with the caption.
    auto* metka = testing::find<QLabel>(w, u"Метка"_s);
    QVERIFY(metka->isHidden());
    QCOMPARE(metka->text(), u"1"_s);
    click(w, u"Кнопка1"_s);
    click(w, u"Кнопка2"_s);
    s.choose(u"KR42"_s);
    QCOMPARE(s.ok(u"Форма5"_s), w);
    QCOMPARE(w->windowTitle(), kWidth);
    QCOMPARE(metka->text(), u"2"_s);
    // Three fields of one space each make three spaces; an empty or leftover field would break the
    // match.
    QCOMPARE(text(w, u"Фокус"_s) + text(w, u"КартинкаВ"_s) + text(w, u"Рек"_s), u"   "_s);
    QVERIFY(!testing::find<QWidget>(w, u"Кнопка2"_s)->isEnabled());
    click(w, u"Кнопка1"_s);
    QCOMPARE(text(w, u"Фокус"_s), u"96"_s); // now РазмерГ and the sensor width
}

void TestForma5::heightModeNeverReadsTheWidthInFokus() {
    Session s;
    s.choose(u"KR41"_s);
    QWidget* w = s.ok(u"Форма5"_s);
    click(w, u"Кнопка1"_s);
    click(w, u"Кнопка2"_s);
    // In height mode this text must not disturb "фокус", so the press below raises no notice. It
    // also leaves the earlier zone results in place, which the last check relies on.
    type(w, u"РазмерГ"_s, u"пол-метра"_s);
    click(w, u"Кнопка1"_s);
    QVERIFY(s.notifier().takeEvents().isEmpty());
    type(w, u"Фокус"_s, u"10"_s);
    click(w, u"Кнопка2"_s);
    // The angle, both zones and the vertical image are written before the
    // width is read; the horizontal image keeps its text.
    QCOMPARE(s.notifier().takeEvents(), testing::errorNotice());
    // With f = 10 the vertical image is 10 · 1.7 / 36 = 47 %. The horizontal one would be 10 % if
    // it were computed; the 22 comes from the first press, when f was 21,2.
    QCOMPARE(testing::results(w).mid(0, 6),
             (QStringList{u"Фокус=10"_s, u"Угол=27"_s, u"ЗонаГ=4,8"_s, u"ЗонаВ=3,6"_s,
                          u"КартинкаГ=22"_s, u"КартинкаВ=47"_s}));
}

void TestForma5::badInput() {
    testing::checkBadInput(u"KR41"_s, u"Форма5"_s);
}

QTEST_MAIN(TestForma5)
#include "tst_forma5.moc"

// The GUVO window: f = 75 · L · M / (S · R) per direction, the larger wins.

#include "tests/support/golden.h"
#include "tests/support/gui.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using testing::click;
using testing::Session;
using testing::text;
using testing::type;

namespace {

// What a text box shows after a key that moves only its cursor (Home, End),
// pressed as a user does to see the beginning or the end of a long text.
QImage afterKey(QLineEdit* box, Qt::Key key) {
    QTest::keyClick(box, key);
    return box->grab().toImage();
}

} // namespace

class TestForma3 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::setUpGuiTest(); }
    void opensWithItsLayout();
    void fokus_data();
    void fokus();
    void zonaTakesTheSizeBoxes();
    void longResultsShowTheirFirstDigits_data();
    void longResultsShowTheirFirstDigits();
    void badInput_data() { testing::addBadInputRows(kReadByFokus); }
    void badInput();

private:
    const QStringList kReadByFokus{u"РазмерГ"_s, u"РазмерВ"_s, u"Расстояние"_s, u"РазрешениеГ"_s,
                                   u"РазрешениеВ"_s};
};

void TestForma3::opensWithItsLayout() {
    Session s;
    s.choose(u"KR2"_s);
    QWidget* w = s.ok(u"Форма3"_s);
    QCOMPARE(w->windowTitle(), u"Рекомендации ГУВО"_s);
    QCOMPARE(w->size(), testing::clientSize(u"Форма3"_s));
    QCOMPARE(text(w, u"Label1"_s), u"Цель - \"различение\" объекта"_s);
    QCOMPARE(text(w, u"Label4"_s), u"1.3 Разрешение (ТВЛ) "_s);
    QVERIFY(testing::find<QRadioButton>(w, u"Op1"_s)->isChecked());
    QStringList inputs;
    for (const QString& box :
         {u"РазмерГ"_s, u"РазмерВ"_s, u"РазрешениеГ"_s, u"РазрешениеВ"_s, u"Расстояние"_s}) {
        inputs << text(w, box);
    }
    QCOMPARE(inputs, (QStringList{u"0,5"_s, u"1,7"_s, u"380"_s, u"400"_s, u"10"_s}));
    QCOMPARE(text(w, u"Фокус"_s), QString()); // nothing blanks it: there is no goal to change
    QVERIFY(!testing::find<QWidget>(w, u"Кнопка2"_s)->isEnabled());
}

void TestForma3::fokus_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("typed"); // "box=text", over the defaults
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<QString>("lens");
    QTest::newRow("1/3: horizontal 18.94737 wins")
        << u"Op1"_s << QStringList{u"РазмерВ=1,7"_s} << u"18,9"_s << u" 19"_s;
    QTest::newRow("1/2: horizontal 25.26316 wins")
        << u"Op2"_s << QStringList{u"РазмерВ=1,7"_s} << u"25,3"_s << u" 25"_s;
    QTest::newRow("1/3: vertical 67.5 wins, lens 68 by half to even")
        << u"Op1"_s << QStringList{u"РазмерВ=0,1"_s} << u"67,5"_s << u" 68"_s;
    // 2.4000001 · 75 / 400 in double is 0.45000002; f · k narrowed to a float
    // first would give 0.44999999, shown as 0,4.
    QTest::newRow("1/3: horizontal 0.45000002 shows 0,5")
        << u"Op1"_s << QStringList{u"Расстояние=0,5"_s, u"РазмерГ=1"_s, u"РазрешениеГ=400"_s}
        << u"0,5"_s << u" 2.8"_s;
    // 496.79999 · 75 / 400 in double, the product first, narrows to the
    // float 93.149994, shown as 93,1; divided first it is one step of a
    // double more and narrows to 93.150002, shown as 93,2.
    QTest::newRow("1/3: vertical, the product before the division, 93,1")
        << u"Op1"_s << QStringList{u"Расстояние=69"_s, u"РазмерГ=1"_s, u"РазмерВ=0,5"_s}
        << u"93,1"_s << u" 93"_s;
    QTest::newRow("1/3: resolutions of 1 are read, 72")
        << u"Op1"_s << QStringList{u"Расстояние=0,1"_s, u"РазрешениеГ=1"_s, u"РазрешениеВ=1"_s}
        << u"72"_s << u" 72"_s;
}

void TestForma3::fokus() {
    QFETCH(QString, format);
    QFETCH(QStringList, typed);
    QFETCH(QString, fokus);
    QFETCH(QString, lens);
    Session s;
    s.choose(u"KR2"_s);
    QWidget* w = s.ok(u"Форма3"_s);
    click(w, format);
    for (const QString& input : typed) {
        type(w, input.section(u'=', 0, 0), input.section(u'=', 1));
    }
    click(w, u"Кнопка1"_s);
    QCOMPARE(text(w, u"Фокус"_s), fokus);
    QCOMPARE(text(w, u"Рек"_s), u"Рекомендуется   f"_s + lens + u" мм"_s);
    QVERIFY(testing::find<QWidget>(w, u"Кнопка2"_s)->isEnabled());
}

void TestForma3::zonaTakesTheSizeBoxes() {
    Session s;
    s.choose(u"KR2"_s);
    QWidget* w = s.ok(u"Форма3"_s);
    click(w, u"Кнопка1"_s);
    click(w, u"Кнопка2"_s);
    QCOMPARE(testing::results(w),
             (QStringList{u"Фокус=18,9"_s, u"Угол=14,5"_s, u"ЗонаГ=2,5"_s, u"ЗонаВ=1,9"_s,
                          u"КартинкаГ=20"_s, u"КартинкаВ=89"_s, u"Рек=Рекомендуется   f 19 мм"_s,
                          u"зона enabled=1"_s}));
    type(w, u"РазрешениеГ"_s, u"600"_s); // an input edited: only the recommendation goes
    QCOMPARE(text(w, u"Рек"_s), QString());
    QCOMPARE(text(w, u"Фокус"_s), u"18,9"_s);
}

void TestForma3::longResultsShowTheirFirstDigits_data() {
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("typedFokus"); // typed after "фокус", or nothing
    QTest::addColumn<QStringList>("shown");  // box=text, each as the box must show it
    QTest::addColumn<QStringList>("longer"); // those that do not fit their box
    QTest::newRow("фокус at 1000 m")
        << u"1000"_s << QString() << QStringList{u"Фокус=1894,7"_s} << QStringList{u"Фокус"_s};
    QTest::newRow("зона at 1000 m with f 1,465 typed")
        << u"1000"_s << u"1,465"_s
        << QStringList{u"Фокус=1,465"_s, u"Угол=117,2"_s, u"ЗонаГ=3276,5"_s, u"ЗонаВ=2457,3"_s}
        << QStringList{u"ЗонаГ"_s, u"ЗонаВ"_s};
    // Five digits, a few pixels more than the box shows.
    QTest::newRow("зона at 10 m with f 3000 typed")
        << u"10"_s << u"3000"_s << QStringList{u"КартинкаВ=14167"_s} << QStringList{};
}

// A result written by the program shows its beginning, as after Home; a
// result that does not fit (End shows something else) has its whole text as
// its tooltip.
void TestForma3::longResultsShowTheirFirstDigits() {
    QFETCH(QString, distance);
    QFETCH(QString, typedFokus);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, longer);
    Session s;
    s.choose(u"KR2"_s);
    QWidget* w = s.ok(u"Форма3"_s);
    type(w, u"Расстояние"_s, distance);
    click(w, u"Кнопка1"_s);
    if (!typedFokus.isNull()) {
        type(w, u"Фокус"_s, typedFokus);
        click(w, u"Кнопка2"_s);
    }
    testing::find<QWidget>(w, u"Кнопка1"_s)->setFocus(); // no cursor drawn in the boxes
    for (const QString& row : shown) {
        const QString name = row.section(u'=', 0, 0);
        auto* box = testing::find<QLineEdit>(w, name);
        QCOMPARE(box->text(), row.section(u'=', 1));
        if (name == u"Фокус"_s && !typedFokus.isNull()) {
            continue; // what the user typed stays as the user left it
        }
        const QImage picture = box->grab().toImage();
        QVERIFY2(picture == afterKey(box, Qt::Key_Home), qPrintable(name));
        const bool fits = picture == afterKey(box, Qt::Key_End);
        // Whether a short result fits by a pixel depends on the platform's
        // font metrics; the long ones never fit.
        if (longer.contains(name)) {
            QVERIFY2(!fits, qPrintable(name));
        }
        QCOMPARE(box->toolTip(), fits ? QString() : box->text());
    }
    QVERIFY(s.notifier().takeEvents().isEmpty());
}

void TestForma3::badInput() {
    testing::checkBadInput(u"KR2"_s, u"Форма3"_s);
}

QTEST_MAIN(TestForma3)
#include "tst_forma3.moc"

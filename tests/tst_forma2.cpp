// The British Home Office window, driven through the main window as a user
// drives it, in a Russian locale.

#include "tests/support/golden.h"
#include "tests/support/gui.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;
using testing::click;
using testing::Session;
using testing::text;
using testing::type;

namespace {

// Every result blanked, and "зона" disabled.
const QStringList kBlanked{u"Фокус= "_s,     u"Угол= "_s,      u"ЗонаГ= "_s, u"ЗонаВ= "_s,
                           u"КартинкаГ= "_s, u"КартинкаВ= "_s, u"Рек= "_s,   u"зона enabled=0"_s};

} // namespace

// Drives one tool window of the program and compares the text of its boxes with worked numbers. A
// typical test builds its own Session, opens the window for a goal entry such as KR11, clicks
// "фокус" (Кнопка1) to get a focal length and a recommended lens, then "зона" (Кнопка2) to get the
// angle, zones and image shares. The second button depends on the first: blanked results leave it
// disabled. The other tests check what throws results away: a new goal or another format blanks
// them all, an edited input empties just the recommendation, and bad input changes nothing.
// Expected lists follow the order of testing::results(), with the state of "зона" last.
class TestForma2 : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, and a failure here keeps the test
    // functions from running.
    void initTestCase() { testing::setUpGuiTest(); }
    void opensWithItsLayoutAndTheGoal();
    void fokusThenZona_data();
    void fokusThenZona();
    void activationWithAnotherGoalAloneBlanksAndSetsTheSizes();
    void comingBackAfterAChoiceInTheOpenMenuReadsTheGoal();
    void optionClickBlanksEveryResult();
    void editedDistanceEmptiesOnlyTheRecommendation();
    void zonaUsesATypedFocalLengthAndFokusKeepsZona();
    void fokusAgainLeavesNoEditToUndo_data();
    void fokusAgainLeavesNoEditToUndo();
    void errorLeavesEveryField_data();
    void errorLeavesEveryField();
    void realErrorBoxIsClosedByOk();
};

void TestForma2::opensWithItsLayoutAndTheGoal() {
    Session s;
    QWidget* w = s.open(u"KR11"_s);
    QCOMPARE(w->windowTitle(), u"Рекомендации Британского МВД"_s);
    QCOMPARE(w->size(), testing::clientSize(u"Форма2"_s));
    QCOMPARE(text(w, u"Lb1"_s), u"Цель - обнаружение человека"_s);
    // The first activation wrote the goal line, which blanked the results.
    QCOMPARE(testing::results(w), kBlanked);
    QVERIFY(!testing::find<QWidget>(w, u"Кнопка2"_s)->isEnabled());
    QVERIFY(testing::find<QRadioButton>(w, u"Op1"_s)->isChecked());
    // The focus starts on the checked format, so the keyboard acts on the format choice first.
    QCOMPARE(w->focusWidget(), testing::find<QWidget>(w, u"Op1"_s));
    const QStringList fixed{text(w, u"Label1"_s), text(w, u"Label2"_s), text(w, u"Label5"_s),
                            text(w, u"Label6"_s), text(w, u"Расстояние"_s)};
    // Numbers use the decimal comma of the Russian locale, while the fixed caption of Label4 below
    // keeps the dot in "1.3".
    QCOMPARE(fixed, (QStringList{u"0,5"_s, u"1,7"_s, u"380"_s, u"400"_s, u"10"_s}));
    QCOMPARE(text(w, u"Op1"_s), u"1/3\""_s);
    QCOMPARE(text(w, u"Op2"_s), u"1/2\""_s);
    QCOMPARE(text(w, u"Label4"_s), u"1.3 Разрешение (ТВЛ) не хуже"_s);
    QCOMPARE(text(w, u"Label11"_s), u"по горизонтали   по вертикали"_s);
}

void TestForma2::fokusThenZona_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QStringList>("expected");
    // values: Фокус, Рек's lens, Угол, zones, images
    auto row = [](const char* name, const QString& format, const QString& entry,
                  const QStringList& values, const QString& distance = u"10"_s) {
        // The lens stands second in values, beside the focal length it is chosen from, but "Рек"
        // comes seventh in testing::results(), hence the jump from values[0] to values[2]. The
        // lens is text because it may carry a dot (2.8) where calculated results have a comma.
        const QStringList expected{u"Фокус="_s + values[0],
                                   u"Угол="_s + values[2],
                                   u"ЗонаГ="_s + values[3],
                                   u"ЗонаВ="_s + values[4],
                                   u"КартинкаГ="_s + values[5],
                                   u"КартинкаВ="_s + values[6],
                                   u"Рек=Рекомендуется   f "_s + values[1] + u" мм"_s,
                                   u"зона enabled=1"_s};
        // The order of the stream must match the addColumn calls above, or Qt Test rejects the row
        // or hands a text to the wrong column.
        QTest::newRow(name) << format << entry << distance << expected;
    };
    // The numbers agree with a 4.8 x 3.6 mm frame and an object of 0.5 x 1.7 m: f = 3.6 · 10 · 0.1
    // / 1.7 = 2.12, shown as 2,1. The zone is then 4.8 · 10 / 2.1 = 22.9 by 17.1 m, of which the
    // object takes 2 % of the width and 10 % of the height.
    row("1/3 detection", u"Op1"_s, u"KR11"_s,
        {u"2,1"_s, u"2.8"_s, u"97,6"_s, u"22,9"_s, u"17,1"_s, u"2"_s, u"10"_s});
    // The lens is not a plain rounding of f: 10,6 goes up to 12 here and 14,1 to 16 below, while
    // 25,4 gives 25 and 33,9 gives 34.
    row("1/3 familiar person", u"Op1"_s, u"KR12"_s,
        {u"10,6"_s, u"12"_s, u"25,5"_s, u"4,5"_s, u"3,4"_s, u"11"_s, u"50"_s});
    row("1/3 unfamiliar person", u"Op1"_s, u"KR13"_s,
        {u"25,4"_s, u"25"_s, u"10,8"_s, u"1,9"_s, u"1,4"_s, u"26"_s, u"120"_s});
    // This goal has an object of 2 x 1.5 m, so f = 3.6 · 10 · 0.5 / 1.5 = 12 and both image shares
    // come to 50 %.
    row("1/3 car number", u"Op1"_s, u"KR14"_s,
        {u"12"_s, u"12"_s, u"22,6"_s, u"4"_s, u"3"_s, u"50"_s, u"50"_s});
    row("1/2 detection", u"Op2"_s, u"KR11"_s,
        {u"2,8"_s, u"2.8"_s, u"97,6"_s, u"22,9"_s, u"17,1"_s, u"2"_s, u"10"_s});
    // The angle shows that "зона" works from the rounded focal length in the box: 2 · atan(3.2 /
    // 14.1) is 25.57, shown as 25,6, whereas the unrounded 14.118 would give 25.54, shown as 25,5.
    row("1/2 familiar person", u"Op2"_s, u"KR12"_s,
        {u"14,1"_s, u"16"_s, u"25,6"_s, u"4,5"_s, u"3,4"_s, u"11"_s, u"50"_s});
    // An image share may exceed 100: at this focal length the object is taller than the frame, 1.7
    // m against a zone of 1.42 m.
    row("1/2 unfamiliar person", u"Op2"_s, u"KR13"_s,
        {u"33,9"_s, u"34"_s, u"10,8"_s, u"1,9"_s, u"1,4"_s, u"26"_s, u"120"_s});
    row("1/2 car number", u"Op2"_s, u"KR14"_s,
        {u"16"_s, u"16"_s, u"22,6"_s, u"4"_s, u"3"_s, u"50"_s, u"50"_s});
    // The share is a double: 26.549999 here and 311.44998 below, where a share
    // narrowed to a float makes 26.550001 (26,6) and 311.45001 (311,5).
    row("1/3 detection at 125,375 m, share 0.1 in double", u"Op1"_s, u"KR11"_s,
        {u"26,5"_s, u"27"_s, u"10,4"_s, u"22,7"_s, u"17"_s, u"2"_s, u"10"_s}, u"125,375"_s);
    row("1/2 unfamiliar person at 91,921 m, share 1.2 in double", u"Op2"_s, u"KR13"_s,
        {u"311,4"_s, u"311"_s, u"1,2"_s, u"1,9"_s, u"1,4"_s, u"26"_s, u"120"_s}, u"91,921"_s);
}

void TestForma2::fokusThenZona() {
    QFETCH(QString, format);
    QFETCH(QString, entry);
    QFETCH(QString, distance);
    QFETCH(QStringList, expected);
    Session s;
    QWidget* w = s.open(entry);
    // Rows that keep the default 10 leave the box untouched, so they also cover the distance the
    // window opens with.
    if (distance != text(w, u"Расстояние"_s)) {
        type(w, u"Расстояние"_s, distance);
    }
    // The format comes before "фокус", because choosing another one afterwards would blank the
    // results.
    click(w, format);
    click(w, u"Кнопка1"_s);
    QVERIFY(testing::find<QWidget>(w, u"Кнопка2"_s)->isEnabled());
    // testing::results() holds no colours, so the blue of the recommendation is checked
    // separately.
    QCOMPARE(testing::find<QLabel>(w, u"Рек"_s)->palette().color(QPalette::WindowText),
             QColor(0, 0, 255));
    click(w, u"Кнопка2"_s);
    QCOMPARE(testing::results(w), expected);
    // No notice was raised by either button.
    QVERIFY(s.notifier().takeEvents().isEmpty());
}

void TestForma2::activationWithAnotherGoalAloneBlanksAndSetsTheSizes() {
    Session s;
    QWidget* w = s.open(u"KR11"_s);
    click(w, u"Кнопка1"_s);
    click(w, u"Кнопка2"_s);
    const QStringList shown = testing::results(w);
    // Only a new goal blanks the results: coming back to the window, or OK
    // for the goal it shows, leaves them.
    s.activateMainWindow();
    Session::activate(w);
    QCOMPARE(testing::results(w), shown);
    s.choose(u"KR11"_s);
    // OK returns the same window object instead of a new one, so w stays usable through the whole
    // test.
    QCOMPARE(s.ok(u"Форма2"_s), w);
    QCOMPARE(testing::results(w), shown);
    // Until it is activated the window keeps its goal, whatever else it is sent.
    s.choose(u"KR13"_s);
    w->repaint(); // as when the main window's menu uncovers it
    QCOMPARE(text(w, u"Lb1"_s), u"Цель - обнаружение человека"_s);
    QCOMPARE(testing::results(w), shown);
    QCOMPARE(s.ok(u"Форма2"_s), w);
    QCOMPARE(text(w, u"Lb1"_s), u"Цель - идентификация незнакомого человека"_s);
    QCOMPARE(testing::results(w), kBlanked);
    QVERIFY(!testing::find<QWidget>(w, u"Кнопка2"_s)->isEnabled());
    // This goal shares its object size with KR11, so the size labels prove nothing by staying the
    // same; KR14 below does change them, to 2 and 1,5.
    QCOMPARE(text(w, u"Label1"_s) + u' ' + text(w, u"Label2"_s), u"0,5 1,7"_s);

    s.open(u"KR14"_s);
    QCOMPARE(text(w, u"Label1"_s) + u' ' + text(w, u"Label2"_s), u"2 1,5"_s);
    QCOMPARE(testing::results(w), kBlanked);
}

// As on Wayland, where the desktop's activation of the main window reaches
// Qt only once the click on its menu bar has opened the menu, and QApplication
// ignores activations while a menu is open.
void TestForma2::comingBackAfterAChoiceInTheOpenMenuReadsTheGoal() {
    Session s;
    QWidget* w = s.open(u"KR11"_s);
    QWidget* forma1 = Session::window(u"Форма1"_s);
    auto* menu = testing::find<QMenu>(forma1, u"KR"_s);
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    menu->popup(forma1->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    forma1->windowHandle()->requestActivate();
    // Activation is asynchronous, so the test polls for it. It must have arrived before the menu
    // is hidden, otherwise the case described above is not reproduced.
    QTRY_COMPARE(QGuiApplication::focusWindow(), forma1->windowHandle());
    // Triggering the action directly sends no mouse event that could close the menu or move the
    // focus.
    testing::find<QAction>(forma1, u"KR12"_s)->trigger();
    menu->hide();
    QCOMPARE(text(w, u"Lb1"_s), u"Цель - обнаружение человека"_s); // not activated yet

    w->windowHandle()->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), w->windowHandle());
    QCOMPARE(text(w, u"Lb1"_s), u"Цель - идентификация знакомого человека"_s);
    QCOMPARE(testing::results(w), kBlanked);
}

void TestForma2::optionClickBlanksEveryResult() {
    Session s;
    QWidget* w = s.open(u"KR12"_s);
    click(w, u"Кнопка1"_s);
    click(w, u"Кнопка2"_s);
    // Op1 is checked when the window opens, so this is a real change of format.
    click(w, u"Op2"_s);
    QCOMPARE(testing::results(w), kBlanked);
    QVERIFY(!testing::find<QWidget>(w, u"Кнопка2"_s)->isEnabled());
}

void TestForma2::editedDistanceEmptiesOnlyTheRecommendation() {
    Session s;
    QWidget* w = s.open(u"KR11"_s);
    click(w, u"Кнопка1"_s);
    click(w, u"Кнопка2"_s);
    QStringList before = testing::results(w);
    type(w, u"Расстояние"_s, u"20"_s);
    // Index 6 is the recommendation in the order of testing::results().
    before[6] = u"Рек="_s; // empty, not the blank of a blanked result
    QCOMPARE(testing::results(w), before);
    QVERIFY(testing::find<QWidget>(w, u"Кнопка2"_s)->isEnabled());
    // "зона" now takes the new distance with the old focal length 2,1.
    click(w, u"Кнопка2"_s);
    // The doubled distance doubles the zones, 4.8 · 20 / 2.1 = 45.7 and 3.6 · 20 / 2.1 = 34.3, and
    // halves the image shares. The angle depends on the focal length alone and stays. "зона" does
    // not bring the recommendation back.
    QCOMPARE(testing::results(w),
             (QStringList{u"Фокус=2,1"_s, u"Угол=97,6"_s, u"ЗонаГ=45,7"_s, u"ЗонаВ=34,3"_s,
                          u"КартинкаГ=1"_s, u"КартинкаВ=5"_s, u"Рек="_s, u"зона enabled=1"_s}));
}

void TestForma2::fokusAgainLeavesNoEditToUndo_data() {
    QTest::addColumn<bool>("undone"); // the edit taken back by Undo, not by Backspace
    // The two ways back leave different histories: Backspace adds a further step that Undo could
    // take back, while Undo leaves a step for Redo.
    QTest::newRow("taken back by Backspace") << false;
    QTest::newRow("taken back by Undo") << true;
}

void TestForma2::fokusAgainLeavesNoEditToUndo() {
    // f edited and brought back to what "фокус" wrote, the cursor at its
    // start: "фокус" again writes it anew, and neither Undo nor Redo has an
    // edit to bring back.
    QFETCH(bool, undone);
    Session s;
    QWidget* w = s.open(u"KR11"_s);
    click(w, u"Кнопка1"_s);
    auto* f = testing::find<QLineEdit>(w, u"Фокус"_s);
    f->setFocus();
    QTest::keyClick(f, Qt::Key_End);
    // The text becomes 2,15, which is what would reappear below if the history outlived the second
    // "фокус".
    QTest::keyClick(f, Qt::Key_5);
    if (undone) {
        QTest::keySequence(f, QKeySequence::Undo);
        // Without a step to redo, this row would pass without testing anything.
        QVERIFY(f->isRedoAvailable());
    } else {
        QTest::keyClick(f, Qt::Key_Backspace);
    }
    QTest::keyClick(f, Qt::Key_Home);
    // The text must equal what "фокус" is about to write, since a write of unchanged text is the
    // case under test.
    QCOMPARE(f->text(), u"2,1"_s);
    click(w, u"Кнопка1"_s);
    f->setFocus();
    QTest::keySequence(f, QKeySequence::Undo);
    QCOMPARE(f->text(), u"2,1"_s);
    QTest::keySequence(f, QKeySequence::Redo);
    QCOMPARE(f->text(), u"2,1"_s);
}

void TestForma2::zonaUsesATypedFocalLengthAndFokusKeepsZona() {
    Session s;
    QWidget* w = s.open(u"KR11"_s);
    click(w, u"Кнопка1"_s);
    type(w, u"Фокус"_s, u"8"_s);
    QCOMPARE(text(w, u"Рек"_s), u"Рекомендуется   f 2.8 мм"_s); // typing in Фокус runs nothing
    click(w, u"Кнопка2"_s);
    // With f = 8 at 10 m the zone is 4.8 · 10 / 8 = 6 by 3.6 · 10 / 8 = 4.5 m, and the object
    // takes 0.5 / 6 = 8 % and 1.7 / 4.5 = 38 % of it.
    const QStringList zona{u"Угол=33,4"_s, u"ЗонаГ=6"_s, u"ЗонаВ=4,5"_s, u"КартинкаГ=8"_s,
                           u"КартинкаВ=38"_s};
    // mid(1, 5) takes the five values "зона" writes, leaving out the focal length, the
    // recommendation and the button state.
    QCOMPARE(testing::results(w).mid(1, 5), zona);
    // "фокус" overwrites the typed 8 but not the zone values, so until the next "зона" they still
    // belong to the old focal length.
    click(w, u"Кнопка1"_s);
    QCOMPARE(text(w, u"Фокус"_s), u"2,1"_s);
    QCOMPARE(testing::results(w).mid(1, 5), zona);
}

void TestForma2::errorLeavesEveryField_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    const QString fokus = u"Кнопка1"_s;
    const QString zona = u"Кнопка2"_s;
    QTest::newRow("фокус, distance not a number") << u"Расстояние"_s << u"десять"_s << fokus;
    QTest::newRow("фокус, distance empty") << u"Расстояние"_s << QString() << fokus;
    QTest::newRow("фокус, distance in blanks") << u"Расстояние"_s << u"   "_s << fokus;
    QTest::newRow("фокус, distance 0") << u"Расстояние"_s << u"0"_s << fokus;
    QTest::newRow("фокус, distance negative") << u"Расстояние"_s << u"-10"_s << fokus;
    // The largest float is about 3.4E+38, so this text is a valid number that a float cannot hold.
    QTest::newRow("фокус, distance beyond a float") << u"Расстояние"_s << u"1E+39"_s << fokus;
    // The distance itself is a usable number; the focal length is what goes too far, 3.6 · 100000
    // · 0.1 / 1.7 = 21176 mm.
    QTest::newRow("фокус, f of 3276.75 mm or more") << u"Расстояние"_s << u"100000"_s << fokus;
    QTest::newRow("зона, Фокус 0") << u"Фокус"_s << u"0"_s << zona;
    QTest::newRow("зона, Фокус negative") << u"Фокус"_s << u"-2,1"_s << zona;
    QTest::newRow("зона, Фокус empty") << u"Фокус"_s << QString() << zona;
    // A number followed by other text is refused as a whole, not read up to the unit.
    QTest::newRow("зона, Фокус not a number") << u"Фокус"_s << u"2,1 мм"_s << zona;
    QTest::newRow("зона, distance 0") << u"Расстояние"_s << u"0"_s << zona;
    QTest::newRow("зона, distance not a number") << u"Расстояние"_s << u"x"_s << zona;
}

void TestForma2::errorLeavesEveryField() {
    // Box, text and button are not passed on: the columns of the current row can be fetched by
    // name from any function the test calls.
    testing::checkBadInput(u"KR11"_s, u"Форма2"_s);
}

void TestForma2::realErrorBoxIsClosedByOk() {
    // No recorder: the notice is a real QMessageBox, closed here by its OK.
    selection::Forma1 forma1;
    forma1.show();
    QVERIFY(QTest::qWaitForWindowActive(&forma1));
    forma1.findChild<QAction*>(u"KR11"_s)->trigger();
    click(&forma1, u"Кнопка1"_s);
    QWidget* w = Session::window(u"Форма2"_s);
    QVERIFY(w != nullptr && QTest::qWaitForWindowActive(w));
    type(w, u"Расстояние"_s, u"десять"_s);
    // The closer has to exist before the click, because a modal box can hold up the click until
    // someone closes it.
    testing::RealBoxCloser closer;
    click(w, u"Кнопка1"_s);
    QTRY_VERIFY(!closer.seen.isEmpty());
    // The text is recorded while the box is still open, so its disappearance is awaited
    // separately.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(closer.seen, u"Ошибка|Введите цифровые значения данных|no icon|1|modal"_s);
    QCOMPARE(closer.owner, u"Форма2"_s);
    // The single space is the blank the window opened with: the failed "фокус" wrote nothing.
    QCOMPARE(text(w, u"Фокус"_s), u" "_s);
    w->close();
}

// QTEST_MAIN supplies main() with the application object that widgets need. The moc output is
// included after it because a Q_OBJECT class defined in a .cpp file needs its meta-object code in
// the same translation unit.
QTEST_MAIN(TestForma2)
#include "tst_forma2.moc"

// The main window: the criterion menu, the goal line, OK and Cancel, the
// reference texts, and the life of the calculation windows it opens.

#include "lenscalc_config.h"
#include "selection/criteria.h"
#include "tests/support/golden.h"
#include "tests/support/gui.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;
using testing::Session;

namespace {

// The goal line's text while no choice stands. The start test and the Cancel test compare against
// this one copy, so both states are held to the same wording.
const QString kPrompt = u"Выберите критерий для расчётов и цель наблюдения"_s;

// Looks a button up by object name below the main window, where Кнопка1 is OK and Кнопка2 is
// Cancel. The calculation windows use the same two names for "фокус" and "зона", so the window
// searched decides which button is meant.
QPushButton* button(Session& s, const QString& name) {
    return testing::find<QPushButton>(&s.forma1(), name);
}

// Entry names and captions of a menu, in order, with their submenus nested.
QStringList entries(const QMenu* menu) {
    QStringList out;
    // A submenu's lines directly follow its own entry, and a level of nesting puts two blanks in
    // front: KR11 inside KR1 becomes "  KR11 ...". An entry without a submenu ends the recursion.
    for (QAction* action : menu->actions()) {
        // The name of a submenu sits on its QMenu, not on the action that opens it, while a plain
        // entry is named on the QAction. The cast gives the two branches a common type, which
        // QMenu* and QAction* lack.
        const QObject* named =
            action->menu() != nullptr ? static_cast<QObject*>(action->menu()) : action;
        out << named->objectName() + u' ' + action->text();
        if (action->menu() != nullptr) {
            for (const QString& inner : entries(action->menu())) {
                out << u"  "_s + inner;
            }
        }
    }
    return out;
}

} // namespace

class TestForma1 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::setUpGuiTest(); }
    void startsAwaitingAChoice();
    void menuHoldsEveryEntryInOrder();
    void choiceWritesGoalAndOkOpensItsWindow_data();
    void choiceWritesGoalAndOkOpensItsWindow();
    void cancelRestoresThePromptAndKeepsTheCode();
    void spravka_data();
    void spravka();
    void referenceTextsKeepTheirCharacters();
    void okTwiceGivesOneWindowAndAClosedOneComesBackFresh();
    void closingTheMainWindowLeavesCalculationWindowsWorking();
    void windowsOpenBesideTheMainWindow_data();
    void windowsOpenBesideTheMainWindow();
    void anotherWindowsCriterionLeavesAWindowAlone_data();
    void anotherWindowsCriterionLeavesAWindowAlone();
    void realMessageBoxIsClosedByOk_data();
    void realMessageBoxIsClosedByOk();
    void windowsCarryTheirIconsAtEverySize();
    void namesItsDesktopEntry();
    void okBringsTheWindowToTheFront_data();
    void okBringsTheWindowToTheFront();
    void windowsKeepTheirSize_data();
    void windowsKeepTheirSize();
    void textBoxesAskForTheNumberKeys_data();
    void textBoxesAskForTheNumberKeys();
};

void TestForma1::startsAwaitingAChoice() {
    Session s;
    QCOMPARE(s.forma1().objectName(), u"Форма1"_s);
    QCOMPARE(s.forma1().KodKriteriya, 0);
    auto* lb1 = testing::find<QLabel>(&s.forma1(), u"Lb1"_s);
    QCOMPARE(lb1->text(), kPrompt);
    QCOMPARE(lb1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(lb1->wordWrap());
    QVERIFY(!button(s, u"Кнопка1"_s)->isVisible());
    QVERIFY(!button(s, u"Кнопка2"_s)->isVisible());
    QCOMPARE(button(s, u"Кнопка1"_s)->text(), u"\u041e\u041a"_s); // Cyrillic О and К
    QCOMPARE(s.forma1().centralWidget()->size(), testing::clientSize(u"Форма1"_s));
    for (QWidget* child : s.forma1().centralWidget()->findChildren<QWidget*>()) {
        QVERIFY2(!(child->isVisible() && child->focusPolicy() & Qt::TabFocus),
                 qPrintable(child->objectName()));
    }
}

void TestForma1::menuHoldsEveryEntryInOrder() {
    Session s;
    QMenuBar* bar = s.forma1().menuBar();
    QStringList top;
    for (QAction* action : bar->actions()) {
        // The same naming rule as in entries(): a top entry with a menu is known by the menu's
        // name, one without by the action's. Here KR is a menu, while "Справка" is triggered as an
        // action in the tests below.
        top << (action->menu() != nullptr ? action->menu()->objectName() : action->objectName()) +
                   u' ' + action->text();
    }
    QCOMPARE(top, (QStringList{u"KR Критерий"_s, u"Справка Справка"_s}));
    const QStringList expected{
        u"KR1 Рекомендации Британского МВД"_s,
        u"  KR11 Обнаружение человека"_s,
        u"  KR12 Идентификация знакомого человека"_s,
        u"  KR13 Идентификация незнакомого человека"_s,
        u"  KR14 Чтение номера легкового автомобиля"_s,
        u"KR2 Рекомендации ГУВО"_s,
        u"KR3 Критерий Джонсона"_s,
        u"  KR31 Различение объекта"_s,
        u"  KR32 Опознавание объекта"_s,
        u"KR4 Изображение объекта равно:"_s,
        u"  KR41 ...высоте экрана"_s,
        u"  KR42 ...ширине экрана"_s,
    };
    QCOMPARE(entries(s.forma1().findChild<QMenu*>(u"KR"_s)), expected);
    // The search is recursive, so it reaches the entries of the submenus too. An ampersand in a
    // caption would be read by Qt as the mark of a mnemonic, which the menu is meant to be
    // without, as it is without shortcuts.
    for (QAction* action : s.forma1().findChildren<QAction*>()) {
        QVERIFY(action->isEnabled() && action->isVisible() && !action->isCheckable());
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY2(!action->text().contains(u'&'), qPrintable(action->text()));
    }
}

// Nine entries give the codes 1 to 9 in menu order, and several codes share a window: 1 to 4 open
// Форма2, 5 opens Форма3, 6 and 7 open Форма4, 8 and 9 open Форма5. The goal text is the main
// window's wording, longer than the one a calculation window shows for the same code.
void TestForma1::choiceWritesGoalAndOkOpensItsWindow_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("goal");
    QTest::addColumn<QString>("window");
    const QString british = u" в соответствии с рекомендациями Британского МВД"_s;
    QTest::newRow("KR11") << u"KR11"_s << 1 << u"Цель - обнаружение человека"_s + british
                          << u"Форма2"_s;
    QTest::newRow("KR12") << u"KR12"_s << 2
                          << u"Цель - идентификация знакомого человека"_s + british << u"Форма2"_s;
    QTest::newRow("KR13") << u"KR13"_s << 3
                          << u"Цель - идентификация незнакомого человека"_s + british
                          << u"Форма2"_s;
    QTest::newRow("KR14") << u"KR14"_s << 4
                          << u"Цель - чтение номера легкового автомобиля"_s + british
                          << u"Форма2"_s;
    QTest::newRow("KR2") << u"KR2"_s << 5 << u"Расчёты на основе рекомендаций ГУВО"_s
                         << u"Форма3"_s;
    QTest::newRow("KR31") << u"KR31"_s << 6 << u"Цель - различение объекта (критерий Джонсона)"_s
                          << u"Форма4"_s;
    QTest::newRow("KR32") << u"KR32"_s << 7 << u"Цель - опознавание объекта (критерий Джонсона)"_s
                          << u"Форма4"_s;
    QTest::newRow("KR41") << u"KR41"_s << 8 << u"Цель - размер изображения равен высоте экрана"_s
                          << u"Форма5"_s;
    QTest::newRow("KR42") << u"KR42"_s << 9 << u"Цель - размер изображения равен ширине экрана"_s
                          << u"Форма5"_s;
}

void TestForma1::choiceWritesGoalAndOkOpensItsWindow() {
    QFETCH(QString, entry);
    QFETCH(int, code);
    QFETCH(QString, goal);
    QFETCH(QString, window);
    Session s;
    s.choose(u"KR42"_s); // a choice replaces the one before
    s.choose(entry);
    QCOMPARE(s.forma1().KodKriteriya, code);
    QCOMPARE(testing::text(&s.forma1(), u"Lb1"_s), goal);
    QVERIFY(button(s, u"Кнопка1"_s)->isVisible());
    QVERIFY(button(s, u"Кнопка2"_s)->isVisible());
    QWidget* shown = s.ok(window);
    // The window must stand on its own: with a parent it would be destroyed along with the main
    // window, and if modal it would block the menu while it is open. Both are relied on by the
    // tests that choose again with a calculation window on show.
    QVERIFY(shown->isWindow());
    QCOMPARE(shown->parentWidget(), nullptr);
    QVERIFY(!shown->isModal());
    // OK reads the choice without using it up, so a second OK can act on the same code.
    QCOMPARE(s.forma1().KodKriteriya, code);
    QCOMPARE(testing::text(&s.forma1(), u"Lb1"_s), goal);
    // No message box came up on the way from the choice to the window.
    QVERIFY(s.notifier().takeEvents().isEmpty());
}

void TestForma1::cancelRestoresThePromptAndKeepsTheCode() {
    Session s;
    s.choose(u"KR31"_s);
    QTest::mouseClick(button(s, u"Кнопка2"_s), Qt::LeftButton);
    // The code outlives Cancel: KR31 gave 6 and it is still 6, though the prompt is back and the
    // buttons are gone. The row "after a goal and Cancel" in spravka_data shows the other side:
    // the help then answers as at the start, so it cannot go by the code alone.
    QCOMPARE(s.forma1().KodKriteriya, 6);
    QCOMPARE(testing::text(&s.forma1(), u"Lb1"_s), kPrompt);
    QVERIFY(!button(s, u"Кнопка1"_s)->isVisible());
    QVERIFY(!button(s, u"Кнопка2"_s)->isVisible());
}

// Without a standing choice the box has style 0 and one line asking for a choice; with one it has
// style 64 and the criterion's reference text. realMessageBoxIsClosedByOk sees the same two cases
// on screen as no icon and the information icon. The line counts are exact, so a lost or added
// line break fails its row.
void TestForma1::spravka_data() {
    QTest::addColumn<QStringList>("steps"); // menu entries, or "Cancel"
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<int>("lines");
    const QString first = u"Сначала выберите критерий"_s;
    const QString british = u"Согласно рекомендациям Британского МВД,"_s;
    const QString johnson = u"Критерий Джонсона:"_s;
    const QString screen = u"При таком критерии"_s;
    QTest::newRow("at start") << QStringList{} << 0 << first << 1;
    QTest::newRow("after a goal and Cancel")
        << QStringList{u"KR32"_s, u"Cancel"_s} << 0 << first << 1;
    for (const char* entry : {"KR11", "KR12", "KR13", "KR14"}) {
        QTest::addRow("%s", entry) << QStringList{QString::fromLatin1(entry)} << 64 << british << 7;
    }
    QTest::newRow("KR2") << QStringList{u"KR2"_s} << 64
                         << u"Согласно рекомендациям ГУВО по выбору"_s << 6;
    QTest::newRow("KR31") << QStringList{u"KR31"_s} << 64 << johnson << 4;
    QTest::newRow("KR32") << QStringList{u"KR32"_s} << 64 << johnson << 4;
    QTest::newRow("KR41") << QStringList{u"KR41"_s} << 64 << screen << 1;
    QTest::newRow("KR42") << QStringList{u"KR42"_s} << 64 << screen << 1;
}

void TestForma1::spravka() {
    QFETCH(QStringList, steps);
    QFETCH(int, style);
    QFETCH(QString, firstLine);
    QFETCH(int, lines);
    Session s;
    for (const QString& step : steps) {
        // "Cancel" is no menu entry, so it is turned into a click on the button. It has to follow
        // a choice, since the button is hidden before one.
        if (step == u"Cancel"_s) {
            QTest::mouseClick(button(s, u"Кнопка2"_s), Qt::LeftButton);
        } else {
            s.choose(step);
        }
    }
    const QString goal = testing::text(&s.forma1(), u"Lb1"_s);
    for (int press = 0; press < 2; ++press) { // the same box each time
        s.choose(u"Справка"_s);
        // Taking the events also empties the record, so the second press must again yield exactly
        // one. A failed size check leaves the test at once, before events[0] is touched.
        const QStringList events = s.notifier().takeEvents();
        QCOMPARE(events.size(), 1);
        // A recorded box reads "box", title, style and text, parted by blanks, for example "box
        // Справка 64 " and then the text. The prefix is cut off by its length, so blanks inside
        // the text do no harm.
        const QString prefix = u"box Справка %1 "_s.arg(style);
        QVERIFY2(events[0].startsWith(prefix), qPrintable(events[0]));
        const QStringList text = events[0].mid(prefix.size()).split(u"\r\n"_s);
        QCOMPARE(text.size(), lines);
        QVERIFY2(text[0].startsWith(firstLine), qPrintable(text[0]));
        // After the split on CR LF no lone CR or LF may be left over; a bare line feed would
        // otherwise hide inside one of the lines.
        QVERIFY(!text.join(QString()).contains(u'\r') && !text.join(QString()).contains(u'\n'));
    }
    // Asking for help leaves the goal line as it was, be it a goal or the prompt.
    QCOMPARE(testing::text(&s.forma1(), u"Lb1"_s), goal);
}

void TestForma1::referenceTextsKeepTheirCharacters() {
    // Works on the texts directly, without a window. The fixed indexes rest on the line counts
    // that spravka checks: seven lines for code 1, so index 6 is the last, and six for code 5.
    const QStringList british = selection::referenceTextOf(1).split(u"\r\n"_s);
    QCOMPARE(british[2].left(3), u" - "_s);
    QCOMPARE(british[6], u"( Безопасность NEWS \u211615)"_s);
    for (std::int16_t kod = 2; kod <= 4; ++kod) {
        QCOMPARE(selection::referenceTextOf(kod), selection::referenceTextOf(1));
    }
    const QStringList guvo = selection::referenceTextOf(5).split(u"\r\n"_s);
    // The formula is centred by blanks, and the trailing ones count too: 42 + 18 + 32 = 92
    // characters. Trimming the line anywhere on its way would break both checks.
    QCOMPARE(guvo[1], QString(42, u' ') + u"S = 150L tg(a/2)/R"_s + QString(32, u' '));
    QCOMPARE(guvo[1].size(), 92);
    QCOMPARE(guvo[5], u"R - разрешение камеры (системы) в ТВЛ"_s);
    const QString johnson = selection::referenceTextOf(6);
    QVERIFY(johnson.contains(u"танк M48, самолёт F-4"_s)); // Latin M and F
    // Recognition comes before discrimination, whichever goal was chosen.
    const qsizetype recognition = johnson.indexOf(u"13-ти"_s);
    const qsizetype discrimination = johnson.indexOf(u"8-ми"_s);
    // indexOf gives -1 for a missing phrase, and -1 is smaller than a real position. Without this
    // check a text that lost "13-ти" would still pass the order test below.
    QVERIFY(recognition >= 0 && discrimination >= 0);
    QVERIFY(recognition < discrimination);
    QCOMPARE(selection::referenceTextOf(7), johnson);
    QVERIFY(selection::referenceTextOf(8).contains(u"а f вычисляется"_s)); // Latin f
    // Code 0 has no reference text. The request to choose a criterion first, which the help shows
    // at the start, therefore comes from elsewhere.
    QVERIFY(selection::referenceTextOf(0).isEmpty());
    // Every dash is an ASCII hyphen-minus, and "ё" is never written as "е".
    for (std::int16_t kod = 1; kod <= 9; ++kod) {
        const QString text = selection::referenceTextOf(kod);
        QVERIFY(!text.contains(u'\u2013') && !text.contains(u'\u2014'));
        QVERIFY(!text.contains(u"расчетах"_s) && !text.contains(u"самолет "_s));
    }
}

void TestForma1::okTwiceGivesOneWindowAndAClosedOneComesBackFresh() {
    Session s;
    s.choose(u"KR11"_s);
    QWidget* first = s.ok(u"Форма2"_s);
    // The typed 25 marks this window, so that a fresh one can be told from it by its distance of
    // 10 at the end.
    testing::type(first, u"Расстояние"_s, u"25"_s);
    QWidget* again = s.ok(u"Форма2"_s);
    QCOMPARE(again, first);
    int count = 0;
    // The list of top-level widgets includes hidden ones, so a second Форма2 made but not shown
    // would be counted as well.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        count += w->objectName() == u"Форма2"_s ? 1 : 0;
    }
    QCOMPARE(count, 1);

    // A QPointer turns null when its object is destroyed, which makes the deletion visible; the
    // plain pointer would be left dangling.
    QPointer<QWidget> closed = first;
    first->close();
    // A deferred deletion waits for the event loop to take it up, and the test function does not
    // return to that loop here. Sending the posted deletions by hand carries it out before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closed.isNull()); // a closed window is gone
    QWidget* fresh = s.ok(u"Форма2"_s);
    QCOMPARE(testing::text(fresh, u"Расстояние"_s), u"10"_s);
    QCOMPARE(testing::text(fresh, u"Lb1"_s), u"Цель - обнаружение человека"_s);
}

namespace {

// A desktop panel along one edge of the screen, for as long as it lives. A
// window manager leaves its room out of the work area (a window of its own
// with _NET_WM_STRUT); with no window manager the work area is set on the
// root window, as a desktop without one does. Only in an X display: elsewhere
// there is none, and the area is the whole screen.
class Panel {
public:
    static constexpr int kThickness = 120;

    explicit Panel(const QString& edge) {
        if (edge.isEmpty() || QGuiApplication::platformName() != u"xcb"_s) {
            return;
        }
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QRect room = screen;
        QList<int> strut{0, 0, 0, 0}; // left, right, top, bottom
        if (edge == u"left"_s) {
            room.setWidth(kThickness);
            strut[0] = kThickness;
        } else if (edge == u"right"_s) {
            room.setLeft(screen.right() + 1 - kThickness);
            strut[1] = kThickness;
        } else if (edge == u"top"_s) {
            room.setHeight(kThickness);
            strut[2] = kThickness;
        } else {
            room.setTop(screen.bottom() + 1 - kThickness);
            strut[3] = kThickness;
        }
        m_expected = screen;
        m_expected.setLeft(screen.left() + strut[0]);
        m_expected.setRight(screen.right() - strut[1]);
        m_expected.setTop(screen.top() + strut[2]);
        m_expected.setBottom(screen.bottom() - strut[3]);
        // In the display's own pixels, which Qt's scale factor divides.
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        const auto numbers = [ratio](const QList<int>& list) {
            QStringList out;
            for (int n : list) {
                out << QString::number(qRound(n * ratio));
            }
            return out.join(u", "_s);
        };
        if (xprop({u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s}).contains(u"window id"_s)) {
            m_window = std::make_unique<QWidget>();
            m_window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
            m_window->setGeometry(room);
            m_window->show();
            if (!QTest::qWaitForWindowExposed(m_window.get())) {
                qFatal("the panel was not shown");
            }
            xprop({u"-id"_s, QString::number(m_window->winId()), u"-f"_s, u"_NET_WM_STRUT"_s,
                   u"32c"_s, u"-set"_s, u"_NET_WM_STRUT"_s, numbers(strut)});
        } else {
            m_root = true;
            xprop({u"-root"_s, u"-f"_s, u"_NET_WORKAREA"_s, u"32c"_s, u"-set"_s, u"_NET_WORKAREA"_s,
                   numbers(
                       {m_expected.x(), m_expected.y(), m_expected.width(), m_expected.height()})});
        }
    }
    ~Panel() {
        if (m_root) {
            xprop({u"-root"_s, u"-remove"_s, u"_NET_WORKAREA"_s});
        }
    }
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;
    Panel(Panel&&) = delete;
    Panel& operator=(Panel&&) = delete;

    // The area the panel leaves, once the screen reports it.
    [[nodiscard]] bool leavesItsRoom() const {
        return m_expected.isNull() || QTest::qWaitFor([&] {
                   return QGuiApplication::primaryScreen()->availableGeometry() == m_expected;
               });
    }

private:
    static QString xprop(const QStringList& arguments) {
        QProcess xprop;
        xprop.start(u"xprop"_s, arguments);
        if (!xprop.waitForFinished() || xprop.exitCode() != 0) {
            qFatal("xprop %s failed", qPrintable(arguments.join(u' ')));
        }
        return QString::fromLocal8Bit(xprop.readAllStandardOutput());
    }

    std::unique_ptr<QWidget> m_window;
    QRect m_expected;
    bool m_root = false;
};

QString frameText(const QWidget* window) {
    const QRect f = window->frameGeometry();
    return u"%1 %2,%3 %4x%5"_s.arg(window->objectName())
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height());
}

// Whether `area` has room for a frame of `size` beside `keepClear` (on any
// side, a step's width to spare), so that a window need not cover it.
bool roomBeside(const QRect& area, const QRect& keepClear, const QSize& size) {
    constexpr int kSpare = 24;
    return area.right() - keepClear.right() >= size.width() + kSpare ||
           keepClear.left() - area.left() >= size.width() + kSpare ||
           area.bottom() - keepClear.bottom() >= size.height() + kSpare ||
           keepClear.top() - area.top() >= size.height() + kSpare;
}

} // namespace

void TestForma1::windowsOpenBesideTheMainWindow_data() {
    QTest::addColumn<QString>("where"); // the main window's place in the area
    QTest::addColumn<QString>("panel"); // the edge of a desktop panel, or none
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("firstMoved"); // the first one moved to the bottom right
    const QStringList forwards{u"KR11"_s, u"KR2"_s, u"KR31"_s, u"KR41"_s};
    const QStringList backwards{u"KR41"_s, u"KR31"_s, u"KR2"_s, u"KR11"_s};
    QTest::newRow("middle") << u"middle"_s << QString() << forwards << false;
    QTest::newRow("middle, the first moved") << u"middle"_s << QString() << backwards << true;
    QTest::newRow("top left, panel left") << u"top left"_s << u"left"_s << backwards << false;
    QTest::newRow("top right, panel top") << u"top right"_s << u"top"_s << forwards << false;
    QTest::newRow("bottom left, panel bottom")
        << u"bottom left"_s << u"bottom"_s << forwards << false;
    QTest::newRow("bottom right, panel right")
        << u"bottom right"_s << u"right"_s << backwards << false;
    QTest::newRow("top edge") << u"top"_s << QString() << backwards << true;
    QTest::newRow("bottom edge, panel bottom") << u"bottom"_s << u"bottom"_s << backwards << false;
    QTest::newRow("left edge, panel top") << u"left"_s << u"top"_s << forwards << true;
    QTest::newRow("right edge, panel left") << u"right"_s << u"left"_s << forwards << false;
}

// However the main window stands, the calculation windows open in reach
// beside it, one after another and again after one has closed: each whole in
// the area a panel leaves, none exactly on another, none over the main
// window's title and menu bars where there is room elsewhere, and the first
// clear of the main window where it fits beside it. A window the user has
// moved stays where it was put.
void TestForma1::windowsOpenBesideTheMainWindow() {
    QFETCH(QString, where);
    QFETCH(QString, panel);
    QFETCH(QStringList, entries);
    QFETCH(bool, firstMoved);
    const Panel room(panel);
    QVERIFY(room.leavesItsRoom());
    Session s;
    const QRect area = s.forma1().screen()->availableGeometry();
    const QSize size = s.forma1().frameGeometry().size();
    const QPoint centred = area.center() - QPoint(size.width() / 2, size.height() / 2);
    const int right = area.right() + 1 - size.width();
    const int bottom = area.bottom() + 1 - size.height();
    const QMap<QString, QPoint> places{
        {u"middle"_s, centred},
        {u"top left"_s, area.topLeft()},
        {u"top right"_s, {right, area.top()}},
        {u"bottom left"_s, {area.left(), bottom}},
        {u"bottom right"_s, {right, bottom}},
        {u"top"_s, {centred.x(), area.top()}},
        {u"bottom"_s, {centred.x(), bottom}},
        {u"left"_s, {area.left(), centred.y()}},
        {u"right"_s, {right, centred.y()}},
    };
    s.forma1().move(places.value(where));
    QTRY_COMPARE(s.forma1().frameGeometry().topLeft(), places.value(where));
    const QRect main = s.forma1().frameGeometry();
    const QMargins frame(s.forma1().geometry().left() - main.left(),
                         s.forma1().geometry().top() - main.top(),
                         main.right() - s.forma1().geometry().right(),
                         main.bottom() - s.forma1().geometry().bottom());
    // The title and menu bars: what lies above the window's client area.
    const QRect bars(
        main.topLeft(),
        QPoint(main.right(), s.forma1().centralWidget()->mapToGlobal(QPoint(0, 0)).y() - 1));

    QList<QWidget*> open;
    QPointer<QWidget> moved;
    QRect movedTo;
    const auto opens = [&](const QString& entry) {
        s.activateMainWindow();
        QWidget* window = s.open(entry);
        // Placed once the window manager has framed it as it frames the main window.
        QTRY_COMPARE(window->frameGeometry().size(), window->size().grownBy(frame));
        const QRect at = window->frameGeometry();
        const QString seen = frameText(window) + u" beside "_s + frameText(&s.forma1()) +
                             u" in %1,%2 %3x%4; open: "_s.arg(area.x())
                                 .arg(area.y())
                                 .arg(area.width())
                                 .arg(area.height());
        QStringList others;
        for (QWidget* other : open) {
            others << frameText(other);
        }
        const QByteArray message = (seen + others.join(u"; "_s)).toLocal8Bit();
        QVERIFY2(area.contains(at), message.constData());
        QVERIFY2(at.topLeft() != main.topLeft(), message.constData());
        for (QWidget* other : open) {
            QVERIFY2(other == window || other->frameGeometry().topLeft() != at.topLeft(),
                     message.constData());
        }
        if (roomBeside(area, bars, at.size())) {
            QVERIFY2(!at.intersects(bars), message.constData());
        }
        if (open.isEmpty() && roomBeside(area, main, at.size())) {
            QVERIFY2(!at.intersects(main), message.constData());
        }
        open.removeAll(window);
        open.append(window);
        if (open.size() == 1 && firstMoved) {
            // The user puts it in the bottom right corner.
            moved = window;
            movedTo = QRect(area.bottomRight() - QPoint(at.width(), at.height()) + QPoint(1, 1),
                            at.size());
            window->move(movedTo.topLeft());
            QTRY_COMPARE(window->frameGeometry(), movedTo);
        }
    };
    for (const QString& entry : entries) {
        opens(entry);
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    // One closed and opened again goes where a new one would.
    QWidget* second = open.at(1);
    open.removeAll(second);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    opens(entries.at(1));
    if (QTest::currentTestFailed()) {
        return;
    }
    if (firstMoved) {
        QVERIFY(moved != nullptr);
        QCOMPARE(moved->frameGeometry(), movedTo);
    }
}

void TestForma1::closingTheMainWindowLeavesCalculationWindowsWorking() {
    Session s;
    s.choose(u"KR41"_s);
    QWidget* forma5 = s.ok(u"Форма5"_s);
    // Форма5 was just brought to the front by OK. The main window takes the activation first, so
    // that activating Форма5 again below is a real change and makes it read the code.
    s.activateMainWindow();
    // Chosen without pressing OK: the new code, 9, is left for Форма5 to pick up by itself.
    s.choose(u"KR42"_s);
    s.forma1().close();
    QVERIFY(!s.forma1().isVisible());
    QCOMPARE(s.forma1().KodKriteriya, 9); // still readable after closing
    Session::activate(forma5);
    // Retried, since the activation may arrive from the window system with a delay.
    QTRY_COMPARE(forma5->windowTitle(), u"Изображение объекта равно ширине экрана"_s);
    testing::click(forma5, u"Кнопка1"_s);
    // 96 belongs to the width criterion. With the height criterion, under which the window was
    // opened, the same inputs give 21,2, as the row "Форма5, height" below shows, so the
    // calculation has followed the caption.
    QCOMPARE(testing::text(forma5, u"Фокус"_s), u"96"_s);
}

// Each row opens one window, then chooses a criterion that belongs to a different one. The opened
// window must go on showing and calculating its own goal, although the main window's code has
// changed.
void TestForma1::anotherWindowsCriterionLeavesAWindowAlone_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("other");       // a later criterion of another window
    QTest::addColumn<QStringList>("goal");    // "name=text" of what shows the goal
    QTest::addColumn<QStringList>("results"); // after фокус and зона, before and after
    // Builds the list in the order testing::results gives it: focal length, the five results of
    // "зона", the recommendation, then the state of the button. In the car row the height share is
    // 1,5 / 3 = 50 %; a person's 1,7 would make it 57 %.
    auto results = [](const QString& fokus, const QString& lens, const QStringList& zona) {
        return QStringList{u"Фокус="_s + fokus} + zona +
               QStringList{u"Рек=Рекомендуется   f "_s + lens + u" мм"_s, u"зона enabled=1"_s};
    };
    // The car is still 1.5 m high, not a person's 1.7 m.
    QTest::newRow("Форма2, car") << u"KR14"_s << u"KR2"_s
                                 << QStringList{u"Lb1=Цель - чтение номера легкового автомобиля"_s}
                                 << results(u"12"_s, u"12"_s,
                                            {u"Угол=22,6"_s, u"ЗонаГ=4"_s, u"ЗонаВ=3"_s,
                                             u"КартинкаГ=50"_s, u"КартинкаВ=50"_s});
    // The focal length keeps a decimal comma and one place, while the recommended lens is a whole
    // number here: 18,9 becomes 19.
    QTest::newRow("Форма3") << u"KR2"_s << u"KR11"_s
                            << QStringList{u"Label1=Цель - \"различение\" объекта"_s}
                            << results(u"18,9"_s, u"19"_s,
                                       {u"Угол=14,5"_s, u"ЗонаГ=2,5"_s, u"ЗонаВ=1,9"_s,
                                        u"КартинкаГ=20"_s, u"КартинкаВ=89"_s});
    // Code 2 belongs to another window: still k = 8.
    QTest::newRow("Форма4, discrimination")
        << u"KR31"_s << u"KR12"_s << QStringList{u"Lb1=Цель - различение объекта"_s}
        << results(
               u"2"_s, u"2.8"_s,
               {u"Угол=100,4"_s, u"ЗонаГ=24"_s, u"ЗонаВ=18"_s, u"КартинкаГ=2"_s, u"КартинкаВ=9"_s});
    // The goal itself can be read from the last figures: the zone is 1,7 m high, the height of the
    // person, so the image fills 100 % of the screen's height.
    QTest::newRow("Форма5, height")
        << u"KR41"_s << u"KR2"_s
        << QStringList{u"caption=Изображение объекта равно высоте экрана"_s, u"Метка=1"_s}
        << results(u"21,2"_s, u"21"_s,
                   {u"Угол=12,9"_s, u"ЗонаГ=2,3"_s, u"ЗонаВ=1,7"_s, u"КартинкаГ=22"_s,
                    u"КартинкаВ=100"_s});
}

void TestForma1::anotherWindowsCriterionLeavesAWindowAlone() {
    QFETCH(QString, entry);
    QFETCH(QString, other);
    QFETCH(QStringList, goal);
    QFETCH(QStringList, results);
    Session s;
    QWidget* w = s.open(entry);
    testing::click(w, u"Кнопка1"_s);
    testing::click(w, u"Кнопка2"_s);
    QCOMPARE(testing::results(w), results);
    // Chosen behind the window's back, without OK. The activation that follows is the moment when
    // a window reads the code, so it is here that a foreign code could do damage.
    s.choose(other);
    Session::activate(w);
    QStringList shown;
    for (const QString& row : goal) {
        // The part before the first "=" names the widget. "caption" is no widget but stands for
        // the window title, where Форма5 shows its goal.
        const QString name = row.section(u'=', 0, 0);
        shown << name + u'=' + (name == u"caption"_s ? w->windowTitle() : testing::text(w, name));
    }
    QCOMPARE(shown, goal);
    QCOMPARE(testing::results(w), results); // nothing blanked
    // Blanked by the formats, the results come back the same: the goal
    // shown, not the code, still decides.
    testing::click(w, u"Op2"_s);
    // Back to the first format, so that the recalculated results can be compared with the earlier
    // ones. The detour by Op2 has blanked them, which the next line confirms by the single blank
    // in Фокус.
    testing::click(w, u"Op1"_s);
    QCOMPARE(testing::text(w, u"Фокус"_s), u" "_s);
    testing::click(w, u"Кнопка1"_s);
    testing::click(w, u"Кнопка2"_s);
    QCOMPARE(testing::results(w), results);
}

void TestForma1::realMessageBoxIsClosedByOk_data() {
    QTest::addColumn<QString>("entry"); // chosen first, or none
    QTest::addColumn<QString>("seen");
    QTest::newRow("at start, without an icon")
        << QString() << u"Справка|Сначала выберите критерий|no icon|1|modal"_s;
    QTest::newRow("after a choice, with the information icon")
        << u"KR41"_s << u"Справка|"_s + selection::referenceTextOf(8) + u"|information|1|modal"_s;
}

void TestForma1::realMessageBoxIsClosedByOk() {
    QFETCH(QString, entry);
    QFETCH(QString, seen);
    selection::Forma1 forma1;
    forma1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&forma1));
    if (!entry.isEmpty()) {
        forma1.findChild<QAction*>(entry)->trigger();
    }
    testing::RealBoxCloser closer;
    forma1.findChild<QAction*>(u"Справка"_s)->trigger();
    QTRY_VERIFY(!closer.seen.isEmpty());
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(closer.seen.split(u'|'), seen.split(u'|'));          // a difference shown by its part
    QCOMPARE(closer.buttonTexts, QStringList{u"\u041e\u041a"_s}); // Cyrillic, as the main window's
    // Over the window it came from, not one of its own on the taskbar.
    QCOMPARE(closer.owner, u"Форма1"_s);
}

// Both ways in which an open window can be out of sight when OK is pressed.
void TestForma1::okBringsTheWindowToTheFront_data() {
    QTest::addColumn<bool>("minimised");
    QTest::newRow("covered by the main window") << false;
    QTest::newRow("minimised") << true;
}

// OK shows the open window in front, active, and its activation reads the
// criterion chosen meanwhile. On X11 the window is on top where the main
// window covered it, also where no window manager raises an active window.
void TestForma1::okBringsTheWindowToTheFront() {
    QFETCH(bool, minimised);
    Session s;
    s.choose(u"KR11"_s);
    QWidget* forma2 = s.ok(u"Форма2"_s);
    const bool x11 = QGuiApplication::platformName() == u"xcb"_s;
    const QPoint covered = s.forma1().frameGeometry().center();
    if (minimised) {
        testing::minimise(forma2);
    } else if (x11) {
        forma2->move(s.forma1().frameGeometry().topLeft());
        s.forma1().raise();
        QTRY_COMPARE(QGuiApplication::topLevelAt(covered), s.forma1().windowHandle());
    }
    s.choose(u"KR13"_s);
    QCOMPARE(s.ok(u"Форма2"_s), forma2);
    QVERIFY(!forma2->isMinimized());
    QCOMPARE(QApplication::activeWindow(), forma2);
    if (!minimised && x11) {
        QTRY_COMPARE(QGuiApplication::topLevelAt(covered), forma2->windowHandle());
    }
    QCOMPARE(testing::text(forma2, u"Lb1"_s), u"Цель - идентификация незнакомого человека"_s);
}

void TestForma1::windowsKeepTheirSize_data() {
    testing::addEveryWindowRows(); // the entry whose OK opens it, or none
}

// Every window keeps the size of its layout, and offers a minimise button but
// no maximise button. In a real display the window manager says what it allows.
void TestForma1::windowsKeepTheirSize() {
    QFETCH(QString, entry);
    QFETCH(QString, window);
    Session s;
    // The row with an empty entry checks the main window itself; the others check what OK opens.
    QWidget* w = &s.forma1();
    if (!entry.isEmpty()) {
        s.choose(entry);
        w = s.ok(window);
    }
    const QSize size = w->size();
    // A minimum and a maximum equal to the current size leave no room for resizing in either
    // direction.
    QCOMPARE(w->minimumSize(), size);
    QCOMPARE(w->maximumSize(), size);
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // The flags are what Qt asks for; on X11 the window manager's own list can be read as well.
    // "MAXIMIZE" is matched as a part of a name, which covers the horizontal and the vertical
    // action together.
    if (QGuiApplication::platformName() == u"xcb"_s) {
        const QString actions = testing::allowedActions(w);
        QVERIFY2(actions.contains(u"_NET_WM_ACTION_MINIMIZE"_s), qPrintable(actions));
        QVERIFY2(!actions.contains(u"MAXIMIZE"_s), qPrintable(actions));
    }
}

void TestForma1::textBoxesAskForTheNumberKeys_data() {
    testing::addEveryWindowRows();
}

// Every box holds a number: a phone's on-screen keyboard, which asks the
// box what it takes, shows the number keys for each.
void TestForma1::textBoxesAskForTheNumberKeys() {
    QFETCH(QString, entry);
    QFETCH(QString, window);
    if (entry.isEmpty()) {
        QSKIP("the main window has no text box");
    }
    Session s;
    s.choose(entry);
    QWidget* w = s.ok(window);
    const QList<QLineEdit*> boxes = w->findChildren<QLineEdit*>();
    QVERIFY(!boxes.isEmpty());
    for (const QLineEdit* box : boxes) {
        const auto hints = Qt::InputMethodHints(box->inputMethodQuery(Qt::ImHints).toInt());
        QVERIFY2(hints.testFlag(Qt::ImhFormattedNumbersOnly), qPrintable(box->objectName()));
    }
}

// The icons come from the built-in PNGs: every size a title bar or task bar
// asks for, drawn rather than scaled, a camera for the main window and a lens
// for the others.
void TestForma1::windowsCarryTheirIconsAtEverySize() {
    Session s;
    s.choose(u"KR11"_s);
    QWidget* forma2 = s.ok(u"Форма2"_s);
    const QList<QSize> sizes{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    const QIcon program = s.forma1().windowIcon();
    const QIcon lens = forma2->windowIcon();
    // The order of availableSizes is not something to rely on, so a copy is sorted by width before
    // the comparison. Width is enough because the icons are square. Equal lists also mean that no
    // further size has slipped in.
    const auto sorted = [](QList<QSize> list) {
        std::sort(list.begin(), list.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        return list;
    };
    QCOMPARE(sorted(program.availableSizes()), sizes);
    QCOMPARE(sorted(lens.availableSizes()), sizes);
    for (const QSize& size : sizes) {
        const QImage camera = program.pixmap(size).toImage();
        // QIcon may hand out a smaller pixmap than asked for, so the size is checked before the
        // two pictures are compared.
        QCOMPARE(camera.size(), size);
        QVERIFY(camera != lens.pixmap(size).toImage());
    }
}

// Wayland compositors tie the windows to the launcher by this name.
void TestForma1::namesItsDesktopEntry() {
    // The application-wide name must equal the configured identifier exactly, without a suffix
    // such as ".desktop".
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(LENSCALC_APP_ID));
}

// Supplies main() with the QApplication the widgets need. The class has Q_OBJECT in a .cpp file,
// so moc's output is included below it.
QTEST_MAIN(TestForma1)
#include "tst_forma1.moc"

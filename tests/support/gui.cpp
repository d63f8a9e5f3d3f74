/*
 * Drives the real program window through Qt's test events and reads back what its controls show. A
 * Session shows the main window with a recorder standing in for message boxes; choosing a menu
 * entry and pressing OK then yields a calculation window, on which the free functions type, click
 * and read by objectName. The row builders and checkBadInput combine these into data-driven tests.
 * setUpGuiTest prepares the application, message filter and locale. A missing control or a window
 * that does not appear stops the run with qFatal.
 */
#include "tests/support/gui.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QWindow>

#include "platform/application.h"

using namespace Qt::StringLiterals;

namespace testing {

// The order matters: addEveryWindowRows takes the first entry listed for a window, so KR11 stands
// for Форма2 and KR31 for Форма4.
const QList<Choice>& allChoices() {
    static const QList<Choice> table{
        {u"KR11"_s, u"Форма2"_s}, {u"KR12"_s, u"Форма2"_s}, {u"KR13"_s, u"Форма2"_s},
        {u"KR14"_s, u"Форма2"_s}, {u"KR2"_s, u"Форма3"_s},  {u"KR31"_s, u"Форма4"_s},
        {u"KR32"_s, u"Форма4"_s}, {u"KR41"_s, u"Форма5"_s}, {u"KR42"_s, u"Форма5"_s},
    };
    return table;
}

QString windowOf(const QString& entry) {
    for (const Choice& choice : allChoices()) {
        if (choice.entry == entry) {
            return choice.window;
        }
    }
    qFatal("no menu entry %s opens a window", qPrintable(entry));
}

void addChoiceRows(const QStringList& entries) {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QStringList windows;
    for (const QString& entry : entries) {
        windows << windowOf(entry);
    }
    // Duplicates vanish in the set, so equal sizes mean distinct windows. KR11 and KR2 give rows
    // named Форма2 and Форма3; KR11 and KR12 both open Форма2, the set holds one name against two,
    // and the rows are named KR11 and KR12.
    const bool oneEach = QSet<QString>(windows.begin(), windows.end()).size() == windows.size();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QByteArray name = (oneEach ? windows[i] : entries[i]).toUtf8();
        QTest::newRow(name.constData()) << entries[i] << windows[i];
    }
}

void addEveryWindowRows() {
    QStringList firsts;
    QStringList windows;
    for (const Choice& c : allChoices()) {
        if (!windows.contains(c.window)) {
            windows << c.window;
            firsts << c.entry;
        }
    }
    addChoiceRows(firsts);
    QTest::newRow("Форма1") << QString() << u"Форма1"_s;
}

void useLocale(const QString& name) {
    QLocale::setDefault(QLocale(name));
}

namespace {
// Set once by setUpGuiTest, and also the sign that the filter is installed. quietHandler passes on
// to it whatever it does not drop.
QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns of every fixed-size window and raise(); those
// say nothing about the program.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(u"This plugin does not support"_s)) {
        return;
    }
    previousHandler(type, context, message);
}
} // namespace

void setUpGuiTest() {
    // Installing a second time would return quietHandler as the previous handler, and it would
    // then call itself without end.
    if (previousHandler == nullptr) {
        previousHandler = qInstallMessageHandler(quietHandler);
    }
    platform::setUpApplication();
    useLocale(u"ru_RU"_s);
}

// Members are built in the order of their declaration, so the override exists before the main
// window is made and is destroyed after it.
Session::Session() : m_override(m_notifier), m_forma1(std::make_unique<selection::Forma1>()) {
    m_forma1->show();
    if (!QTest::qWaitForWindowExposed(m_forma1.get())) {
        qFatal("the main window was not shown");
    }
}

// Closing a window with WA_DeleteOnClose only posts its deletion, so the pointers in the list stay
// valid during the loop. The posted deletions are carried out at the end; without that step old
// windows would live on into the next Session.
Session::~Session() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != m_forma1.get() && widget->testAttribute(Qt::WA_DeleteOnClose)) {
            widget->close();
        }
    }
    m_forma1.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Session::activate(QWidget* window) {
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            qFatal("%s did not become active", qPrintable(window->objectName()));
        }
    }
}

// An interval of 0 fires whenever the event loop has nothing else to do, including the nested loop
// of a modal box, which is how the box can be closed while its caller is still waiting. Ticks that
// find no active QMessageBox do nothing and polling goes on. Create the closer before the code
// that opens the box.
RealBoxCloser::RealBoxCloser() : m_poll(std::make_unique<QTimer>()) {
    m_poll->setInterval(0);
    QObject::connect(m_poll.get(), &QTimer::timeout, m_poll.get(), [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        // Stopped before the click, so one closer handles one box.
        m_poll->stop();
        QString icon = u"no icon"_s;
        switch (box->icon()) {
        case QMessageBox::Information:
            icon = u"information"_s;
            break;
        case QMessageBox::Warning:
            icon = u"warning"_s;
            break;
        case QMessageBox::Critical:
            icon = u"critical"_s;
            break;
        case QMessageBox::Question:
            icon = u"question"_s;
            break;
        case QMessageBox::NoIcon:
            break;
        }
        // As modal as on every desktop: no other window takes a click meanwhile.
        const QString modality =
            box->windowModality() == Qt::ApplicationModal ? u"modal"_s : u"not modal"_s;
        // A warning with one button reads "title|text|warning|1|modal". All fields are taken
        // before the click below, which ends the box. The box must have an OK button.
        seen = box->windowTitle() + u'|' + box->text() + u'|' + icon + u'|' +
               QString::number(box->buttons().size()) + u'|' + modality;
        for (const QAbstractButton* button : box->buttons()) {
            buttonTexts << button->text();
        }
        owner = box->parentWidget() != nullptr ? box->parentWidget()->objectName() : u"none"_s;
        box->button(QMessageBox::Ok)->click();
    });
    m_poll->start();
}

void Session::choose(const QString& action) {
    activateMainWindow();
    auto* entry = m_forma1->findChild<QAction*>(action);
    if (entry == nullptr) {
        qFatal("no menu entry %s", qPrintable(action));
    }
    entry->trigger();
}

// The window is looked up once, right after the click, so the click itself must have made it
// visible; only its activation is waited for. Call choose first to set which window OK opens.
QWidget* Session::ok(const QString& windowName) {
    activateMainWindow();
    QTest::mouseClick(find<QAbstractButton>(m_forma1.get(), u"Кнопка1"_s), Qt::LeftButton);
    QWidget* shown = window(windowName);
    if (shown == nullptr || !QTest::qWaitForWindowActive(shown)) {
        qFatal("OK did not show %s", qPrintable(windowName));
    }
    return shown;
}

QWidget* Session::open(const QString& entry) {
    choose(entry);
    return ok(windowOf(entry));
}

QWidget* Session::window(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A closed window that still awaits its deletion remains in the list; the visibility test
        // passes over it.
        if (widget->objectName() == name && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

void minimise(QWidget* window) {
    window->showMinimized();
    if (!QTest::qWaitFor([window] {
            // Offscreen windows stay exposed; a real one is unmapped once iconified.
            return window->isMinimized() && (QGuiApplication::platformName() != u"xcb"_s ||
                                             !window->windowHandle()->isExposed());
        })) {
        qFatal("%s was not minimised", qPrintable(window->objectName()));
    }
}

QString allowedActions(QWidget* window) {
    QProcess xprop;
    xprop.start(u"xprop"_s,
                {u"-id"_s, QString::number(window->winId()), u"_NET_WM_ALLOWED_ACTIONS"_s});
    // waitForFinished also returns false when xprop could not be started.
    if (!xprop.waitForFinished() || xprop.exitCode() != 0) {
        qFatal("xprop failed: %s", xprop.readAllStandardError().constData());
    }
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

// A missing control leaves a null pointer, which each cast passes on as null, so it ends in the
// same qFatal as a control of another type.
QString text(QWidget* window, const QString& name) {
    auto* control = window->findChild<QObject*>(name);
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        return box->text();
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    qFatal("no text control %s", qPrintable(name));
}

// Delete empties the box before any letter is sent, so an empty text leaves an empty box; the
// "empty" rows of addBadInputRows rely on this.
void type(QWidget* window, const QString& box, const QString& text) {
    auto* edit = find<QLineEdit>(window, box);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        // QTest::keyClicks takes ASCII alone; a key event carries any letter.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, c, Qt::NoModifier);
    }
}

void click(QWidget* window, const QString& name) {
    QTest::mouseClick(find<QAbstractButton>(window, name), Qt::LeftButton);
}

} // namespace testing

namespace testing {

// Both pictures must have the same size, since the loops follow the drawn one. An empty list means
// they are equal. Colours are padded to eight hex digits, so opaque red reads #ffff0000.
QStringList pixelsThatDiffer(const QImage& drawn, const QImage& expected) {
    QStringList differ;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != expected.pixel(x, y)) {
                differ << u"%1,%2 drawn #%3, not #%4"_s.arg(x)
                              .arg(y)
                              .arg(uint(drawn.pixel(x, y)), 8, 16, QChar(u'0'))
                              .arg(uint(expected.pixel(x, y)), 8, 16, QChar(u'0'));
            }
        }
    }
    return differ;
}

// The enabled state is a row like the others, so one comparison of two lists covers it too.
QStringList results(QWidget* window) {
    QStringList rows;
    for (const QString& name : {u"Фокус"_s, u"Угол"_s, u"ЗонаГ"_s, u"ЗонаВ"_s, u"КартинкаГ"_s,
                                u"КартинкаВ"_s, u"Рек"_s}) {
        rows << name + u'=' + text(window, name);
    }
    rows << u"зона enabled=%1"_s.arg(find<QWidget>(window, u"Кнопка2"_s)->isEnabled() ? 1 : 0);
    return rows;
}

// Needs a data row with the columns that addBadInputRows creates. Both buttons are pressed first
// so that there are results to preserve.
void checkBadInput(const QString& entry, const QString& windowName) {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    Session session;
    session.choose(entry);
    QWidget* window = session.ok(windowName);
    click(window, u"Кнопка1"_s);
    click(window, u"Кнопка2"_s);
    type(window, box, typed);
    // Taken after typing, because the typed box may be Фокус, itself one of the compared fields;
    // an earlier copy would differ by the typed text alone.
    const QStringList before = results(window);
    click(window, button);
    QCOMPARE(session.notifier().takeEvents(), errorNotice());
    QCOMPARE(results(window), before);
}

// Each box read by "фокус" gets four rows; the rows after the loop name their boxes themselves, so
// the window must have Расстояние, РазмерВ and Фокус.
void addBadInputRows(const QStringList& readByFokus) {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    const QString fokus = u"Кнопка1"_s;
    const QString zona = u"Кнопка2"_s;
    for (const QString& box : readByFokus) {
        // Kept in a variable so that the bytes outlive the four addRow calls that format them.
        const QByteArray name = box.toUtf8();
        QTest::addRow("фокус, %s empty", name.data()) << box << QString() << fokus;
        // The comma is the Russian decimal sign, so 1,7 alone would be a number; the unit after it
        // makes the text invalid.
        QTest::addRow("фокус, %s not a number", name.data()) << box << u"1,7 м"_s << fokus;
        QTest::addRow("фокус, %s zero", name.data()) << box << u"0"_s << fokus;
        QTest::addRow("фокус, %s negative", name.data()) << box << u"-1"_s << fokus;
    }
    // Only windows that read this box get the row. 40000 is above 32767, the largest signed 16-bit
    // value.
    if (readByFokus.contains(u"РазрешениеГ"_s)) {
        QTest::newRow("фокус, РазрешениеГ beyond 16 bits")
            << u"РазрешениеГ"_s << u"40000"_s << fokus;
    }
    // 1e-44 is still above zero as a float, whose smallest positive value is about 1.4e-45, so
    // this row differs from the "zero" row.
    QTest::newRow("фокус, f beyond a float") << u"РазмерВ"_s << u"1e-44"_s << fokus;
    QTest::newRow("фокус, f of 3276.75 mm or more") << u"Расстояние"_s << u"100000"_s << fokus;
    // Фокус is filled by the first button and read by the second, so here the typed text replaces
    // a computed result.
    QTest::newRow("зона, Фокус 0") << u"Фокус"_s << u"0"_s << zona;
    QTest::newRow("зона, Фокус not a number") << u"Фокус"_s << u"f"_s << zona;
    QTest::newRow("зона, distance 0") << u"Расстояние"_s << u"0"_s << zona;
    QTest::newRow("зона, distance empty") << u"Расстояние"_s << QString() << zona;
    QTest::newRow("зона, РазмерВ not a number") << u"РазмерВ"_s << u"?"_s << zona;
}

} // namespace testing

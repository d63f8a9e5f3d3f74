#pragma once
// What the GUI tests share: a session with the real main window, driven the
// way a user drives it and read by objectName, with the recorder in place of
// the real boxes.

#include "platform/message_box.h"
#include "selection/forma1.h"
#include "tests/support/recorder.h"

#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace testing {

// Numbers in the given locale's form, whatever the machine's locale.
void useLocale(const QString& name);

// The program's style and font, and Russian number forms: for initTestCase.
void setUpGuiTest();

// The menu entries that open a calculation window, with the window's
// objectName, in menu order: the one table of which entry opens what.
struct Choice {
    QString entry;
    QString window;
};
const QList<Choice>& allChoices();
// The window an entry opens; fails the test for an entry not in the table.
QString windowOf(const QString& entry);
// Data rows (entry, window) for the given entries, each named by its window
// when the entries open one window each, else by its entry.
void addChoiceRows(const QStringList& entries);
// Data rows (entry, window) for every window: the main window (no entry) and
// each calculation window by the first entry that opens it.
void addEveryWindowRows();

// The main window with the recorder in place of the real boxes.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    Session(Session&&) = delete;
    Session& operator=(Session&&) = delete;

    selection::Forma1& forma1() { return *m_forma1; }
    RecordingNotifier& notifier() { return m_notifier; }

    // Makes the main window active, as a user's click on it would.
    void activateMainWindow() { activate(m_forma1.get()); }
    // Makes a window active and waits until it is.
    static void activate(QWidget* window);
    // Chooses a menu entry by its objectName ("KR11", "Справка").
    void choose(const QString& action);
    // Presses OK and waits until the calculation window is active.
    QWidget* ok(const QString& windowName);
    // Chooses the entry and presses OK: the window it opens, active.
    QWidget* open(const QString& entry);
    // The open top-level window of that name, or null.
    static QWidget* window(const QString& name);

private:
    RecordingNotifier m_notifier;
    platform::NotifierOverride m_override;
    std::unique_ptr<selection::Forma1> m_forma1;
};

// A control of a window by its objectName; fails the test when missing.
template <typename T> T* find(QWidget* window, const QString& name) {
    auto* widget = window->findChild<T*>(name);
    if (widget == nullptr) {
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    }
    return widget;
}

// Minimises a window, as its title-bar button does, and waits until it is
// minimised: in a real display, until the window manager has hidden it.
void minimise(QWidget* window);

// In an X display, what the window manager allows with a window, as xprop
// reads it: "_NET_WM_ALLOWED_ACTIONS(ATOM) = _NET_WM_ACTION_MOVE, ...".
QString allowedActions(QWidget* window);

QString text(QWidget* window, const QString& name);
// Replaces a text box's text as a user would: select all, type.
void type(QWidget* window, const QString& box, const QString& text);
void click(QWidget* window, const QString& name);

// Every result field, the recommendation line and whether "зона" is enabled,
// as "name=text" rows: what the error rule must leave as it was.
QStringList results(QWidget* window);

// The pixels in which two pictures of one size differ, as "x,y drawn #aarrggbb,
// not #aarrggbb", row by row from the top.
QStringList pixelsThatDiffer(const QImage& drawn, const QImage& expected);

// Closes the next real QMessageBox with its OK button, from inside its modal
// loop, and keeps what it showed as "title|text|icon|buttons", the icon as
// "information", "warning", "critical", "question" or "no icon", and the
// window it belongs to (its parent), by name.
class RealBoxCloser {
public:
    RealBoxCloser();
    QString seen;
    QString owner;
    QStringList buttonTexts;

private:
    std::unique_ptr<QTimer> m_poll;
};

// One row of bad input (box, typed, button) in a window opened from the menu
// entry, with results shown: typed into the box, the button pressed, the
// error notice comes and every result stays as it was.
void checkBadInput(const QString& entry, const QString& windowName);

// Rows (box, typed, button) of bad inputs for the windows whose sizes are text
// boxes, given the boxes that their "фокус" reads.
void addBadInputRows(const QStringList& readByFokus);

} // namespace testing

// Every text the user sees, window by window, against one golden file each:
// the controls by objectName (or by position where they have none), with
// their text and the state that shows (disabled, checked, hidden, outline).
// A one-letter change anywhere fails, and the message says on which line.
// LENSCALC_WRITE_GOLDEN=1 writes the files anew from the program instead.

#include "tests/support/gui.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using testing::Session;

namespace {

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// "Frame2/Label8", or "Frame2/@80,18" for a control without a name; the
// main window's client area is "client", wherever the menu bar ends.
QString pathOf(const QWidget* control) {
    QStringList parts;
    for (const QWidget* w = control; !w->isWindow(); w = w->parentWidget()) {
        const auto* main = qobject_cast<const QMainWindow*>(w->parentWidget());
        if (!w->objectName().isEmpty()) {
            parts.prepend(w->objectName());
        } else if (main != nullptr && main->centralWidget() == w) {
            parts.prepend(u"client"_s);
        } else {
            parts.prepend(u"@%1,%2"_s.arg(w->x()).arg(w->y()));
        }
    }
    return parts.join(u'/');
}

QString describe(QWidget* control) {
    QString line = pathOf(control) + u' ' + QString::fromLatin1(control->metaObject()->className());
    if (auto* label = qobject_cast<QLabel*>(control)) {
        line += u' ' + quoted(label->text());
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        line += u' ' + quoted(box->text()) + (box->isReadOnly() ? u" read-only"_s : QString());
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        line += u' ' + quoted(button->text());
        if (button->isCheckable()) {
            line += button->isChecked() ? u" checked"_s : u" unchecked"_s;
        }
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        line += u' ' + quoted(frame->title());
    } else if (auto* shape = qobject_cast<QFrame*>(control)) {
        line += shape->frameShape() == QFrame::Box && shape->lineWidth() > 0 ? u" outline"_s
                                                                             : u" no outline"_s;
    }
    if (!control->isEnabled()) {
        line += u" disabled"_s;
    }
    if (control->isHidden()) {
        line += u" hidden"_s;
    }
    return line;
}

QStringList everyText(QWidget* window) {
    QStringList lines{u"title "_s + quoted(window->windowTitle())};
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->objectName().startsWith(u"qt_"_s) ||
            qobject_cast<QMenu*>(control) != nullptr ||
            qobject_cast<QMenuBar*>(control) != nullptr) {
            continue; // Qt's own parts of a window; the menu is listed apart
        }
        lines << describe(control);
    }
    return lines;
}

QStringList menuTexts(const QMenu* menu, const QString& indent) {
    QStringList lines;
    for (QAction* action : menu->actions()) {
        const QObject* named =
            action->menu() != nullptr ? static_cast<QObject*>(action->menu()) : action;
        lines << indent + named->objectName() + u' ' + quoted(action->text());
        if (action->menu() != nullptr) {
            lines << menuTexts(action->menu(), indent + u"  "_s);
        }
    }
    return lines;
}

// The main window at start, its menu, and for each entry the goal line and
// the box that "Справка" shows.
QStringList mainWindowTexts() {
    Session s;
    QStringList lines = everyText(&s.forma1());
    lines << u"menu"_s;
    for (QAction* action : s.forma1().menuBar()->actions()) {
        lines << u"  "_s +
                     (action->menu() != nullptr ? action->menu()->objectName()
                                                : action->objectName()) +
                     u' ' + quoted(action->text());
        if (action->menu() != nullptr) {
            lines << menuTexts(action->menu(), u"    "_s);
        }
    }
    s.choose(u"Справка"_s);
    lines << u"Справка before a choice: "_s + s.notifier().takeEvents().join(u" | "_s);
    for (const testing::Choice& choice : testing::allChoices()) {
        s.choose(choice.entry);
        lines << u"== "_s + choice.entry;
        lines << everyText(&s.forma1()).mid(1);
        s.choose(u"Справка"_s);
        for (const QString& box : s.notifier().takeEvents()) {
            for (const QString& line : box.split(u"\r\n"_s)) {
                lines << u"  | "_s + quoted(line);
            }
        }
    }
    return lines;
}

// A calculation window opened from each of its entries, then after "фокус"
// and "зона" with the inputs it opens with.
QStringList calculationWindowTexts(const QString& window) {
    QStringList lines;
    for (const testing::Choice& choice : testing::allChoices()) {
        if (choice.window != window) {
            continue;
        }
        Session s;
        QWidget* w = s.open(choice.entry);
        lines << u"== "_s + choice.entry + u" opened"_s << everyText(w);
        testing::click(w, u"Кнопка1"_s);
        testing::click(w, u"Кнопка2"_s);
        lines << u"== "_s + choice.entry + u" after фокус and зона"_s << everyText(w);
    }
    return lines;
}

QString goldenFile(const QString& window) {
    return QStringLiteral(LENSCALC_GOLDEN_DIR) + u'/' + window + u".txt"_s;
}

} // namespace

class TestTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::setUpGuiTest(); }
    void everyVisibleText_data();
    void everyVisibleText();
};

void TestTexts::everyVisibleText_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : {"Форма1", "Форма2", "Форма3", "Форма4", "Форма5"}) {
        QTest::newRow(window) << QString::fromUtf8(window);
    }
}

void TestTexts::everyVisibleText() {
    QFETCH(QString, window);
    const QStringList actual =
        window == u"Форма1"_s ? mainWindowTexts() : calculationWindowTexts(window);
    QFile file(goldenFile(window));
    if (qEnvironmentVariableIsSet("LENSCALC_WRITE_GOLDEN")) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((actual.join(u'\n') + u'\n').toUtf8());
        QSKIP("golden file written");
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size() - 1); ++i) {
        const QString want = i < expected.size() ? expected[i] : u"(end of file)"_s;
        const QString got = i < actual.size() ? actual[i] : u"(nothing)"_s;
        QVERIFY2(got == want,
                 qPrintable(u"%1:%2\n   expected: %3\n   shown:    %4"_s.arg(file.fileName())
                                .arg(i + 1)
                                .arg(want, got)));
    }
}

QTEST_MAIN(TestTexts)
#include "tst_texts.moc"

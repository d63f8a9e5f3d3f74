// What the user meets in each window, against one golden file per window:
// every control by its objectName (one without a name by its caption, or by
// its place), its kind as the user sees it, its text, its place and size in
// twips, and its state (hidden, disabled, selected, blue). The first block of
// a file is the window as it opens; every later block lists only what differs
// from the state it names, so no state shows twice. Whether a text fits, and
// so shows a tooltip, rests on the platform's font rendering: tst_looks checks
// that. A one-letter change anywhere fails, and the message says on which line.
//
// LENSCALC_WRITE_GOLDEN=1 writes what the program shows into the build folder
// and fails: a person reads the difference and copies the file over.

#include "lenscalc_config.h"
#include "platform/controls.h"
#include "platform/twips.h"
#include "tests/support/gui.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using testing::Session;

namespace {

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

int twips(int pixels) {
    return pixels * platform::kTwipsPerPixel;
}

// "left top width height" in twips, as the layout tables give them.
QString placeOf(const QWidget* control) {
    const QRect g = control->geometry();
    return u"%1 %2 %3 %4"_s.arg(twips(g.x()))
        .arg(twips(g.y()))
        .arg(twips(g.width()))
        .arg(twips(g.height()));
}

// The control's own caption, the one a user reads on it.
QString captionOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        return frame->title();
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        return box->text();
    }
    return {};
}

// The kind of control as a user tells it apart, or empty for a kind this
// test does not know: it must then learn to describe it.
QString kindOf(const QWidget* control) {
    if (qobject_cast<const QLabel*>(control) != nullptr) {
        return u"label"_s;
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        return box->isReadOnly() ? u"locked text box"_s : u"text box"_s;
    }
    if (qobject_cast<const QRadioButton*>(control) != nullptr) {
        return u"option"_s;
    }
    if (qobject_cast<const QPushButton*>(control) != nullptr) {
        return u"button"_s;
    }
    if (qobject_cast<const QGroupBox*>(control) != nullptr) {
        return u"frame"_s;
    }
    if (const auto* shape = qobject_cast<const platform::Outline*>(control)) {
        return shape->frameShape() == QFrame::Box && shape->lineWidth() > 0
                   ? u"rectangle"_s
                   : u"rectangle without outline"_s;
    }
    return {};
}

bool isBlue(const QWidget* control) {
    return control->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
}

// A control's name in the file: its objectName, else its caption in quotes,
// else its place; with the frames it lies in before it.
QString pathOf(const QWidget* control, const QWidget* container) {
    QStringList parts;
    for (const QWidget* w = control; w != container; w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) {
            parts.prepend(w->objectName());
        } else if (const QString caption = captionOf(w); !caption.trimmed().isEmpty()) {
            parts.prepend(quoted(caption));
        } else {
            parts.prepend(u"@%1,%2"_s.arg(twips(w->x())).arg(twips(w->y())));
        }
    }
    return parts.join(u'/');
}

// One line of the file per control, keyed by its name in the file.
using Lines = std::vector<std::pair<QString, QString>>;

QString describe(const QWidget* control, const QString& path) {
    const QString kind = kindOf(control);
    if (kind.isEmpty()) {
        return {};
    }
    QString line = path + u' ' + kind;
    // An unnamed control is already named by its caption.
    if (!control->objectName().isEmpty() && kind != u"rectangle"_s) {
        line += u' ' + quoted(captionOf(control));
    }
    line += u' ' + placeOf(control);
    if (qobject_cast<const QLabel*>(control) != nullptr && isBlue(control)) {
        line += u", blue"_s;
    }
    if (const auto* option = qobject_cast<const QRadioButton*>(control);
        option != nullptr && option->isChecked()) {
        line += u", selected"_s;
    }
    if (!control->isEnabled()) {
        line += u", disabled"_s;
    }
    if (control->isHidden()) {
        line += u", hidden"_s;
    }
    return line;
}

// The controls in reading order, each frame followed by what lies in it:
// the order a user reads them in, not the order they were made in.
void collect(const QWidget* parent, const QWidget* container, Lines& lines, QStringList& unknown) {
    QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    children.removeIf([](const QWidget* w) {
        return w->isWindow() || w->objectName().startsWith(u"qt_"_s) ||
               qobject_cast<const QMenuBar*>(w) != nullptr;
    });
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    for (const QWidget* child : children) {
        const QString path = pathOf(child, container);
        const QString line = describe(child, path);
        if (line.isEmpty()) {
            unknown << path + u" ("_s + QString::fromLatin1(child->metaObject()->className()) +
                           u')';
            continue;
        }
        lines.emplace_back(path, line);
        collect(child, container, lines, unknown);
    }
}

// The area the layout table measures from: the main window's client area,
// below its menu bar, or a calculation window itself.
const QWidget* clientOf(const QWidget* window) {
    if (const auto* main = qobject_cast<const QMainWindow*>(window)) {
        return main->centralWidget();
    }
    return window;
}

Lines describeWindow(const QWidget* window, QStringList& unknown) {
    const QWidget* client = clientOf(window);
    Lines lines{
        {u"window"_s, u"window "_s + quoted(window->windowTitle()) + u", client area "_s +
                          u"%1 × %2"_s.arg(twips(client->width())).arg(twips(client->height()))}};
    collect(client, client, lines, unknown);
    return lines;
}

// The file as it grows: the first state whole, each later one as what
// differs from the earlier state it follows from.
class Golden {
public:
    void block(const QString& heading, const Lines& now, const QString& base = {}) {
        std::map<QString, QString>& state = m_states[heading];
        state.insert(now.begin(), now.end());
        if (base.isEmpty()) {
            m_lines << u"== "_s + heading;
            for (const auto& line : now) {
                m_lines << line.second;
            }
            return;
        }
        const std::map<QString, QString>& before = m_states.at(base);
        QStringList changed;
        for (const auto& [key, line] : now) {
            const auto was = before.find(key);
            if (was == before.end() || was->second != line) {
                changed << line;
            }
        }
        for (const auto& [key, line] : before) {
            if (!state.contains(key)) {
                changed << key + u" gone"_s;
            }
        }
        if (changed.isEmpty()) {
            m_lines << u"== "_s + heading + u": as "_s + base;
        } else {
            m_lines << u"== "_s + heading + u", where it differs from "_s + base << changed;
        }
    }
    void text(const QStringList& lines) { m_lines << lines; }
    [[nodiscard]] QStringList lines() const { return m_lines; }

private:
    QStringList m_lines;
    std::map<QString, std::map<QString, QString>> m_states;
};

// The menu as a user opens it: entries by objectName, with their captions,
// submenus indented; anything but a plain enabled entry says so.
QStringList menuTexts(const QList<QAction*>& actions, const QString& indent) {
    QStringList lines;
    for (const QAction* action : actions) {
        if (action->isSeparator()) {
            lines << indent + u"separator"_s;
            continue;
        }
        const QObject* named =
            action->menu() != nullptr ? static_cast<QObject*>(action->menu()) : action;
        QString line = indent + named->objectName() + u' ' + quoted(action->text());
        if (!action->isEnabled()) {
            line += u", disabled"_s;
        }
        if (!action->isVisible()) {
            line += u", hidden"_s;
        }
        if (action->isCheckable()) {
            line += u", with a check mark"_s;
        }
        if (!action->shortcut().isEmpty()) {
            line += u", shortcut "_s + action->shortcut().toString();
        }
        lines << line;
        if (action->menu() != nullptr) {
            lines << menuTexts(action->menu()->actions(), indent + u"  "_s);
        }
    }
    return lines;
}

// "box Справка 64 text" from the recorder as the box a user reads: its title,
// its icon, and its text line by line.
QStringList boxTexts(const QStringList& events) {
    static const QRegularExpression box(u"^box (\\S+) (\\d+) (.*)$"_s,
                                        QRegularExpression::DotMatchesEverythingOption);
    QStringList lines;
    for (const QString& event : events) {
        const QRegularExpressionMatch m = box.match(event);
        if (!m.hasMatch()) {
            lines << u"  "_s + event;
            continue;
        }
        const QString icon = m.captured(2) == u"64"_s  ? u"the information icon"_s
                             : m.captured(2) == u"0"_s ? u"no icon"_s
                                                       : u"style "_s + m.captured(2);
        lines << u"  box "_s + quoted(m.captured(1)) + u", OK, "_s + icon;
        for (const QString& line : m.captured(3).split(u"\r\n"_s)) {
            lines << u"  | "_s + quoted(line);
        }
    }
    return lines;
}

// The main window at start, its menu, after each choice and after Cancel,
// and each box that "Справка" shows, once, with the states that show it.
QStringList mainWindowTexts(QStringList& unknown) {
    Session s;
    Golden golden;
    golden.block(u"at start"_s, describeWindow(&s.forma1(), unknown));
    golden.text(QStringList{u"menu"_s} + menuTexts(s.forma1().menuBar()->actions(), u"  "_s));

    std::vector<std::pair<QStringList, QStringList>> boxes; // what shows, and after what
    auto spravka = [&](const QString& after) {
        s.choose(u"Справка"_s);
        const QStringList shown = boxTexts(s.notifier().takeEvents());
        auto same = std::find_if(boxes.begin(), boxes.end(),
                                 [&](const auto& b) { return b.first == shown; });
        if (same == boxes.end()) {
            boxes.emplace_back(shown, QStringList{after});
        } else {
            same->second << after;
        }
    };
    spravka(u"at start"_s);
    QString previous = u"at start"_s;
    for (const testing::Choice& choice : testing::allChoices()) {
        s.choose(choice.entry);
        const QString state = u"after "_s + choice.entry;
        golden.block(state, describeWindow(&s.forma1(), unknown), previous);
        spravka(state);
        previous = state;
    }
    testing::click(&s.forma1(), u"Кнопка2"_s);
    golden.block(u"after Отмена"_s, describeWindow(&s.forma1(), unknown), u"at start"_s);
    spravka(u"after Отмена"_s);

    for (const auto& [shown, after] : boxes) {
        golden.text(QStringList{u"== Справка "_s + after.join(u", "_s)} + shown);
    }
    return golden.lines();
}

// A calculation window opened from each of its entries, then after "фокус"
// and "зона" with the inputs it opens with.
QStringList calculationWindowTexts(const QString& window, QStringList& unknown) {
    Golden golden;
    QString first;
    for (const testing::Choice& choice : testing::allChoices()) {
        if (choice.window != window) {
            continue;
        }
        Session s;
        QWidget* w = s.open(choice.entry);
        const QString opened = choice.entry + u" opened"_s;
        golden.block(opened, describeWindow(w, unknown), first);
        if (first.isEmpty()) {
            first = opened;
        }
        testing::click(w, u"Кнопка1"_s);
        testing::click(w, u"Кнопка2"_s);
        golden.block(choice.entry + u" after фокус and зона"_s, describeWindow(w, unknown), opened);
    }
    return golden.lines();
}

QStringList header(const QString& window) {
    return {
        u"# "_s + window +
            u" as the user meets it. A control: its name, its kind, its text, then left, top,"_s,
        u"# width and height in twips from the corner of what holds it; a control without a"_s,
        u"# name is named by its caption. Each block after the first lists what differs from"_s,
        u"# the state it names. Written by tst_texts with LENSCALC_WRITE_GOLDEN=1."_s,
    };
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
    QStringList unknown;
    const QStringList shown =
        header(window) + (window == u"Форма1"_s ? mainWindowTexts(unknown)
                                                : calculationWindowTexts(window, unknown));
    const QStringList& actual = shown;
    unknown.removeDuplicates();
    QVERIFY2(unknown.isEmpty(), qPrintable(u"controls of a kind this test cannot describe: "_s +
                                           unknown.join(u", "_s)));

    const QString name = window + u".txt"_s;
    if (qEnvironmentVariableIsSet("LENSCALC_WRITE_GOLDEN")) {
        QVERIFY(QDir().mkpath(QStringLiteral(LENSCALC_GOLDEN_NEW_DIR)));
        QFile written(QStringLiteral(LENSCALC_GOLDEN_NEW_DIR) + u'/' + name);
        QVERIFY2(written.open(QIODevice::WriteOnly | QIODevice::Truncate),
                 qPrintable(written.fileName()));
        written.write((actual.join(u'\n') + u'\n').toUtf8());
        QFAIL(qPrintable(u"wrote %1: review the difference from %2/%3 and copy it over"_s.arg(
            written.fileName(), QStringLiteral(LENSCALC_GOLDEN_DIR), name)));
    }
    QFile file(QStringLiteral(LENSCALC_GOLDEN_DIR) + u'/' + name);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size() - 1); ++i) {
        const QString want = i < expected.size() ? expected[i] : u"(end of file)"_s;
        const QString got = i < actual.size() ? actual[i] : u"(nothing)"_s;
        QVERIFY2(got == want,
                 qPrintable(u"%1:%2\n   expected: %3\n   shown:    %4\n"
                            "   LENSCALC_WRITE_GOLDEN=1 writes what is shown into %5"_s
                                .arg(file.fileName())
                                .arg(i + 1)
                                .arg(want, got, QStringLiteral(LENSCALC_GOLDEN_NEW_DIR))));
    }
}

QTEST_MAIN(TestTexts)
#include "tst_texts.moc"

// Every control stands at the place and size of its layout (the golden
// files' first block, the window as it opens), inside its parent and the
// window; the result columns line up with the input columns; the wrapped
// texts break where the layouts break them.

#include "looks.h"
#include "tests/support/golden.h"
#include "tests/support/gui.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;
using looks::nameOf;
using testing::click;
using testing::Session;

namespace {

// Controls that lie partly outside their parent or the window: cut off.
QStringList outside(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) {
            continue;
        }
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!w->parentWidget()->rect().contains(w->geometry()) ||
            !window->rect().contains(inWindow)) {
            out << nameOf(w, {}) + u" at %1,%2 %3x%4"_s.arg(inWindow.x())
                                       .arg(inWindow.y())
                                       .arg(w->width())
                                       .arg(w->height());
        }
    }
    return out;
}

// The left edges, in the window, of the controls of one column.
QStringList leftEdges(QWidget* window, const QStringList& names) {
    QStringList out;
    for (const QString& name : names) {
        if (auto* control = window->findChild<QWidget*>(name)) {
            out << name + u' ' + QString::number(control->mapTo(window, QPoint(0, 0)).x());
        }
    }
    return out;
}

// A control of the golden file: by its objectName, or an unnamed one by its
// caption, in the frame its path names.
QWidget* placed(QWidget* client, const testing::GoldenControl& c) {
    QWidget* parent = client;
    const QString parentName = c.path.section(u'/', 0, -2);
    if (!parentName.isEmpty()) {
        parent = client->findChild<QWidget*>(parentName);
        if (parent == nullptr) {
            return nullptr;
        }
    }
    const QString name = c.path.section(u'/', -1);
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* label = qobject_cast<QLabel*>(w);
        if (c.byCaption ? w->objectName().isEmpty() && label != nullptr && label->text() == name
                        : w->objectName() == name) {
            return w;
        }
    }
    return nullptr;
}

QString placeText(const QRect& r) {
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The lines a word-wrapped label's text is drawn in: laid out as its painter
// lays it out, in its font, on its own device, across its contents' width.
QStringList drawnLines(const QLabel* label) {
    const QString text = label->text();
    QTextLayout layout(text, label->font(), label);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// The word-wrapped labels of a window that are drawn in more than one line,
// with their lines: "Рек in Форма2: Рекомендуется / f 2.8 мм".
QStringList brokenLines(QWidget* window) {
    QStringList out;
    for (auto* label : window->findChildren<QLabel*>()) {
        const QStringList lines = drawnLines(label);
        if (label->wordWrap() && label->isVisibleTo(window) && lines.size() > 1) {
            out << nameOf(label, label->text()) + u": "_s + lines.join(u" / "_s);
        }
    }
    return out;
}

} // namespace

void TestLooks::everyControlLiesInsideItsParentAndWindow() {
    Session s;
    QStringList out = outside(&s.forma1());
    for (const QString& entry : {u"KR11"_s, u"KR2"_s, u"KR31"_s, u"KR41"_s}) {
        out << outside(s.open(entry));
    }
    QVERIFY2(out.isEmpty(), qPrintable(u"\n"_s + out.join(u'\n')));
}

void TestLooks::everyControlHasItsPlaceAndSize_data() {
    testing::addEveryWindowRows(); // the entry whose OK opens it, or none
}

// Each control where its layout puts it, at its size, and none left out: the
// layout as the golden file gives it, reviewed against the layout tables.
void TestLooks::everyControlHasItsPlaceAndSize() {
    QFETCH(QString, entry);
    QFETCH(QString, window);
    Session s;
    QWidget* client = s.forma1().centralWidget();
    if (!entry.isEmpty()) {
        s.choose(entry);
        client = s.ok(window);
    }
    QStringList wrong;
    if (client->size() != testing::clientSize(window)) {
        wrong << u"client area %1x%2"_s.arg(client->width()).arg(client->height());
    }
    QList<QWidget*> unplaced = client->findChildren<QWidget*>();
    for (const testing::GoldenControl& c : testing::openedWindow(window).controls) {
        QWidget* w = placed(client, c);
        if (w == nullptr) {
            wrong << c.path + u": missing"_s;
            continue;
        }
        unplaced.removeAll(w);
        const QRect expected = testing::placeOf(window, c.path);
        if (w->geometry() != expected) {
            wrong << c.path + u" at "_s + placeText(w->geometry()) + u", not "_s +
                         placeText(expected);
        }
    }
    for (const QWidget* w : unplaced) {
        wrong << nameOf(w, {}) + u": not in the layout"_s;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(u"\n"_s + wrong.join(u'\n')));
}

void TestLooks::resultColumnsLineUpWithTheInputColumns_data() {
    testing::addChoiceRows({u"KR11"_s, u"KR2"_s, u"KR31"_s, u"KR41"_s});
}

void TestLooks::resultColumnsLineUpWithTheInputColumns() {
    QFETCH(QString, entry);
    Session s;
    QWidget* w = s.open(entry);
    // The horizontal column: a size box, or the British window's outline.
    const QStringList left = leftEdges(
        w, {u"РазмерГ"_s, u"Shape1"_s, u"Фокус"_s, u"Угол"_s, u"ЗонаГ"_s, u"КартинкаГ"_s});
    const QStringList right = leftEdges(w, {u"РазмерВ"_s, u"Shape2"_s, u"ЗонаВ"_s, u"КартинкаВ"_s});
    QCOMPARE(left.size(), 5);
    QCOMPARE(right.size(), 3);
    for (const QStringList& column : {left, right}) {
        for (const QString& edge : column) {
            QCOMPARE(edge.section(u' ', 1), column.front().section(u' ', 1));
        }
    }
}

namespace {
// For each goal, every label drawn in more than one line, in the main window
// with the goal chosen and in its window after "фокус", as the layouts break
// them: "Lb1 in Форма1: first line / second line".
QHash<QString, QStringList> brokenAsLaidOut() {
    const QString image = u"Изображение объекта (%) / относительно экрана"_s;
    const QString british = u"в соответствии с / рекомендациями Британского МВД"_s;
    const QString britishImage = u"Label12 in Форма2: "_s + image;
    // QStrings, not builders that outlive their parts.
    auto imageIn = [&](const char16_t* window) -> QString {
        return u"\"Изображение объекта (%) относительно экрана\" in "_s +
               QString::fromUtf16(window) + u": "_s + image;
    };
    auto goal = [](const char16_t* text) -> QString {
        return u"Lb1 in Форма1: "_s + QString::fromUtf16(text);
    };
    return {
        {u"KR11"_s,
         {goal(u"Цель - обнаружение человека ") + british, britishImage,
          u"Рек in Форма2: Рекомендуется / f 2.8 мм"_s}},
        {u"KR12"_s,
         {goal(u"Цель - идентификация знакомого человека ") + british, britishImage,
          u"Рек in Форма2: Рекомендуется / f 12 мм"_s}},
        {u"KR13"_s,
         {goal(u"Цель - идентификация незнакомого человека в соответствии / с рекомендациями "
               u"Британского МВД"),
          britishImage, u"Рек in Форма2: Рекомендуется / f 25 мм"_s}},
        {u"KR14"_s,
         {goal(u"Цель - чтение номера легкового автомобиля ") + british, britishImage,
          u"Рек in Форма2: Рекомендуется / f 12 мм"_s}},
        {u"KR2"_s, {imageIn(u"Форма3"), u"Рек in Форма3: Рекомендуется   f / 19 мм"_s}},
        {u"KR31"_s, {imageIn(u"Форма4"), u"Рек in Форма4: Рекомендуется   f / 2.8 мм"_s}},
        {u"KR32"_s, {imageIn(u"Форма4"), u"Рек in Форма4: Рекомендуется   f / 4 мм"_s}},
        {u"KR41"_s, {imageIn(u"Форма5"), u"Рек in Форма5: Рекомендуется   f / 21 мм"_s}},
        {u"KR42"_s, {imageIn(u"Форма5"), u"Рек in Форма5: Рекомендуется   f / 96 мм"_s}},
    };
}
} // namespace

// The texts that wrap break where the layouts were drawn to break them, with
// any font engine at any scale, and every other text stays in one line. (One
// walk through every goal: under Wine a session per goal takes seconds.)
void TestLooks::wrappedTextsBreakAsLaidOut() {
    const QHash<QString, QStringList> laidOut = brokenAsLaidOut();
    Session s;
    QStringList out;
    for (const testing::Choice& choice : testing::allChoices()) {
        s.choose(choice.entry);
        QStringList drawn = brokenLines(&s.forma1());
        QWidget* w = s.ok(choice.window);
        click(w, u"Кнопка1"_s);
        drawn << brokenLines(w);
        drawn.sort();
        QStringList expected = laidOut.value(choice.entry);
        expected.sort();
        if (expected.isEmpty() || drawn != expected) {
            out << choice.entry + u" drawn:"_s << drawn << u"laid out:"_s << expected;
        }
    }
    QVERIFY2(out.isEmpty(), qPrintable(u"\n"_s + out.join(u'\n')));
}

namespace {
// The first row of a label's picture that its text inks, from the top.
int firstInkedRow(QLabel* label) {
    const QImage picture = label->grab().toImage();
    const QColor ground = label->palette().color(label->backgroundRole());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::max({std::abs(c.red() - ground.red()), std::abs(c.green() - ground.green()),
                          std::abs(c.blue() - ground.blue())}) > 64) {
                return int(y / picture.devicePixelRatio());
            }
        }
    }
    return -1;
}
} // namespace

// Every text, the goal lines above all, starts at the top of its box, as the
// layouts place it: a text that wraps in a taller box, centred, stands lower.
void TestLooks::textsStandAtTheTopOfTheirBoxes() {
    Session s;
    QStringList out;
    for (const testing::Choice& choice : testing::allChoices()) {
        s.choose(choice.entry);
        QWidget* w = s.ok(choice.window);
        click(w, u"Кнопка1"_s);
        for (QWidget* window : {static_cast<QWidget*>(&s.forma1()), w}) {
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (!label->isVisibleTo(window) || label->text().trimmed().isEmpty()) {
                    continue;
                }
                // A line's ink starts below its top by the font's room above
                // its small letters at most, and a pixel for the rounding.
                const QFontMetricsF metrics(label->font());
                const int row = firstInkedRow(label);
                if (row < 0 || row > metrics.ascent() - metrics.xHeight() + 1) {
                    out << nameOf(label, label->text()) +
                               u": the text starts %1 px down"_s.arg(row);
                }
            }
        }
    }
    out.removeDuplicates();
    QVERIFY2(out.isEmpty(), qPrintable(u"\n"_s + out.join(u'\n')));
}

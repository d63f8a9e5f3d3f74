// Every control stands at the place and size of its layout, every caption,
// label, option, button, frame title and result fits its control whole, at
// whatever scale factor the run has (QT_SCALE_FACTOR) and in the program's own
// style whatever style the user names, the blue texts are drawn in pure blue,
// and no control lies across the border of its frame. The topics are in
// looks/ (looks.h says which file holds which).

#include "looks/looks.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "tests/support/gui.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRawFont>
#include <QStyleOption>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using looks::nameOf;
using testing::click;
using testing::Session;

QString looks::nameOf(const QWidget* w, const QString& text) {
    return (w->objectName().isEmpty() ? u'"' + text + u'"' : w->objectName()) + u" in "_s +
           w->window()->objectName();
}

namespace {

// Black text drawn in the program's font at 10 pixels reaches this grey or
// darker on a white-grey button; and a disabled caption stays this much paler.
constexpr int kDarkText = 60;
constexpr int kEnabledToDisabled = 60;

// Pixels inside a control's area of the window's picture that are pure blue,
// or pure blue at nearly full coverage over the grey background: a text in
// any other colour has none.
int pureBlue(const QImage& picture, const QWidget* control) {
    const QRect area(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    const qreal ratio = picture.devicePixelRatio();
    int count = 0;
    for (int y = int(area.top() * ratio); y < int((area.bottom() + 1) * ratio); ++y) {
        for (int x = int(area.left() * ratio); x < int((area.right() + 1) * ratio); ++x) {
            const QRgb p = picture.pixel(x, y);
            count += qRed(p) <= 16 && qGreen(p) <= 16 && qBlue(p) >= 250 ? 1 : 0;
        }
    }
    return count;
}

// The darkest grey (0 black, 255 white) of the pixels of a button's text, in
// a picture of the button on its window.
int darkestOfText(QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QRect text =
        button->fontMetrics().boundingRect(contents, Qt::AlignCenter, button->text()) & contents;
    const QImage picture = button->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    int darkest = 255;
    for (int y = int(text.top() * ratio); y < int((text.bottom() + 1) * ratio); ++y) {
        for (int x = int(text.left() * ratio); x < int((text.right() + 1) * ratio); ++x) {
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        }
    }
    return darkest;
}

} // namespace

void TestLooks::initMain() {
    platform::chooseFontEngine();
}

void TestLooks::initTestCase() {
    testing::setUpGuiTest();
}

// The program carries its font, so the captions fit also where the system
// lacks it (Windows): the face drawn with must be that one, whatever family
// name the platform's font database files it under.
void TestLooks::drawsInItsOwnFont() {
    QFile file(u":/fonts/DejaVuSansCondensed.ttf"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QRawFont embedded(file.readAll(), 10);
    const QRawFont used = QRawFont::fromFont(QApplication::font());
    // The header table names the face's own file: no other face has the same.
    QVERIFY(!embedded.fontTable("head").isEmpty());
    QCOMPARE(used.fontTable("head"), embedded.fontTable("head"));
    QCOMPARE(QFontInfo(QApplication::font()).pixelSize(), 10);
}

// The layouts were drawn for Fusion; a style the user's desktop or
// QT_STYLE_OVERRIDE names must not replace it.
void TestLooks::drawsInItsOwnStyle() {
    QCOMPARE(QApplication::style()->name(), u"fusion"_s);
}

void TestLooks::blueTextsArePureBlue() {
    Session s;
    const QImage main = s.forma1().grab().toImage();
    QVERIFY(pureBlue(main, testing::find<QWidget>(&s.forma1(), u"Lb1"_s)) > 0);
    for (const QString& entry : {u"KR11"_s, u"KR2"_s, u"KR31"_s, u"KR41"_s}) {
        QWidget* w = s.open(entry);
        click(w, u"Кнопка1"_s);
        const QImage picture = w->grab().toImage();
        const QString goalLine = w->objectName() == u"Форма3"_s ? u"Label1"_s : u"Lb1"_s;
        QStringList blue{u"Рек"_s, u"Frame1"_s, u"Frame2"_s};
        if (w->objectName() != u"Форма5"_s) {
            blue << goalLine;
        }
        for (const QString& name : blue) {
            auto* control = testing::find<QWidget>(w, name);
            QVERIFY2(pureBlue(picture, control) > 0, qPrintable(nameOf(control, {})));
        }
        // The captions inside a blue-titled frame stay in the ordinary colour.
        QVERIFY(pureBlue(picture, testing::find<QWidget>(w, u"Кнопка1"_s)) == 0);
    }
}

void TestLooks::textBoxMenusAreRussian_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("entries"); // without their shortcuts; "" a separator
    QTest::newRow("a text box") << u"Расстояние"_s
                                << QStringList{u"&Отменить"_s, u"&Повторить"_s,  QString(),
                                               u"&Вырезать"_s, u"&Копировать"_s, u"Вст&авить"_s,
                                               u"Удалить"_s,   QString(),        u"Выделить всё"_s};
    QTest::newRow("a locked result")
        << u"Угол"_s << QStringList{u"&Копировать"_s, QString(), u"Выделить всё"_s};
}

// The menu that a right click opens on a text box, with its keys shown.
void TestLooks::textBoxMenusAreRussian() {
    QFETCH(QString, box);
    QFETCH(QStringList, entries);
    Session s;
    s.choose(u"KR2"_s);
    QWidget* w = s.ok(u"Форма3"_s);
    auto* edit = testing::find<QLineEdit>(w, box);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &event);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QStringList shown;
    for (const QAction* action : menu->actions()) {
        shown << action->text().section(u'\t', 0, 0);
    }
    menu->close();
    QCOMPARE(shown, entries);
}

// An enabled button's caption is drawn dark and a disabled one's pale, so
// that the two are told apart at a glance ("фокус" against "зона" before the
// first "фокус").
void TestLooks::enabledCaptionsAreDarkerThanDisabled() {
    Session s;
    QWidget* w = s.open(u"KR11"_s);
    auto* fokus = testing::find<QPushButton>(w, u"Кнопка1"_s);
    auto* zona = testing::find<QPushButton>(w, u"Кнопка2"_s);
    QVERIFY(fokus->isEnabled() && !zona->isEnabled());
    const int enabled = darkestOfText(fokus);
    const int disabled = darkestOfText(zona);
    qInfo("at %g device pixels to the pixel: darkest pixel of \"фокус\" %d, of the disabled "
          "\"зона\" %d",
          w->devicePixelRatioF(), enabled, disabled);
    QVERIFY2(enabled <= kDarkText, qPrintable(u"\"фокус\" at %1"_s.arg(enabled)));
    QVERIFY2(disabled - enabled >= kEnabledToDisabled,
             qPrintable(u"\"фокус\" at %1, \"зона\" at %2"_s.arg(enabled).arg(disabled)));
}

QTEST_MAIN(TestLooks)

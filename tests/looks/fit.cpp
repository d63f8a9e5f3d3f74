// Every text fits its control whole, measured on how the control draws it;
// and a result box's tooltip shows exactly the texts that the box draws cut.

#include "looks.h"
#include "platform/controls.h"
#include "tests/support/gui.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTest>
#include <QtMath>

#include <climits>
#include <optional>

using namespace Qt::StringLiterals;
using looks::nameOf;
using testing::click;
using testing::Session;

namespace {

// The pixels that a text box's text adds to the box, as a copy of the box at
// that width draws it with the cursor at the start (or at the end, as typing
// leaves it): where the copy with the text differs from the copy without, and
// transparent elsewhere.
QImage textPixels(const QLineEdit* box, int width, bool cursorAtEnd = false) {
    auto drawn = [box, width, cursorAtEnd](const QString& text) {
        QLineEdit copy(text);
        copy.setStyle(box->style());
        copy.setFont(box->font());
        copy.setFrame(box->hasFrame());
        copy.setTextMargins(box->textMargins());
        copy.setAlignment(box->alignment());
        copy.resize(width, box->height());
        copy.setCursorPosition(cursorAtEnd ? int(text.size()) : 0);
        return copy.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    QImage pixels = drawn(box->text());
    const QImage empty = drawn(QString());
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (pixels.pixel(x, y) == empty.pixel(x, y)) {
                pixels.setPixel(x, y, 0);
            }
        }
    }
    return pixels;
}

// Whether a text box shows its text whole, measured on how the box draws it:
// a copy twice as wide draws the same pixels of text where the box has room,
// and none beyond; and they lie in the room that QLineEdit keeps for its
// text, two pixels in from its contents on either side.
bool drawnWhole(const QLineEdit* box) {
    const QImage inBox = textPixels(box, box->width());
    const QImage wide = textPixels(box, 2 * box->width());
    if (wide.copy(inBox.rect()) != inBox) {
        return false;
    }
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QRect room = box->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                           .marginsRemoved(box->textMargins())
                           .adjusted(2, 0, -2, 0);
    // At a fractional scale the room's edges fall inside a pixel, which the
    // text may cover in part.
    const qreal ratio = inBox.devicePixelRatio();
    const int left = qFloor(room.left() * ratio);
    const int right = qCeil((room.right() + 1) * ratio);
    for (int y = 0; y < wide.height(); ++y) {
        for (int x = 0; x < wide.width(); ++x) {
            const bool inRoom = x >= left && x < right;
            if (wide.pixel(x, y) != 0 && !inRoom) {
                return false;
            }
        }
    }
    return true;
}

// Whether the text of one control is drawn whole in the room its style gives
// it; nothing for a kind of control this test cannot measure yet.
std::optional<bool> fits(QWidget* w, QString* text) {
    const QFontMetrics fm = w->fontMetrics();
    QStyle* style = w->style();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        *text = label->text();
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            const auto flags = static_cast<int>(Qt::TextWordWrap | label->alignment().toInt());
            const QRect needed = fm.boundingRect(QRect(0, 0, room.width(), INT_MAX), flags, *text);
            return needed.width() <= room.width() && needed.height() <= room.height();
        }
        return fm.horizontalAdvance(*text) <= room.width() && fm.height() <= room.height();
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        *text = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = *text;
        const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return fm.horizontalAdvance(*text) <= room.width() && fm.height() <= room.height();
    }
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        *text = radio->text();
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = *text;
        const QRect room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        return fm.horizontalAdvance(*text) <= room.width() && fm.height() <= room.height();
    }
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        *text = box->text();
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        const QRect room = style->subElementRect(QStyle::SE_LineEditContents, &option, box);
        return drawnWhole(box) && fm.height() <= room.height();
    }
    if (auto* frame = qobject_cast<platform::BlueCaptionFrame*>(w)) {
        *text = frame->title();
        const QRect room = frame->captionRect(); // the frame draws its caption itself
        return fm.horizontalAdvance(*text) <= room.width() && fm.height() <= room.height() &&
               frame->rect().contains(room);
    }
    // Without a text of their own: the client area, a rectangle outline, and
    // the menu bar, which sizes itself to its entries.
    const QMetaObject* kind = w->metaObject();
    if (kind == &QWidget::staticMetaObject || kind == &platform::Outline::staticMetaObject ||
        qobject_cast<QMenuBar*>(w) != nullptr) {
        return true;
    }
    return std::nullopt;
}

QStringList misfits(QWidget* window) {
    QStringList out;
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* w : controls) {
        if (!w->isVisibleTo(window)) {
            continue;
        }
        QString text;
        const std::optional<bool> fit = fits(w, &text);
        if (!fit.has_value()) {
            out << nameOf(w, text) + u": a kind of control that fits() cannot measure ("_s +
                       QString::fromLatin1(w->metaObject()->className()) + u')';
        } else if (!*fit) {
            out << nameOf(w, text) + u": "_s + text;
        }
    }
    return out;
}

// Whether a box draws its text cut with the cursor at the end, as a user who
// has just typed it sees it: scrolled, or clipped at the edge of its room,
// where a box twice as wide draws the text whole.
bool drawnCutAsTyped(const QLineEdit* box) {
    const QImage inBox = textPixels(box, box->width(), true);
    const QImage wide = textPixels(box, 2 * box->width(), true);
    return wide.copy(inBox.rect()) != inBox;
}

} // namespace

void TestLooks::everyTextFitsItsControl() {
    Session s;
    QStringList out = misfits(&s.forma1());
    for (const testing::Choice& choice : testing::allChoices()) {
        s.choose(choice.entry);
        out << misfits(&s.forma1());
        QWidget* w = s.ok(choice.window);
        out << misfits(w);
        click(w, u"Кнопка1"_s);
        click(w, u"Кнопка2"_s);
        out << misfits(w);
    }
    out.removeDuplicates();
    QVERIFY2(out.isEmpty(), qPrintable(u"\n"_s + out.join(u'\n')));
}

void TestLooks::toolTipShowsExactlyTheTextsDrawnCut_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("a distance with its unit") << u"100 м"_s;
    QTest::newRow("a focal length of many digits") << u"1,00295556"_s;
}

// Typed into "Фокус" letter by letter: from the first letter the box cuts
// off, its tooltip shows the whole text, and not before. The box shows the
// text without the tooltip exactly as long as its copy twice as wide draws
// the same pixels.
void TestLooks::toolTipShowsExactlyTheTextsDrawnCut() {
    QFETCH(QString, typed);
    Session s;
    QWidget* w = s.open(u"KR2"_s);
    auto* box = testing::find<QLineEdit>(w, u"Фокус"_s);
    testing::type(w, u"Фокус"_s, QString());
    QStringList wrong;
    bool sawWhole = false;
    bool sawCut = false;
    for (const QChar c : typed) {
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, c, Qt::NoModifier);
        const bool cut = drawnCutAsTyped(box);
        (cut ? sawCut : sawWhole) = true;
        const QString expected = cut ? box->text() : QString();
        if (box->toolTip() != expected) {
            wrong << u"\"%1\" drawn %2, tooltip \"%3\""_s.arg(
                box->text(), cut ? u"cut"_s : u"whole"_s, box->toolTip());
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(u"\n"_s + wrong.join(u'\n')));
    QVERIFY2(sawWhole && sawCut, "the texts typed must begin whole and end cut");
}

// No control lies across the border line of its frame, each border ends in
// its light line, each frame's caption stands on the top line, which it
// interrupts, and the border is drawn as its pictures show it, to the pixel.

#include "looks.h"
#include "platform/controls.h"
#include "tests/support/gui.h"

#include <QDir>
#include <QFile>

#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;
using looks::nameOf;
using testing::click;
using testing::Session;

namespace {

// The rows and the columns of a frame's border, found in its own picture
// drawn without the controls inside: the pixels along a line across it (at a
// column clear of the caption, and at half its height) that are neither
// outside it (left transparent) nor of its inside (the colour at its centre).
struct BorderLines {
    QList<int> rows;
    QList<int> columns;
    // The etched line ends at the frame's bottom and right edges in its light
    // half, lighter than the dark half that begins it at the top and left.
    bool lightEdges = false;
};

// A frame's own picture, in device pixels: its border and caption without
// the controls inside, on a transparent ground.
QImage framePicture(QWidget* frame) {
    const qreal ratio = frame->devicePixelRatioF();
    QImage picture(frame->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    frame->render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    return picture;
}

BorderLines borderLines(QWidget* frame) {
    const QImage picture = framePicture(frame);
    const QRgb inside = picture.pixel(picture.width() / 2, picture.height() / 2);
    auto onBorder = [&](int x, int y) {
        const QRgb p = picture.pixel(x, y);
        return qAlpha(p) != 0 && p != inside;
    };
    BorderLines lines;
    const int column = picture.width() * 7 / 8;
    for (int y = 0; y < picture.height(); ++y) {
        if (onBorder(column, y)) {
            lines.rows << y;
        }
    }
    const int row = picture.height() / 2;
    for (int x = 0; x < picture.width(); ++x) {
        if (onBorder(x, row)) {
            lines.columns << x;
        }
    }
    if (!lines.rows.isEmpty() && !lines.columns.isEmpty()) {
        const QRgb bottom = picture.pixel(column, picture.height() - 1);
        const QRgb right = picture.pixel(picture.width() - 1, row);
        lines.lightEdges = qAlpha(bottom) != 0 && qAlpha(right) != 0 &&
                           qGray(bottom) > qGray(picture.pixel(column, lines.rows.first())) &&
                           qGray(right) > qGray(picture.pixel(lines.columns.first(), row));
    }
    return lines;
}

// What of a control is drawn, in its own coordinates: a label shows only its
// text, any other control its whole rectangle.
QRect drawnArea(QWidget* control) {
    auto* label = qobject_cast<QLabel*>(control);
    if (label == nullptr) {
        return control->rect();
    }
    const QRect room = label->contentsRect();
    const auto flags =
        static_cast<int>(label->alignment().toInt() | (label->wordWrap() ? Qt::TextWordWrap : 0));
    return label->fontMetrics().boundingRect(room, flags, label->text()).intersected(room);
}

// The controls of a window that lie across a border line of their frame, with
// the line's row or column in device pixels.
QStringList acrossBorders(QWidget* window) {
    QStringList out;
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        const BorderLines lines = borderLines(frame);
        if (lines.rows.size() < 2 || lines.columns.size() < 2) {
            out << nameOf(frame, {}) + u": no border found"_s;
            continue;
        }
        if (!lines.lightEdges) {
            out << nameOf(frame, {}) + u": no light line at the bottom or right edge"_s;
        }
        const qreal ratio = frame->devicePixelRatioF();
        for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisibleTo(window)) {
                continue;
            }
            const QRect drawn = drawnArea(control).translated(control->pos());
            const QRectF area(QPointF(drawn.topLeft()) * ratio, QSizeF(drawn.size()) * ratio);
            for (const int y : lines.rows) {
                if (area.top() <= y && y < area.bottom()) {
                    out << nameOf(control, {}) + u" across row %1"_s.arg(y);
                    break;
                }
            }
            for (const int x : lines.columns) {
                if (area.left() <= x && x < area.right()) {
                    out << nameOf(control, {}) + u" across column %1"_s.arg(x);
                    break;
                }
            }
        }
    }
    return out;
}

// A caption's pixel: blue, however light its edge.
bool captionInk(QRgb p) {
    return qAlpha(p) != 0 && qBlue(p) > qRed(p) + 32 && qBlue(p) > qGreen(p) + 32;
}

// Where a frame's caption and the gap it leaves in the top line are not as
// classic frames have them: the top line at half the caption's line height,
// through the caption's text; the caption 8 pixels (120 twips) in from the
// frame's left edge, and the line broken from 2 pixels before it to 2 pixels
// after it. In device pixels, to one device pixel where the scale splits one.
QStringList captionMisplaced(QWidget* window) {
    QStringList out;
    for (auto* frame : window->findChildren<QGroupBox*>()) {
        const QString name = nameOf(frame, {});
        const QImage picture = framePicture(frame);
        const qreal ratio = frame->devicePixelRatioF();
        const BorderLines lines = borderLines(frame);
        if (lines.rows.isEmpty()) {
            out << name + u": no border found"_s;
            continue;
        }
        const int top = lines.rows.first();
        // Half the line height in whole pixels, then in device pixels.
        const int halfCaption = frame->fontMetrics().height() / 2;
        const int expectedTop = qRound(ratio * halfCaption);
        if (top != expectedTop) {
            out << name + u": top line at row %1, not %2"_s.arg(top).arg(expectedTop);
        }
        // The gap: the run of the top row that is not of the line's colour.
        const QRgb line = picture.pixel(picture.width() * 7 / 8, top);
        int gapLeft = -1;
        int gapRight = -1;
        for (int x = 0; x < picture.width() * 7 / 8; ++x) {
            if (picture.pixel(x, top) != line) {
                gapLeft = gapLeft < 0 ? x : gapLeft;
                gapRight = x + 1;
            }
        }
        // The caption's ink, left to right and top to bottom.
        QRect ink;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (captionInk(picture.pixel(x, y))) {
                    ink |= QRect(x, y, 1, 1);
                }
            }
        }
        const double advance = frame->fontMetrics().horizontalAdvance(frame->title());
        const auto near = [](double a, double b) { return std::abs(a - b) <= 1.0; };
        if (!near(gapLeft, 6 * ratio) || !near(gapRight, (8 + advance + 2) * ratio)) {
            out << name + u": gap in the top line from %1 to %2, not %3 to %4"_s.arg(gapLeft)
                              .arg(gapRight)
                              .arg(6 * ratio)
                              .arg((8 + advance + 2) * ratio);
        }
        if (ink.isEmpty() || ink.left() < gapLeft || ink.right() >= gapRight || ink.top() >= top ||
            ink.bottom() <= top) {
            out << name + u": caption drawn at %1,%2 %3x%4, across the gap from %5 to %6 "
                          u"in row %7"_s.arg(ink.x())
                              .arg(ink.y())
                              .arg(ink.width())
                              .arg(ink.height())
                              .arg(gapLeft)
                              .arg(gapRight)
                              .arg(top);
        }
    }
    return out;
}

} // namespace

void TestLooks::frameCaptionsInterruptTheTopLine() {
    Session s;
    QStringList out;
    for (const QString& entry : {u"KR11"_s, u"KR2"_s, u"KR31"_s, u"KR41"_s}) {
        out << captionMisplaced(s.open(entry));
    }
    QVERIFY2(out.isEmpty(), qPrintable(u"\n"_s + out.join(u'\n')));
}

void TestLooks::noControlLiesAcrossAFrameBorder() {
    Session s;
    QStringList out;
    for (const QString& entry : {u"KR11"_s, u"KR2"_s, u"KR31"_s, u"KR41"_s}) {
        QWidget* w = s.open(entry);
        click(w, u"Кнопка1"_s);
        click(w, u"Кнопка2"_s);
        out << acrossBorders(w);
    }
    QVERIFY2(out.isEmpty(), qPrintable(u"\n"_s + out.join(u'\n')));
}

namespace looks {

// The picture against its golden one (tests/golden/NAME, built in), pixel for
// pixel; skipped where there is none for this scale.
// LENSCALC_WRITE_GOLDEN=1 writes what is drawn into the build folder.
void compareWithGoldenPicture(const QImage& drawn, const QString& name) {
    if (qEnvironmentVariableIsSet("LENSCALC_WRITE_GOLDEN")) {
        QVERIFY(QDir().mkpath(QStringLiteral(LENSCALC_GOLDEN_NEW_DIR)));
        QVERIFY(drawn.save(QStringLiteral(LENSCALC_GOLDEN_NEW_DIR) + u'/' + name));
    }
    if (!QFile::exists(u":/golden/"_s + name)) {
        QSKIP(qPrintable(u"no golden picture at this scale: "_s + name));
    }
    const QImage expected =
        QImage(u":/golden/"_s + name).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(drawn.size(), expected.size());
    const QStringList differ = testing::pixelsThatDiffer(drawn, expected);
    QVERIFY2(differ.isEmpty(),
             qPrintable(u"%1 pixels differ from %2: "_s.arg(differ.size()).arg(name) +
                        differ.mid(0, 8).join(u"; "_s)));
}

} // namespace looks

// Every pixel of a frame's border, as a user sees it at the screen's scale
// (the runs at 100, 150 and 200 %): a frame without a caption, so that no
// font draws into it, 96 × 48 pixels, drawn by the program and compared with
// its picture (tests/golden/). The pictures are the program's own, checked
// by eye, enlarged, against the description in platform/controls.cpp.
void TestLooks::frameBorderIsDrawnPixelForPixel() {
    platform::BlueCaptionFrame frame;
    frame.resize(96, 48);
    const QImage drawn = framePicture(&frame);
    looks::compareWithGoldenPicture(
        drawn, u"frame-border-%1.png"_s.arg(qRound(frame.devicePixelRatioF() * 100)));
}

// A caption as the program draws it at 100 %: its own font, at its size and
// with its hinting, is the same on every machine, and so is every pixel.
void TestLooks::captionIsDrawnPixelForPixel() {
    Session s;
    auto* label = testing::find<QWidget>(s.open(u"KR11"_s), u"Label7"_s);
    looks::compareWithGoldenPicture(
        framePicture(label), u"caption-%1.png"_s.arg(qRound(label->devicePixelRatioF() * 100)));
}

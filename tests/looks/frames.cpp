// No control lies across the border line of its frame, and each border ends
// in its light line.

#include "looks.h"
#include "tests/support/gui.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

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

} // namespace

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

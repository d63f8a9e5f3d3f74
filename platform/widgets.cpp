#include "widgets.h"

#include "icons.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <qdrawutil.h>

namespace platform {

void ChangeLabel::setCaption(const QString& text) {
    if (text == this->text()) {
        return;
    }
    setText(text);
    emit changed();
}

void setTextColour(QWidget* widget, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

namespace {
// The caption's distance from the frame's left edge, and the gap it leaves in
// the border on either side of its text.
constexpr int kCaptionLeft = 8;
constexpr int kCaptionGap = 2;
} // namespace

QRect BlueCaptionFrame::captionRect() const {
    const QFontMetrics metrics = fontMetrics();
    return {kCaptionLeft, 0, metrics.horizontalAdvance(title()), metrics.height()};
}

void BlueCaptionFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect caption = captionRect();
    const QRect border = rect().adjusted(0, caption.height() / 2, 0, 0);
    if (!title().isEmpty()) {
        painter.setClipRegion(
            QRegion(rect()).subtracted(caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0)));
    }
    qDrawShadeRect(&painter, border, palette(), true, 1, 0); // sunken: an etched line
    painter.setClipping(false);
    painter.setPen(kColour9);
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

void setUpApplication() {
    // One style everywhere, so that the layouts look alike on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
    }
    // The layouts were drawn for a small, narrow font: a condensed Cyrillic face
    // at 10 device-independent pixels fits every caption whole, and scales with
    // the screen like the twips do.
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(10);
    QApplication::setFont(font);
    QApplication::setWindowIcon(programIcon());
}

} // namespace platform

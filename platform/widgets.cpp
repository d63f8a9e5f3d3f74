#include "widgets.h"

#include "icons.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyleFactory>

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

void setCaptionColour(QGroupBox* frame, QColor colour) {
    // The frame's palette would pass on to its controls: give them back the
    // application's colours. Call it before a control gets a colour of its own.
    setTextColour(frame, colour);
    const QPalette normal = QApplication::palette();
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QPalette palette = child->palette();
        palette.setColor(QPalette::WindowText, normal.color(QPalette::WindowText));
        palette.setColor(QPalette::Text, normal.color(QPalette::Text));
        child->setPalette(palette);
    }
}

void setUpApplication(QApplication& app) {
    // One style everywhere, so that the layouts look alike on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
    }
    // The layouts were drawn for a small, narrow font: a condensed Cyrillic face
    // at 10 device-independent pixels fits every caption whole, and scales with
    // the screen like the twips do.
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(10);
    app.setFont(font);
    QApplication::setWindowIcon(programIcon());
}

} // namespace platform

#include "platform/widgets.h"

#include "platform/icons.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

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

void BlueCaptionFrame::initStyleOption(QStyleOptionGroupBox* option) const {
    QGroupBox::initStyleOption(option);
    // One palette for every frame: the style keys its cached pictures by
    // palette, and a new one per window would add entries without end.
    static const QPalette blue = [] {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::WindowText, kColour9);
        return palette;
    }();
    option->palette = blue;
}

void setUpApplication() {
    // One style everywhere, so that the layouts look alike on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
    }
    // The layouts were drawn for a small, narrow font: a condensed Cyrillic face
    // at 10 device-independent pixels fits every caption whole, and scales with
    // the screen like the twips do. The program brings its own copy, so that the
    // captions fit on systems that lack it.
    const int id =
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/DejaVuSansCondensed.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qWarning("lenscalc: the embedded font could not be loaded; captions may not fit");
    }
    // Some font databases file the face under its typographic family, "DejaVu
    // Sans", beside the wider faces of that name: the stretch picks ours.
    QFont font(families.value(0, QStringLiteral("DejaVu Sans Condensed")));
    font.setStretch(QFont::SemiCondensed);
    font.setPixelSize(10);
    QApplication::setFont(font);
    QApplication::setWindowIcon(programIcon());
}

} // namespace platform

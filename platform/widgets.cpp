#include "platform/widgets.h"

#include "platform/icons.h"
#include "platform/qt_texts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <qdrawutil.h>

#include <algorithm>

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

void writeResult(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}

namespace {
// Whether a text box's text is drawn whole, without scrolling: the room that
// QLineEdit gives its text, two pixels in from either side, and one pixel for
// the cursor.
bool fitsWhole(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect room = box->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                           .marginsRemoved(box->textMargins());
    constexpr int kMargins = 2 * 2;
    return box->fontMetrics().horizontalAdvance(box->text()) + 1 <= room.width() - kMargins;
}
} // namespace

void showWholeTextAsToolTip(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        box->setToolTip(fitsWhole(box) ? QString() : text);
    });
}

void keepLayoutSize(QWidget* window) {
    if (QLayout* layout = window->layout()) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
}

void bringToFront(QWidget* window) {
    // show(), raise() and activateWindow() leave a minimised window minimised.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->setVisible(true); // not show(): on a web page that fills the page
    window->raise();
    window->activateWindow();
}

void placeOnPage(QWidget* window, const QWidget* after) {
#ifdef __EMSCRIPTEN__
    constexpr int kGap = 8;
    QPoint at(kGap, kGap);
    if (after != nullptr) {
        const QRect previous = after->frameGeometry();
        const QRect page = window->screen()->availableGeometry();
        at = previous.topRight() + QPoint(kGap + 1, 0);
        if (at.x() + window->frameGeometry().width() > page.right()) {
            at = previous.bottomLeft() + QPoint(0, kGap + 1);
        }
    }
    // Windows opened one after another step down and right, so that the
    // title bar of each stays in sight.
    constexpr int kStep = 24;
    const auto taken = [&] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [&](const QWidget* other) {
            return other != window && other->isVisible() && other->frameGeometry().topLeft() == at;
        });
    };
    while (taken()) {
        at += QPoint(kStep, kStep);
    }
    window->move(at);
#else
    Q_UNUSED(window);
    Q_UNUSED(after);
#endif
}

void setUpApplication() {
    installQtTexts();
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
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.lenscalc.LensCalc"));
}

} // namespace platform

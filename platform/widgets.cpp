#include "platform/widgets.h"

#include "lenscalc_config.h"
#include "platform/icons.h"
#include "platform/qt_texts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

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

// The etched border: a dark line with a light one inside it at the top and
// left and outside it at the bottom and right, on the border rounded to whole
// device pixels, each line as many device pixels thick as the scale factor
// rounds to. So Qt 6.4's qDrawShadeRect draws it; Qt 6.8's rounds the border
// otherwise, and at 1.5 it draws the right edge a device pixel further in and
// leaves the frame's last column of pixels empty. Drawn here, the frame looks
// the same, to the pixel, on either.
void drawEtchedBorder(QPainter* painter, QRect border, const QPalette& palette) {
    painter->save();
    int thick = 1;
    const qreal ratio = painter->device()->devicePixelRatio();
    if (!qFuzzyCompare(ratio, 1.0)) {
        const auto device = [ratio](int length) { return int(std::lround(ratio * length)); };
        painter->scale(1 / ratio, 1 / ratio);
        border = QRect(device(border.x()), device(border.y()), device(border.width()),
                       device(border.height()));
        thick = device(1);
    }
    const qreal left = border.left();
    const qreal top = border.top();
    const qreal right = border.right();
    const qreal bottom = border.bottom();
    const auto draw = [painter](std::initializer_list<QLineF> lines) {
        painter->drawLines(lines.begin(), int(lines.size()));
    };
    if (thick == 1) {
        // The dark outline stops a pixel short of the light bottom and right.
        painter->setPen(palette.dark().color());
        painter->drawRect(border.x(), border.y(), border.width() - 2, border.height() - 2);
        painter->setPen(palette.light().color());
        draw({{left + 1, top + 1, right - 2, top + 1},
              {left + 1, top + 2, left + 1, bottom - 2},
              {left, bottom, right, bottom},
              {right, top, right, bottom - 1}});
    } else {
        // Pixel row or column i of the outer line lies i pixels in from the
        // edge, of the inner line `thick` pixels further in; the light ones,
        // drawn last, meet the dark ones on a slant at two corners.
        painter->setPen(palette.dark().color());
        for (int i = 0; i < thick; ++i) {
            const qreal o = i;
            const qreal n = thick + o;
            draw({{left + o, bottom - o, left + o, top + o},     // outer left
                  {left + o, top + o, right - o, top + o},       // outer top
                  {left + n, bottom - n, right - n, bottom - n}, // inner bottom
                  {right - n, bottom - n, right - n, top + n}}); // inner right
        }
        painter->setPen(palette.light().color());
        for (int i = 0; i < thick; ++i) {
            const qreal o = i;
            const qreal n = thick + o;
            draw({{left + 1 + o, bottom - o, right - o, bottom - o}, // outer bottom
                  {right - o, bottom - o, right - o, top + o + 1},   // outer right
                  {left + n, bottom - n, left + n, top + n},         // inner left
                  {left + n, top + n, right - n, top + n}});         // inner top
        }
    }
    painter->restore();
}
} // namespace

QRect BlueCaptionFrame::captionRect() const {
    const QFontMetrics metrics = fontMetrics();
    return {kCaptionLeft, 0, metrics.horizontalAdvance(title()), metrics.height()};
}

void BlueCaptionFrame::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const int captionHeight = fontMetrics().height();
    const QRect border = rect().adjusted(0, captionHeight / 2, 0, 0);
    // A pressed button or a changed box repaints the frame behind it alone: the
    // caption is measured and drawn only when its row is to be painted.
    if (title().isEmpty() || event->rect().top() >= captionHeight) {
        drawEtchedBorder(&painter, border, palette());
        return;
    }
    const QRect caption = captionRect();
    painter.setClipRegion(
        QRegion(rect()).subtracted(caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0)));
    drawEtchedBorder(&painter, border, palette());
    painter.setClipping(false);
    painter.setPen(kColour9);
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

namespace {
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        if (!key->isAutoRepeat()) { // a held key presses once, as Space does
            static_cast<QPushButton*>(watched)->click();
        }
        return true;
    }
};
} // namespace

void pressedByEnter(QPushButton* button) {
    button->installEventFilter(new EnterPresses(button));
}

void writeResult(QLineEdit* box, const QString& text) {
    // The same result again (a repeated click) leaves the box as it is:
    // setText() and the cursor's move back would draw it anew for nothing.
    if (text == box->text() && box->cursorPosition() == 0 && !box->hasSelectedText() &&
        !box->isUndoAvailable() && !box->isRedoAvailable()) {
        return;
    }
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

void chooseFontEngine() {
#ifdef Q_OS_WIN
    // GDI draws the program's font paler and with other widths than FreeType:
    // under it the enabled and the disabled captions look alike and the
    // wrapped texts break elsewhere than the layouts were drawn for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    }
#endif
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
    // The glyphs are fitted to the pixel grid vertically only, with their true
    // widths: every platform and every desktop's font settings then break and
    // fit the captions alike.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(font);
    QApplication::setWindowIcon(programIcon());
    // The desktop ties the windows to the menu entry by the application ID.
    QGuiApplication::setDesktopFileName(QStringLiteral(LENSCALC_APP_ID));
}

int runEventLoop() {
    const int code = QApplication::exec();
    // Qt's Wayland platform (6.4, and still 6.8) stops its two event threads when the
    // application object goes; when the last window closes just as one of
    // them is handed a read of the display, that read is never cancelled and
    // the other thread waits for it in wl_display_read_events for good: the
    // process never ends. The event loop has ended and nothing is left to save,
    // so on Wayland the process ends here, before that clean-up.
    if (QGuiApplication::platformName().startsWith(u"wayland")) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

} // namespace platform

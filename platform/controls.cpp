#include "platform/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionFrame>

#include <cmath>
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

Outline::Outline(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
}

namespace {
// A window or a frame as a screen reader meets it: its own role, and its
// children without the outlines.
class WithoutOutlines : public QAccessibleWidget {
public:
    WithoutOutlines(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto* frame = qobject_cast<const QGroupBox*>(widget())) {
                return frame->title();
            }
        }
        return QAccessibleWidget::text(t);
    }
    [[nodiscard]] int childCount() const override { return int(kept().size()); }
    [[nodiscard]] QAccessibleInterface* child(int index) const override {
        return kept().value(index);
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
        return int(kept().indexOf(child));
    }

private:
    [[nodiscard]] QList<QAccessibleInterface*> kept() const {
        QList<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            if (child != nullptr && qobject_cast<Outline*>(child->object()) == nullptr) {
                children << child;
            }
        }
        return children;
    }
};

// A label reads its text, and nothing while blank: Qt names a blank label in
// a frame after the frame's caption, so that an empty recommendation line
// read «Расчёты».
class LabelText : public QAccessibleWidget {
public:
    explicit LabelText(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? qobject_cast<const QLabel*>(widget())->text() : name;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* ownInterface(const QString& className, QObject* object) {
    if (auto* label = qobject_cast<QLabel*>(object);
        label != nullptr && qobject_cast<BlueCaptionFrame*>(label->parent()) != nullptr) {
        return new LabelText(label);
    }
    if (auto* frame = qobject_cast<BlueCaptionFrame*>(object)) {
        return new WithoutOutlines(frame, QAccessible::Grouping);
    }
    // A plain widget as a window: one of ours that no class of Qt's describes.
    auto* widget = qobject_cast<QWidget*>(object);
    if (className == u"QWidget" && widget != nullptr && widget->windowType() == Qt::Window) {
        return new WithoutOutlines(widget, QAccessible::Window);
    }
    return nullptr;
}
} // namespace

void describeToScreenReaders() {
    QAccessible::installFactory(ownInterface);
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

} // namespace platform

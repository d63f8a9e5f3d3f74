#pragma once
// The controls the windows are built of, beyond Qt's own: the label whose
// change event runs on every real change of its text, the blue-captioned frame,
// the pure blue of goal lines, frame captions and the recommendation line, the
// box drawn around a label, the button that Enter presses and the result box
// that shows its text from the beginning; and what a screen reader is told of
// the windows and frames.

#include <QColor>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

class QLineEdit;
class QPushButton;
class QWidget;

namespace platform {

// Pure blue, colour 9 of the 16-colour palette.
inline constexpr QColor kColour9{0, 0, 255};

// A label with a change event: setCaption() emits changed() when, and only
// when, the text really changes.
class ChangeLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setCaption(const QString& text);

signals:
    void changed();
};

void setTextColour(QWidget* widget, QColor colour);

// A frame drawn the classic way: an etched border whose top line runs at half
// the caption's height, and the blue caption on that line, interrupting it.
// The layouts were drawn for this frame; a style's group box puts its caption
// above the border and so moves the line down through the controls. The
// colour goes into the caption alone, not into a palette that the controls
// inside would inherit.
class BlueCaptionFrame : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

    // Where the caption stands, in the frame's coordinates.
    [[nodiscard]] QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A box drawn around a label, behind it: a picture only, which a screen
// reader passes over (Qt would name it after the frame it lies in).
class Outline : public QFrame {
    Q_OBJECT
public:
    explicit Outline(QWidget* parent);
};

// Called once the QApplication exists: a screen reader meets each window of
// our own as a window named by its title (Qt reports a plain widget as a
// filler) and each blue-captioned frame as a group named by its caption, and
// none of the outlines.
void describeToScreenReaders();

// From now on Return and the keypad's Enter press the button while it has the
// focus, as on Windows; Qt's own buttons take Space alone. The button does not
// become a default button: none is drawn as one, and Enter elsewhere presses
// nothing.
void pressedByEnter(QPushButton* button);

// Writes a result into its box so that the box shows the beginning of the
// text: QLineEdit::setText() leaves the cursor at the end and scrolls a long
// text so that its first digits are hidden.
void writeResult(QLineEdit* box, const QString& text);

// From now on the box's tooltip shows its whole text whenever the text does
// not fit the box, and nothing when it fits.
void showWholeTextAsToolTip(QLineEdit* box);

} // namespace platform

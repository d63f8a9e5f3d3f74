#pragma once
// Small widget helpers shared by all windows: the label whose change event
// runs on every real change of its text, the pure blue of goal lines, frame
// captions and the recommendation line, and the look of the application.

#include <QColor>
#include <QGroupBox>
#include <QLabel>

class QLineEdit;
class QPushButton;
class QWidget;

namespace platform {

// Colour 9 of the old 16-colour palette, pure blue.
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

// From now on Return and the keypad's Enter press the button while it has the
// focus, as on Windows; Qt's own buttons take Space alone. The button does not
// become a default button: none is drawn as one, and Enter elsewhere presses
// nothing.
void pressedByEnter(QPushButton* button);

// Writes a result into its box so that the box shows the beginning of the
// text, as the old text boxes did: QLineEdit::setText() leaves the cursor at
// the end and scrolls a long text so that its first digits are hidden.
void writeResult(QLineEdit* box, const QString& text);

// From now on the box's tooltip shows its whole text whenever the text does
// not fit the box, and nothing when it fits.
void showWholeTextAsToolTip(QLineEdit* box);

// A window that keeps the size its layout gives it and offers no maximise
// button: nothing in it would follow a larger size. Minimising stays.
void keepLayoutSize(QWidget* window);

// Shows a window, brought back from a minimised state, in front and active.
void bringToFront(QWidget* window);

// Called before the QApplication exists: on Windows, unless the user has
// chosen a platform, Qt's windows platform draws text with FreeType, as Linux
// does, instead of GDI.
void chooseFontEngine();

// On a web page, where nothing places windows, puts a shown window whole on
// the page: the first at its top-left corner, a later one beside the window
// `after`, or below it where the page is too narrow, so that both stay in
// reach, and a step down and right of any window already there. Elsewhere
// the desktop places windows, and this does nothing.
void placeOnPage(QWidget* window, const QWidget* after = nullptr);

// Style, font and Qt's texts in Russian for the whole program, set once
// before the first window.
void setUpApplication();

// Runs the event loop until the last window has closed, and returns the
// program's exit code; on Wayland it ends the process itself (see there).
int runEventLoop();

} // namespace platform

#pragma once
// Small widget helpers shared by all windows: the label whose change event
// runs on every real change of its text, the pure blue of goal lines, frame
// captions and the recommendation line, and the look of the application.

#include <QColor>
#include <QGroupBox>
#include <QLabel>

class QStyleOptionGroupBox;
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

// A frame whose caption is blue. The colour goes into the caption alone, not
// into a palette that the controls inside would inherit: a palette of its own
// per window would also make the style cache its pictures anew for every
// window opened.
class BlueCaptionFrame : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void initStyleOption(QStyleOptionGroupBox* option) const override;
};

// Style and font of the whole program, set once before the first window.
void setUpApplication();

} // namespace platform

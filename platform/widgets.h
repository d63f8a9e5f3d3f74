#pragma once
// Small widget helpers shared by all windows: the label whose change event
// runs on every real change of its text, the pure blue of goal lines, frame
// captions and the recommendation line, and the look of the application.

#include <QColor>
#include <QLabel>

class QApplication;
class QGroupBox;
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

// A frame caption in its own colour, while the controls in the frame keep the
// application's text colour.
void setCaptionColour(QGroupBox* frame, QColor colour);

// Style and font of the whole program, set once before the first window.
void setUpApplication(QApplication& app);

} // namespace platform

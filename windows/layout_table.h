#pragma once
// Controls from a layout table: each row becomes a named control, placed in
// twips in the window or in one of its frames; each text box gets the name a
// screen reader says for it, worked out from the captions beside it; and a
// window's keyboard order is set from a list of names.

#include "platform/twips.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace windows {

// One row of a layout table.
struct Control {
    enum class Kind {
        Frame,        // QGroupBox with a blue caption
        Label,        // static text, wrapped at word boundaries, from the top left
        GoalLine,     // blue label with a change event
        ChangeLabel,  // label with a change event
        Shape,        // rectangle outline
        Option,       // sensor-format option button
        TextBox,      // input: its change empties the recommendation line
        Result,       // editable result (Фокус): its change runs nothing
        LockedResult, // result the user cannot change
        Button,
        Recommendation // the blue recommendation line
    };
    Kind kind;
    QString name; // objectName, in Russian
    QString text;
    platform::Twips geometry;
    QString parent = {}; // a frame's name, or empty for the window itself

    // A text box: an input or a result.
    [[nodiscard]] bool isBox() const {
        return kind == Kind::TextBox || kind == Kind::Result || kind == Kind::LockedResult;
    }
};

// What the controls' change events run in the window.
struct ChangeEvents {
    // A goal line, a label with a change event or an option button changed.
    std::function<void()> blankResults;
    // The text of a text box changed.
    std::function<void()> blankRecommendation;
};

// Creates the table's controls in the window, in the order of the table: a
// frame comes before the controls placed in it.
void buildControls(QWidget* window, const std::vector<Control>& layout, const ChangeEvents& events);

// The window's control of that name, which the window's own tables promise.
[[nodiscard]] QWidget* namedControl(const QWidget* window, const QString& name);

// Sets the window's keyboard order to the controls of these names, and puts
// the focus on the first of them, which holds it when the window opens.
void setKeyboardOrder(const QWidget* window, const QStringList& order);

} // namespace windows

#pragma once
// The windows on a web page as a screen reader reads them, taken from Qt's
// own accessibility interfaces: each control with its role, name, value,
// state and place, in the order a reader reads the window (row by row from
// its top), which the page's own script keeps as elements of its own; and
// what a screen reader does to one, done through the control's own actions.
// Web build only.

#include <QList>
#include <QString>

#include <string>

class QWidget;

namespace platform {

// The program's windows on the page, menus and tooltips left out.
QList<QWidget*> shownWindows();

// The on-screen keyboard a control asks for: "decimal", "numeric" or "text".
QString inputModeOf(const QWidget* widget);

// The id by which accessibleTree() names a control.
QString accessibleId(const QObject* control);

// Every shown window and its controls, open menus too, as JSON for the
// page's script.
std::string accessibleTree();

// Does to the control with that id what a screen reader asks ("press" a
// button or menu entry, which opens or closes an entry's submenu; "focus" a
// box; "text" typed into it; "close" a window); false for a control not there, not enabled,
// or behind an open box.
bool act(const std::string& id, const std::string& action, const std::string& text);

} // namespace platform

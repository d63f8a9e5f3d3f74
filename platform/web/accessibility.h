#pragma once
// The windows on a web page as a screen reader reads them: each control with
// its role, name, value and place, which the page's own script keeps as
// elements of its own, and what a screen reader does to one, done as the
// user's click or typing would. Web build only.

#include <QList>
#include <QString>

#include <string>

class QWidget;

namespace platform {

// The program's windows on the page, menus and tooltips left out.
QList<QWidget*> shownWindows();

// The on-screen keyboard a control asks for: "decimal", "numeric" or "text".
QString inputModeOf(const QWidget* widget);

// Every shown window and its controls, as JSON for the page's script.
std::string accessibleTree();

// Does to the control with that id what a screen reader asks ("press" a
// button or menu entry, "focus" a box, "text" typed into it); false for a
// control not there, not enabled, or behind an open box.
bool act(const std::string& id, const std::string& action, const std::string& text);

} // namespace platform

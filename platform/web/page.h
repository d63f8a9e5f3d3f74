#pragma once
// What the program does on a web page that a desktop does for it: the page
// says when the last window has closed, a text box asks the phone for the
// right on-screen keyboard, Alt alone opens the menu, the windows stay in
// reach when the page changes size, and the page's copy of the
// controls for a screen reader (accessibility.h) follows every change.
// Web build only.

class QSize;
class QWidget;

namespace platform {

// The page as the user sees it, in CSS pixels: Qt's screen may have grown
// past it to hold a window dragged over its edge.
QSize pageSize();

// Called once the main window is shown, before the event loop runs.
void setUpWebPage(QWidget* mainWindow);

} // namespace platform

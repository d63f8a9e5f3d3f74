#pragma once
// What the program does on a web page that a desktop does for it: the page
// says when the last window has closed. Web build only.

class QWidget;

namespace platform {

// Called once the main window is shown, before the event loop runs.
void setUpWebPage(QWidget* mainWindow);

} // namespace platform

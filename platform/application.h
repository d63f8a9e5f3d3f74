#pragma once
// The program's start and end: the font engine chosen before the
// QApplication exists, the style, font, icon and Qt's texts set once after
// it, the first window shown, and the event loop with the way the process
// ends.

#include <memory>

class QApplication;
class QWidget;

namespace platform {

// Makes the program's QApplication. Where Qt can open no window system (no
// display named, or a DISPLAY or WAYLAND_DISPLAY that names one no longer
// there), says so in one line and ends the process with status 1; Qt itself
// would advise a reinstall and abort. A platform the user chose is Qt's to
// report on: its own messages, then status 1.
std::unique_ptr<QApplication> openApplication(int& argc, char* argv[]);

// Called before openApplication(): on Windows, unless the user has
// chosen a platform, Qt's windows platform draws text with FreeType, as Linux
// does, instead of GDI.
void chooseFontEngine();

// Style, font and Qt's texts in Russian for the whole program, set once
// before the first window.
void setUpApplication();

// Shows the program's first window; on a web page it is placed on the page
// and the page set up around it (web/page.h).
void showMainWindow(QWidget* window);

// Runs the event loop until the last window has closed, and returns the
// program's exit code, the main window gone before the application; on
// Wayland it ends the process itself (see there). On a web page both stay
// for the page's life.
int runEventLoop(std::unique_ptr<QApplication> app, std::unique_ptr<QWidget> mainWindow);

} // namespace platform

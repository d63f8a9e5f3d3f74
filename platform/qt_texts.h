#pragma once
// Russian for Qt's own texts that the program shows (a text box's menu, a
// message box's button, the actions a screen reader offers), from our own
// translation embedded in the program.

namespace platform {

// Installs the translation; once, before the first window.
void installQtTexts();

} // namespace platform

#pragma once
// The program's two icons, drawn for it in 16 colours at 32 x 32: a camera for
// the main window and the program, a lens for the calculation windows.

#include <QIcon>

namespace platform {

QIcon programIcon();
QIcon calculationIcon();

} // namespace platform

#pragma once
// The program's two icons, rendered from SVG at every common size and built
// in as a resource: a camera for the main window and the program, a lens for
// the calculation windows.

#include <QIcon>

namespace platform {

QIcon programIcon();
QIcon calculationIcon();

} // namespace platform

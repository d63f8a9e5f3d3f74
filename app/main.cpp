/*
 * Starts the program in a fixed order: font engine, application, style and font, first window,
 * event loop.
 */
#include "platform/application.h"
#include "selection/forma1.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[]) {
    platform::chooseFontEngine();
    auto app = platform::openApplication(argc, argv);
    platform::setUpApplication();
    auto forma1 = std::make_unique<selection::Forma1>();
    platform::showMainWindow(forma1.get());
    // Ownership moves too: on a web page exec() unwinds this stack, which would destroy both.
    return platform::runEventLoop(std::move(app), std::move(forma1));
}

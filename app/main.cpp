#include "platform/application.h"
#include "selection/forma1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    platform::chooseFontEngine();
    const auto app = platform::openApplication(argc, argv);
    platform::setUpApplication();
    selection::Forma1 forma1;
    platform::showMainWindow(&forma1);
    return platform::runEventLoop();
}

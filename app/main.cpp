#include "platform/application.h"
#include "selection/forma1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (platform::reportMissingDisplay(argc, argv)) {
        return 1;
    }
    platform::chooseFontEngine();
    QApplication app(argc, argv);
    platform::setUpApplication();
    selection::Forma1 forma1;
    platform::showMainWindow(&forma1);
    return platform::runEventLoop();
}

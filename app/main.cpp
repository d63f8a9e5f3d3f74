#include "platform/application.h"
#include "platform/window_placement.h"
#include "selection/forma1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    platform::chooseFontEngine();
    QApplication app(argc, argv);
    platform::setUpApplication();
    selection::Forma1 forma1;
    forma1.setVisible(true); // not show(): on a web page that fills the page
    platform::placeOnPage(&forma1);
    return platform::runEventLoop();
}

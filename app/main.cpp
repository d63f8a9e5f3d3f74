#include "platform/application.h"
#include "platform/window_placement.h"
#include "selection/forma1.h"
#ifdef Q_OS_WASM
#include "platform/web_page.h"
#endif

#include <QApplication>

int main(int argc, char* argv[]) {
    platform::chooseFontEngine();
    QApplication app(argc, argv);
    platform::setUpApplication();
    selection::Forma1 forma1;
    forma1.setVisible(true); // not show(): on a web page that fills the page
    platform::placeOnPage(&forma1);
#ifdef Q_OS_WASM
    platform::setUpWebPage(&forma1);
#endif
    return platform::runEventLoop();
}

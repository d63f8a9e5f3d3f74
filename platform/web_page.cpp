#include "platform/web_page.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <emscripten/val.h>

#include <string>

using namespace Qt::StringLiterals;
using emscripten::val;

namespace platform {

namespace {

QPointer<QWidget> mainWindow;

// The page's own script (loader.js) offers these; a page
// without them (a test's page) gets nothing.
void callPage(const char* function, const val& argument = val::undefined()) {
    const val page = val::global("lenscalcPage");
    if (page.isUndefined() || page[function].isUndefined()) {
        return;
    }
    page.call<void>(function, argument);
}

// The on-screen keyboard a control asks for.
QString inputModeOf(const QWidget* widget) {
    const auto hints = Qt::InputMethodHints(widget->inputMethodQuery(Qt::ImHints).toInt());
    if (hints & Qt::ImhDigitsOnly) {
        return u"numeric"_s;
    }
    if (hints & (Qt::ImhFormattedNumbersOnly | Qt::ImhPreferNumbers)) {
        return u"decimal"_s;
    }
    return u"text"_s;
}

} // namespace

void setUpWebPage(QWidget* mainWindow_) {
    mainWindow = mainWindow_;
    // The last window closed ends the program, as on the desktop; on a page
    // the loop cannot return to main(), so the page says the calculator has
    // closed and offers to start it again instead of quitting under it.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, [] {
        QApplication::closeAllWindows();
        callPage("closed");
    });
    // The phone's keyboard for what the box takes: digits and a separator
    // for a number.
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (now != nullptr && now->testAttribute(Qt::WA_InputMethodEnabled)) {
            callPage("setInputMode", val(inputModeOf(now).toStdString()));
        }
    });
}

} // namespace platform

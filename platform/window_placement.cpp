#include "platform/window_placement.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/page.h"
#endif

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// Windows opened one after another step down and right by this much, so that
// the title bar of each stays in sight.
constexpr int kStep = 24;

} // namespace

void keepLayoutSize(QWidget* window) {
    if (QLayout* layout = window->layout()) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
}

void bringToFront(QWidget* window) {
    // show(), raise() and activateWindow() leave a minimised window minimised.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->setVisible(true); // not show(): on a web page that fills the page
    window->raise();
    window->activateWindow();
}

void stepFromLastWindow(QWidget* window) {
#ifdef __EMSCRIPTEN__
    Q_UNUSED(window); // placeOnPage places it
#else
    // The desktop places the first window; some window systems put every
    // later one in the same place, where it hides the one before. A window
    // opened while the one placed last is still open stands a step down and
    // right of it, and starts again at the screen's corner where that step
    // would leave the screen. Given before the window is first shown, the
    // place is the program's own, which window managers keep.
    static QPointer<QWidget> last;
    if (last != nullptr && last != window && last->isVisible()) {
        const QRect screen = last->screen()->availableGeometry();
        QPoint at = last->frameGeometry().topLeft() + QPoint(kStep, kStep);
        // Not shown yet, the window has no frame: it gets one as the last one's.
        const QSize framed = window->size() + (last->frameGeometry().size() - last->size());
        if (!screen.contains(QRect(at, framed))) {
            at = screen.topLeft();
        }
        window->move(at);
    }
    last = window;
#endif
}

void placeOnPage(QWidget* window, const QWidget* after) {
#ifdef __EMSCRIPTEN__
    constexpr int kGap = 8;
    QPoint at(kGap, kGap);
    if (after != nullptr) {
        const QRect previous = after->frameGeometry();
        const QSize page = pageSize();
        at = previous.topRight() + QPoint(kGap + 1, 0);
        if (at.x() + window->frameGeometry().width() > page.width()) {
            at = previous.bottomLeft() + QPoint(0, kGap + 1);
        }
    }
    const auto taken = [&] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [&](const QWidget* other) {
            return other != window && other->isVisible() && other->frameGeometry().topLeft() == at;
        });
    };
    while (taken()) {
        at += QPoint(kStep, kStep);
    }
    window->move(at);
#else
    Q_UNUSED(window);
    Q_UNUSED(after);
#endif
}

} // namespace platform

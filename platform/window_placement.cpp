#include "platform/window_placement.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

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

void placeOnPage(QWidget* window, const QWidget* after) {
#ifdef __EMSCRIPTEN__
    constexpr int kGap = 8;
    QPoint at(kGap, kGap);
    if (after != nullptr) {
        const QRect previous = after->frameGeometry();
        const QRect page = window->screen()->availableGeometry();
        at = previous.topRight() + QPoint(kGap + 1, 0);
        if (at.x() + window->frameGeometry().width() > page.right()) {
            at = previous.bottomLeft() + QPoint(0, kGap + 1);
        }
    }
    // Windows opened one after another step down and right, so that the
    // title bar of each stays in sight.
    constexpr int kStep = 24;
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

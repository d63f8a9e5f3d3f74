#include "platform/web/windows_in_reach.h"

#include "platform/web/accessibility.h"
#include "platform/window_placement.h"

#include <QDialog>
#include <QRect>

#include <algorithm>

namespace platform {

namespace {

bool whole(const QRect& frame, const QSize& page) {
    return frame.left() >= 0 && frame.top() >= 0 && frame.right() < page.width() &&
           frame.bottom() < page.height();
}

} // namespace

// Windows are placed again when the page changes size, and a window when it
// opens: Qt places it on its screen, which may have grown past the page for
// a window dragged over its edge.
void WindowsInReach::update(const QSize& page) {
    const bool resized = page != m_page;
    m_page = page;
    QList<QPointer<QWidget>> placed;
    for (QWidget* window : shownWindows()) {
        const bool first = !m_framed.contains(window);
        if (first) {
            m_framed.append(window);
        }
        if (!(first && placeFirstShown(window)) && (resized || !m_placed.contains(window))) {
            placeAgain(window, page);
        }
        placed.append(window);
    }
    m_placed = std::move(placed);
    m_framed.removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
}

// A window that no longer lies whole on the page it has changed size for is
// placed as a new one is (window_placement.h); a box goes where it fits.
void WindowsInReach::placeAgain(QWidget* window, const QSize& page) const {
    const QRect frame = window->frameGeometry();
    if (whole(frame, page) || window == m_mainWindow || m_mainWindow == nullptr) {
        return;
    }
    if (qobject_cast<QDialog*>(window) != nullptr) {
        const int x = std::clamp(frame.x(), 0, std::max(0, page.width() - frame.width()));
        const int y = std::clamp(frame.y(), 0, std::max(0, page.height() - frame.height()));
        window->move(x, y);
        return;
    }
    placeBeside(window, m_mainWindow);
}

// Qt for the web learns a window's frame, which it draws itself, only once
// the window is shown, and a window moved before that has its client area,
// not its frame, where it was put: first shown, a window is placed again,
// by its frame.
bool WindowsInReach::placeFirstShown(QWidget* window) const {
    if (m_mainWindow == nullptr || qobject_cast<QDialog*>(window) != nullptr) {
        return false;
    }
    if (window == m_mainWindow) {
        placeOnPage(window);
    } else {
        placeBeside(window, m_mainWindow);
    }
    return true;
}

} // namespace platform

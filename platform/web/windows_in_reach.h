#pragma once
// The windows on a web page kept in reach: a window placed as a new one is,
// once Qt knows its frame, and again when the page changes size and no
// longer holds it whole. Web build only.

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace platform {

// The margin between the windows and the page's edges.
constexpr int kGap = 8;

class WindowsInReach {
public:
    explicit WindowsInReach(QWidget* mainWindow) : m_mainWindow(mainWindow) {}

    // Places the shown windows on a page of that size, in CSS pixels.
    void update(const QSize& page);

private:
    void placeAgain(QWidget* window, const QSize& page) const;
    bool placeFirstShown(QWidget* window) const;

    QPointer<QWidget> m_mainWindow;
    QSize m_page;
    QList<QPointer<QWidget>> m_placed;
    QList<QPointer<QWidget>> m_framed; // every window shown so far
};

} // namespace platform

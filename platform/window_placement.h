#pragma once
// Where the windows stand and how they come forward: a window keeps the size
// of its layout, a window already open comes back to the front, and a new
// calculation window opens beside the main window by one rule on the
// desktop and on a web page.

#include <QRect>

#include <functional>

class QWidget;

namespace platform {

// A window that keeps the size its layout gives it and offers no maximise
// button: nothing in it would follow a larger size. Minimising stays.
void keepLayoutSize(QWidget* window);

// Shows a window, brought back from a minimised state, in front and active.
void bringToFront(QWidget* window);

// What windows are placed in: on a desktop the screen's available area (a
// panel's room left out), on a web page the page as the user sees it, which
// grows downwards, as a page scrolls, for a window that does not fit.
struct PlacingArea {
    QRect rect;
    bool growsDownwards = false;
};

// The web page names its own area; elsewhere it is the main window's screen's.
void setPlacingArea(std::function<PlacingArea()> area);

// Places a calculation window, before it is first shown (or again, on a web
// page that no longer holds it), so that the main window stays in reach: to
// the main window's right where it fits whole, else below it, else to its
// left; a later one at the first of these places not taken, else a step
// down and right of the one placed last, starting again at the next place
// beside the main window where a step would leave the area; where the area
// is too narrow for a step to the right, below the one before. Never exactly
// on another window, and whole in the area where the area can hold it.
void placeBeside(QWidget* window, const QWidget* mainWindow);

// On a web page, where nothing places windows, puts the main window at the
// page's top-left corner. Elsewhere the desktop places it.
void placeOnPage(QWidget* mainWindow);

} // namespace platform

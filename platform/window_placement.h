#pragma once
// Where the windows stand and how they come forward: a window keeps the size
// of its layout, a window already open comes back to the front, and on a web
// page, where nothing places windows, each finds its place on the page.

class QWidget;

namespace platform {

// A window that keeps the size its layout gives it and offers no maximise
// button: nothing in it would follow a larger size. Minimising stays.
void keepLayoutSize(QWidget* window);

// Shows a window, brought back from a minimised state, in front and active.
void bringToFront(QWidget* window);

// Called before a new window is first shown: on a desktop, which places
// windows, a window opened while the one placed before it is still open
// stands a step down and right of that one, so that it hides nothing.
void stepFromLastWindow(QWidget* window);

// On a web page, where nothing places windows, puts a shown window whole on
// the page: the first at its top-left corner, a later one beside the window
// `after`, or below it where the page is too narrow, so that both stay in
// reach, and a step down and right of any window already there. Elsewhere
// the desktop places windows, and this does nothing.
void placeOnPage(QWidget* window, const QWidget* after = nullptr);

} // namespace platform

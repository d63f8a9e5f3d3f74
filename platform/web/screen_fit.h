#pragma once
// Qt's screen on a web page, sized to hold every window whole. Web build only.

namespace platform {

// Qt's screen, and the page's element it fills, grow past the page to hold
// every window whole; the page scrolls to what does not fit on it.
void fitCanvas();

} // namespace platform

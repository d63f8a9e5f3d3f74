// Counts the bells the X server rings until a window with the given title is
// mapped, and prints the count. The server handles one client's requests in
// order: a program that rings before it maps its notice has rung, in this
// count, by the time the notice's window is mapped. Prints "listening" once
// it hears both, so that the program is started only then.
//   bells_before_window TITLE       (in a display without a window manager)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <string_view>

namespace {

// A window may be gone before its title is read.
int ignore(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

bool titled(Display* display, Window window, std::string_view title) {
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    bool same = false;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &value) == Success &&
        value != nullptr) {
        same = std::string_view(reinterpret_cast<const char*>(value), count) == title;
    }
    if (value != nullptr) {
        XFree(value);
    }
    return same;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s TITLE\n", argv[0]);
        return 2;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    Display* display = XkbOpenDisplay(nullptr, &eventBase, &errorBase, &major, &minor, nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no display with the XKB extension\n");
        return 1;
    }
    if (XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask) == False) {
        std::fprintf(stderr, "the server does not report bells\n");
        return 1;
    }
    XSetErrorHandler(ignore);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    std::printf("listening\n");
    std::fflush(stdout);
    int bells = 0;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == eventBase) {
            if (reinterpret_cast<const XkbEvent*>(&event)->any.xkb_type == XkbBellNotify) {
                ++bells;
            }
        } else if (event.type == MapNotify && titled(display, event.xmap.window, argv[1])) {
            std::printf("%d\n", bells);
            XCloseDisplay(display);
            return 0;
        }
    }
}

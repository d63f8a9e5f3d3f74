// The main window of the running program, read off the X display, is the one
// the tests draw: the program's own start sets the style, the font and its
// hinting that the tests' set-up sets, whatever the desktop asks for.
//   window_picture -platform xcb WINDOW-ID SAVE-AS.png

#include "selection/forma1.h"
#include "tests/support/gui.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScreen>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: window_picture -platform xcb WINDOW-ID SAVE-AS.png\n", stderr);
        return 2;
    }
    testing::setUpGuiTest();
    selection::Forma1 forma1;
    // Laid out as when shown, never mapped: nothing of ours covers the window read.
    forma1.setAttribute(Qt::WA_DontShowOnScreen);
    forma1.show();
    const QImage expected = forma1.grab().toImage().convertToFormat(QImage::Format_RGB32);

    bool ok = false;
    const WId window = args[1].toULongLong(&ok, 0);
    if (!ok) {
        std::fprintf(stderr, "not a window ID: %s\n", qPrintable(args[1]));
        return 2;
    }
    // The window may be mapped before it is painted: it is read until it
    // shows the picture, or for 20 s.
    QImage seen;
    QStringList differ;
    const QDeadlineTimer deadline(20000);
    do {
        seen = QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(
            QImage::Format_RGB32);
        differ = seen.size() == expected.size() ? testing::pixelsThatDiffer(seen, expected)
                                                : QStringList{u"the size"_s};
        if (differ.isEmpty()) {
            std::printf("the window is drawn as the tests draw it (%dx%d)\n", seen.width(),
                        seen.height());
            return 0;
        }
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    seen.save(args[2]);
    std::fprintf(
        stderr,
        "the window (%dx%d, saved as %s) differs from the tests' (%dx%d) in %d pixels: %s\n",
        seen.width(), seen.height(), qPrintable(args[2]), expected.width(), expected.height(),
        int(differ.size()), qPrintable(differ.mid(0, 8).join(u"; "_s)));
    return 1;
}

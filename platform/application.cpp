#include "platform/application.h"

#include "lenscalc_config.h"
#include "platform/controls.h"
#include "platform/icons.h"
#include "platform/qt_texts.h"
#include "platform/window_placement.h"
#ifdef Q_OS_WASM
#include "platform/web/page.h"
#endif

#include <QApplication>
#include <QFontDatabase>
#include <QStyleFactory>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// What Qt says while it opens the window system, held back until it is known
// whether it opened: where it did not, the user reads one line of ours, not
// Qt's half-dozen about plugins and a reinstall.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};
std::mutex heldLock;
std::vector<HeldMessage> held;
QtMessageHandler qtHandler = nullptr;
bool platformChosen = false;

// A platform chosen by the user (-platform, QT_QPA_PLATFORM) is Qt's to
// report on: its messages name it and the platforms there are.
bool choosesPlatform(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return true;
        }
    }
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// NAME=value as the user set it, with anything unprintable shown as '?': the
// value goes to the user's terminal.
QString named(const char* name) {
    QString value = qEnvironmentVariable(name);
    for (QChar& c : value) {
        if (!c.isPrint()) {
            c = u'?';
        }
    }
    return QString::fromLatin1(name) + u'=' + value;
}

QString missingDisplay() {
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    QString why;
    if (x11 && wayland) {
        why = u"не удалось открыть ни %1, ни %2"_s.arg(named("WAYLAND_DISPLAY"), named("DISPLAY"));
    } else if (x11 || wayland) {
        why = u"не удалось открыть "_s + named(x11 ? "DISPLAY" : "WAYLAND_DISPLAY");
    } else {
        why = u"не заданы DISPLAY и WAYLAND_DISPLAY"_s;
    }
    return u"lenscalc: нет дисплея для окон ("_s + why +
           u"): запустите калькулятор в графическом сеансе\n"_s;
}

void replayHeld() {
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                         m.category.constData());
        qtHandler(m.type, context, m.text);
    }
    held.clear();
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard<std::mutex> lock(heldLock);
    if (type == QtFatalMsg) {
        // Qt could open no platform and would abort. Ending here, with status
        // 1, leaves no core dump and tells a script that the start failed.
        if (platformChosen) {
            replayHeld();
            qtHandler(type, context, text);
        } else {
            std::fputs(missingDisplay().toUtf8().constData(), stderr);
        }
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({type, context.file, context.function, context.category, context.line, text});
}

} // namespace

std::unique_ptr<QApplication> openApplication(int& argc, char* argv[]) {
    platformChosen = choosesPlatform(argc, argv);
    qtHandler = qInstallMessageHandler(holdMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qtHandler);
    const std::lock_guard<std::mutex> lock(heldLock);
    replayHeld();
    return app;
}

void chooseFontEngine() {
#ifdef Q_OS_WIN
    // GDI draws the program's font paler and with other widths than FreeType:
    // under it the enabled and the disabled captions look alike and the
    // wrapped texts break elsewhere than the layouts were drawn for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    }
#endif
}

void setUpApplication() {
    installQtTexts();
    describeToScreenReaders();
    // One style everywhere, so that the layouts look alike on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
    }
    // The layouts were drawn for a small, narrow font: a condensed Cyrillic face
    // at 10 device-independent pixels fits every caption whole, and scales with
    // the screen like the twips do. The program brings its own copy, so that the
    // captions fit on systems that lack it.
    const int id =
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/DejaVuSansCondensed.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qWarning("lenscalc: the embedded font could not be loaded; captions may not fit");
    }
    // Some font databases file the face under its typographic family, "DejaVu
    // Sans", beside the wider faces of that name: the stretch picks ours.
    QFont font(families.value(0, QStringLiteral("DejaVu Sans Condensed")));
    font.setStretch(QFont::SemiCondensed);
    font.setPixelSize(10);
    // The glyphs are fitted to the pixel grid vertically only, with their true
    // widths: every platform and every desktop's font settings then break and
    // fit the captions alike.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(font);
    QApplication::setWindowIcon(programIcon());
    // The desktop ties the windows to the menu entry by the application ID.
    QGuiApplication::setDesktopFileName(QStringLiteral(LENSCALC_APP_ID));
}

void showMainWindow(QWidget* window) {
    window->setVisible(true); // not show(): on a web page that fills the page
    placeOnPage(window);
#ifdef Q_OS_WASM
    setUpWebPage(window);
#endif
}

#ifdef Q_OS_WASM
namespace {
// What the page keeps for its life (runEventLoop).
struct {
    QApplication* app = nullptr;
    QWidget* mainWindow = nullptr;
} keptByThePage;
} // namespace
#endif

int runEventLoop(std::unique_ptr<QApplication> app, std::unique_ptr<QWidget> mainWindow) {
#ifdef Q_OS_WASM
    // On a page exec() hands the browser its loop back by unwinding the stack
    // with a JavaScript exception, which WebAssembly's own exceptions clean
    // up after as after any other: what the stack owned would go with it.
    // The page keeps the application and its main window.
    keptByThePage = {app.release(), mainWindow.release()};
#endif
    const int code = QApplication::exec();
    // Qt's Wayland platform (6.4, and still 6.8) stops its two event threads when the
    // application object goes; when the last window closes just as one of
    // them is handed a read of the display, that read is never cancelled and
    // the other thread waits for it in wl_display_read_events for good: the
    // process never ends. The event loop has ended and nothing is left to save,
    // so on Wayland the process ends here, before that clean-up.
    if (QGuiApplication::platformName().startsWith(u"wayland")) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    mainWindow.reset();
    app.reset();
    return code;
}

} // namespace platform

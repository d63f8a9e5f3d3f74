#include "platform/web/page.h"

#include "platform/web/accessibility.h"
#include "platform/web/alt_menu.h"
#include "platform/web/page_script.h"
#include "platform/web/reader_copy.h"
#include "platform/web/screen_fit.h"
#include "platform/web/windows_in_reach.h"
#include "platform/window_placement.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <emscripten/val.h>

using namespace Qt::StringLiterals;
using emscripten::val;

namespace platform {

namespace {

// Qt's wasm platform activates a window as it opens, before Qt has marked it
// visible; QApplication then finds the window's focused control hidden and
// gives the focus to the next one. It goes back to the control the window
// meant to start on.
void keepOpeningFocus(QObject* context, QWidget* widget, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && widget->isWindow() && !widget->isVisible()) {
        QPointer<QWidget> meant = widget->focusWidget();
        QTimer::singleShot(0, context, [opened = QPointer<QWidget>(widget), meant] {
            if (opened != nullptr && meant != nullptr && opened->isActiveWindow() &&
                meant->isVisible() && opened->focusWidget() != meant) {
                meant->setFocus(Qt::ActiveWindowFocusReason);
            }
        });
    }
}

// Brings the page in step with the windows a moment after they change: the
// windows' places first, then the screen's size that holds them, then the
// screen reader's copy of what they show.
class PageSync : public QObject {
public:
    PageSync(QObject* parent, QWidget* mainWindow) : QObject(parent), m_windows(mainWindow) {
        m_sync.setSingleShot(true);
        m_sync.setInterval(30);
        connect(&m_sync, &QTimer::timeout, this, &PageSync::sync);
    }

    void sync() {
        m_windows.update(pageSize());
        fitCanvas();
        m_readerCopy.update();
    }

    void schedule() {
        if (!m_sync.isActive()) {
            m_sync.start();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The screen reader's copy hears of its changes from Qt's
        // accessibility updates; the page's size and the windows' places
        // from these.
        switch (event->type()) {
        // A key or a click may move a menu's highlight, which Qt does not
        // always tell a screen reader of.
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
            schedule();
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ActivationChange:
            if (qobject_cast<QWidget*>(watched) != nullptr &&
                static_cast<QWidget*>(watched)->isWindow()) {
                schedule();
            }
            break;
        default:
            break;
        }
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            keepOpeningFocus(this, widget, event);
        }
        return false;
    }

private:
    QTimer m_sync;
    WindowsInReach m_windows;
    ReaderCopy m_readerCopy;
};

QPointer<PageSync> thePageSync;

} // namespace

QSize pageSize() {
    const val root = val::global("document")["documentElement"];
    return {root["clientWidth"].as<int>(), root["clientHeight"].as<int>()};
}

void setUpWebPage(QWidget* mainWindow) {
    // Windows are placed on the page as the user sees it, a margin inside
    // its edges, as the main window stands; the page scrolls down to a
    // window below its bottom, never sideways.
    setPlacingArea([] {
        return PlacingArea{QRect(QPoint(0, 0), pageSize()).adjusted(kGap, kGap, -kGap, -kGap),
                           true};
    });
    // The last window closed ends the program, as on the desktop; on a page
    // the loop cannot return to main(), so the page says the calculator has
    // closed and offers to start it again instead of quitting under it.
    QApplication::setQuitOnLastWindowClosed(false);
    auto* sync = new PageSync(qApp, mainWindow);
    thePageSync = sync;
    // Every change Qt tells a screen reader of: the copy follows. Qt's own
    // copy for the page is left without them (the page hides it).
    QAccessible::installUpdateHandler([](QAccessibleEvent*) {
        if (thePageSync != nullptr) {
            thePageSync->schedule();
        }
    });
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, sync, [] {
        QApplication::closeAllWindows();
        callPage("closed");
    });
    // The phone's keyboard for what the box takes: digits and a separator
    // for a number; none for a button, an option or a result. The page's
    // focus follows the program's at once, not at the next sync.
    QObject::connect(qApp, &QApplication::focusChanged, sync, [sync](QWidget*, QWidget* now) {
        const bool typing = now != nullptr && now->testAttribute(Qt::WA_InputMethodEnabled);
        const QJsonObject focus{{u"mode"_s, typing ? inputModeOf(now) : u"none"_s},
                                {u"box"_s, typing ? accessibleId(now) : QString()}};
        callPage("setInputMode",
                 val(QJsonDocument(focus).toJson(QJsonDocument::Compact).toStdString()));
        sync->schedule();
    });
    QObject::connect(QGuiApplication::primaryScreen(), &QScreen::geometryChanged, sync,
                     [sync] { sync->schedule(); });
    qApp->installEventFilter(sync);
    qApp->installEventFilter(new AltOpensMenu(sync));
    sync->schedule();
}

} // namespace platform

#include "platform/web/page.h"

#include "platform/web/accessibility.h"
#include "platform/window_placement.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <emscripten/val.h>

#include <algorithm>
#include <string>

using namespace Qt::StringLiterals;
using emscripten::val;

namespace platform {

namespace {

QPointer<QWidget> mainWindow;

// The page's own script (loader.js, accessibility.js) offers these; a page
// without them (a test's page) gets nothing.
void callPage(const char* function, const val& argument = val::undefined()) {
    const val page = val::global("lenscalcPage");
    if (page.isUndefined() || page[function].isUndefined()) {
        return;
    }
    page.call<void>(function, argument);
}

// --- The page's size: every window in reach ---------------------------------

constexpr int kGap = 8;

bool whole(const QRect& frame, const QSize& page) {
    return frame.left() >= 0 && frame.top() >= 0 && frame.right() < page.width() &&
           frame.bottom() < page.height();
}

// A window that no longer lies whole on the page it has changed size for is
// placed as a new one is (window_placement.h); a box goes where it fits.
void placeAgain(QWidget* window, const QSize& page) {
    const QRect frame = window->frameGeometry();
    if (whole(frame, page) || window == mainWindow || mainWindow == nullptr) {
        return;
    }
    if (qobject_cast<QDialog*>(window) != nullptr) {
        const int x = std::clamp(frame.x(), 0, std::max(0, page.width() - frame.width()));
        const int y = std::clamp(frame.y(), 0, std::max(0, page.height() - frame.height()));
        window->move(x, y);
        return;
    }
    placeBeside(window, mainWindow);
}

// Qt for the web learns a window's frame, which it draws itself, only once
// the window is shown, and a window moved before that has its client area,
// not its frame, where it was put: first shown, a window is placed again,
// by its frame.
bool placeFirstShown(QWidget* window) {
    if (mainWindow == nullptr || qobject_cast<QDialog*>(window) != nullptr) {
        return false;
    }
    if (window == mainWindow) {
        placeOnPage(window);
    } else {
        placeBeside(window, mainWindow);
    }
    return true;
}

// Qt's screen, and the page's element it fills, grow past the page to hold
// every window whole; the page scrolls to what does not fit on it.
void fitCanvas() {
    const QSize page = pageSize();
    QRect all(QPoint(0, 0), page);
    for (const QWidget* window : shownWindows()) {
        all |= window->frameGeometry().adjusted(0, 0, kGap, kGap);
    }
    QJsonObject size{{u"width"_s, all.right() + 1 > page.width() ? all.right() + 1 : 0},
                     {u"height"_s, all.bottom() + 1 > page.height() ? all.bottom() + 1 : 0}};
    callPage("fitCanvas", val(QJsonDocument(size).toJson(QJsonDocument::Compact).toStdString()));
}

// --- What the application watches for ---------------------------------------

class PageKeeper : public QObject {
public:
    explicit PageKeeper(QObject* parent) : QObject(parent) {
        m_sync.setSingleShot(true);
        m_sync.setInterval(30);
        connect(&m_sync, &QTimer::timeout, this, &PageKeeper::sync);
    }

    // Windows are placed again when the page changes size, and a window
    // when it opens: Qt places it on its screen, which may have grown past
    // the page for a window dragged over its edge.
    void sync() {
        const QSize page = pageSize();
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
        fitCanvas();
        std::string tree = accessibleTree();
        if (tree != m_tree) {
            m_tree = std::move(tree);
            callPage("updateAccessibility", val(m_tree));
        }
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
            windowEvent(widget, event);
        }
        return false;
    }

private:
    void windowEvent(QWidget* widget, QEvent* event) {
        QWidget* window = widget->window();
        // Qt's wasm platform activates a window as it opens, before Qt has
        // marked it visible; QApplication then finds the window's focused
        // control hidden and gives the focus to the next one. It goes back
        // to the control the window meant to start on.
        if (event->type() == QEvent::WindowActivate && widget->isWindow() && !widget->isVisible()) {
            QPointer<QWidget> meant = widget->focusWidget();
            QTimer::singleShot(0, this, [opened = QPointer<QWidget>(widget), meant] {
                if (opened != nullptr && meant != nullptr && opened->isActiveWindow() &&
                    meant->isVisible() && opened->focusWidget() != meant) {
                    meant->setFocus(Qt::ActiveWindowFocusReason);
                }
            });
        }
        // Alt alone opens the menu, as on the desktop: the menu bar takes an
        // Alt pressed with Alt already held, as the browser reports it, for
        // no Alt of its own, so the page gives it one as a desktop would.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            m_altAlone = key->key() == Qt::Key_Alt && !key->isAutoRepeat();
        } else if (event->type() == QEvent::MouseButtonPress) {
            m_altAlone = false;
        } else if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Alt && m_altAlone) {
                m_altAlone = false;
                auto* main = qobject_cast<QMainWindow*>(window);
                QMenuBar* bar = main != nullptr ? main->menuBar() : nullptr;
                // Its shortcut check, then Alt let go, put the bar in its
                // keyboard mode, where the arrows, Enter and Escape are its
                // own (Enter on «Справка» chooses it, not the window's
                // button); sent once this release has gone through.
                if (bar != nullptr && bar->activeAction() == nullptr && !bar->actions().isEmpty()) {
                    m_menuFrom = QApplication::focusWidget();
                    QTimer::singleShot(0, bar, [bar] {
                        QKeyEvent check(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
                        QCoreApplication::sendEvent(bar->window(), &check);
                        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
                        QCoreApplication::sendEvent(bar, &release);
                    });
                }
            }
        }
        // The bar gives the focus back to that control as it leaves its
        // keyboard mode, unless a box its entry opened has taken it: here a
        // box takes the focus as it opens, so the bar keeps it, and has it
        // again when the box closes. It goes back to the control then.
        if (auto* bar = qobject_cast<QMenuBar*>(widget);
            bar != nullptr && event->type() == QEvent::FocusIn && bar->activeAction() == nullptr) {
            QTimer::singleShot(0, bar, [bar, from = m_menuFrom] {
                if (bar->hasFocus() && bar->activeAction() == nullptr) {
                    if (from != nullptr && from != bar && from->window() == bar->window() &&
                        from->isVisible()) {
                        from->setFocus(Qt::MenuBarFocusReason);
                    } else {
                        bar->clearFocus();
                    }
                }
            });
        }
    }

    QTimer m_sync;
    QSize m_page;
    QList<QPointer<QWidget>> m_placed;
    QList<QPointer<QWidget>> m_framed; // every window shown so far
    std::string m_tree;
    bool m_altAlone = false;
    QPointer<QWidget> m_menuFrom; // the control Alt opened the menu from
};

QPointer<PageKeeper> theKeeper;

} // namespace

QSize pageSize() {
    const val root = val::global("document")["documentElement"];
    return {root["clientWidth"].as<int>(), root["clientHeight"].as<int>()};
}

void setUpWebPage(QWidget* mainWindow_) {
    mainWindow = mainWindow_;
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
    auto* keeper = new PageKeeper(qApp);
    theKeeper = keeper;
    // Every change Qt tells a screen reader of: the copy follows. Qt's own
    // copy for the page is left without them (the page hides it).
    QAccessible::installUpdateHandler([](QAccessibleEvent*) {
        if (theKeeper != nullptr) {
            theKeeper->schedule();
        }
    });
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, keeper, [] {
        QApplication::closeAllWindows();
        callPage("closed");
    });
    // The phone's keyboard for what the box takes: digits and a separator
    // for a number; none for a button, an option or a result. The page's
    // focus follows the program's at once, not at the next sync.
    QObject::connect(qApp, &QApplication::focusChanged, keeper, [keeper](QWidget*, QWidget* now) {
        const bool typing = now != nullptr && now->testAttribute(Qt::WA_InputMethodEnabled);
        const QJsonObject focus{{u"mode"_s, typing ? inputModeOf(now) : u"none"_s},
                                {u"box"_s, typing ? accessibleId(now) : QString()}};
        callPage("setInputMode",
                 val(QJsonDocument(focus).toJson(QJsonDocument::Compact).toStdString()));
        keeper->schedule();
    });
    QObject::connect(QGuiApplication::primaryScreen(), &QScreen::geometryChanged, keeper,
                     [keeper] { keeper->schedule(); });
    qApp->installEventFilter(keeper);
    keeper->schedule();
}

} // namespace platform

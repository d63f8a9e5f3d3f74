#include "platform/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace platform {

namespace {

// Windows opened one after another step down and right by this much, so that
// the title bar of each stays in sight.
constexpr int kStep = 24;
// Between a window and the one it stands beside.
constexpr int kGap = 8;
// No row of steps is followed further than this: a page that grows
// downwards would otherwise hold room for ever more.
constexpr int kLongestRow = 64;

// Where a window was put, and the place beside the main window that the row
// of steps it stands in started from (-1 for none).
struct Spot {
    QRect frame;
    int origin = -1;
};

// How much a candidate must leave free, most first: the whole main window,
// then its title and menu bars, then, where the area has room for nothing
// better, only the area's edges.
enum class Clear { MainWindow, Bars, Nothing };

class Rule {
public:
    Rule(const PlacingArea& area, const QRect& main, int barsHeight, const QSize& frame,
         QList<QRect> open)
        : m_area(area), m_main(main),
          m_bars(main.isValid() ? QRect(main.topLeft(), QSize(main.width(), barsHeight)) : QRect()),
          m_size(frame), m_open(std::move(open)) {}

    [[nodiscard]] Spot place(const std::optional<Spot>& last) const {
        // Whole in the area before clear of the main window's body, and
        // below the bottom of a page that grows only to keep its bars clear.
        struct Pass {
            bool loose;
            Clear clear;
        };
        for (const Pass pass : {Pass{false, Clear::MainWindow}, Pass{false, Clear::Bars},
                                Pass{true, Clear::MainWindow}, Pass{true, Clear::Bars},
                                Pass{false, Clear::Nothing}, Pass{true, Clear::Nothing}}) {
            if (pass.loose && !m_area.growsDownwards) {
                continue;
            }
            if (const std::optional<Spot> spot = search(last, pass.clear, pass.loose)) {
                return *spot;
            }
        }
        // Larger than the area, or every place taken: its title bar in reach,
        // on no other window.
        QPoint at(m_area.rect.left(), m_area.rect.top());
        for (int k = 0; k < kLongestRow && taken(at); ++k) {
            at += QPoint(kStep, kStep);
        }
        return {QRect(at, m_size), -1};
    }

private:
    // The places beside the main window, in the order they are tried: top
    // edges aligned beside it, left edges below it, moved along the main
    // window's side as far as the area needs to hold the window whole.
    [[nodiscard]] std::array<QPoint, 3> places() const {
        const QRect& area = m_area.rect;
        const auto along = [](int wanted, int low, int high) {
            return std::max(low, std::min(wanted, high));
        };
        const int top = along(m_main.top(), area.top(), area.bottom() + 1 - m_size.height());
        const int left = along(m_main.left(), area.left(), area.right() + 1 - m_size.width());
        return {QPoint(m_main.right() + 1 + kGap, top), QPoint(left, m_main.bottom() + 1 + kGap),
                QPoint(m_main.left() - kGap - m_size.width(), top)};
    }

    // From `low` to `high` a step apart, and `high` itself.
    [[nodiscard]] static QList<int> stops(int low, int high) {
        QList<int> out;
        for (int at = low; at < high; at += kStep) {
            out.append(at);
        }
        if (high >= low) {
            out.append(high);
        }
        return out;
    }

    // Within the area; `loose` lets the window reach below a page that grows.
    [[nodiscard]] bool inside(const QPoint& at, bool loose) const {
        const QRect frame(at, m_size);
        const QRect& area = m_area.rect;
        return frame.left() >= area.left() && frame.right() <= area.right() &&
               frame.top() >= area.top() && (loose || frame.bottom() <= area.bottom());
    }

    // On another window, or as good as: a few pixels off, as a scale
    // factor's rounding leaves it, looks the same.
    [[nodiscard]] bool taken(const QPoint& at) const {
        return std::any_of(m_open.begin(), m_open.end(), [&](const QRect& other) {
            const QPoint off = other.topLeft() - at;
            return std::abs(off.x()) < kStep / 2 && std::abs(off.y()) < kStep / 2;
        });
    }

    [[nodiscard]] bool fits(const QPoint& at, Clear clear, bool loose) const {
        if (!inside(at, loose) || taken(at)) {
            return false;
        }
        const QRect frame(at, m_size);
        switch (clear) {
        case Clear::MainWindow:
            return !frame.intersects(m_main);
        case Clear::Bars:
            return !frame.intersects(m_bars);
        case Clear::Nothing:
            break;
        }
        return true;
    }

    // The first candidate that fits, in the rule's order.
    [[nodiscard]] std::optional<Spot> search(const std::optional<Spot>& last, Clear clear,
                                             bool loose) const {
        std::optional<Spot> found;
        // Offers a candidate; true once one has fitted.
        const auto offer = [&](const QPoint& at, int origin, bool looser = false) {
            if (!found && fits(at, clear, loose || looser)) {
                found = Spot{QRect(at, m_size), origin};
            }
            return found.has_value();
        };
        // Steps on from `at`, as long as the steps stay within the area.
        const auto row = [&](QPoint at, const QPoint& step, int origin) {
            for (int k = 0; k < kLongestRow; ++k) {
                at += step;
                if (!inside(at, loose)) {
                    return false;
                }
                if (offer(at, origin)) {
                    return true;
                }
            }
            return false;
        };
        const QPoint diagonal(kStep, kStep);
        const bool beside = m_main.isValid();
        const std::array<QPoint, 3> place = places();
        if (beside) {
            for (int i = 0; i < 3; ++i) {
                if (offer(place.at(i), i)) {
                    return found;
                }
            }
        }
        if (last && row(last->frame.topLeft(), diagonal, last->origin)) {
            return found;
        }
        if (beside) {
            const int after = last ? last->origin : -1;
            for (int i = 1; i <= 3; ++i) {
                const int origin = (after + i + 3) % 3;
                if (inside(place.at(origin), loose) && row(place.at(origin), diagonal, origin)) {
                    return found;
                }
            }
        }
        if (last && last->frame.left() + kStep + m_size.width() > m_area.rect.right() + 1) {
            // No room for a step to the right: below the one before, where a
            // page grows downwards to hold it, else down by the step alone.
            const QPoint below(last->frame.left(), last->frame.bottom() + 1 + kGap);
            if (offer(below, last->origin, m_area.growsDownwards) ||
                row(last->frame.topLeft(), QPoint(0, kStep), last->origin)) {
                return found;
            }
        }
        // Anywhere in the area that is clear enough, a step apart, rows from
        // the top; the right and bottom edges too.
        const QRect& area = m_area.rect;
        for (const int y : stops(area.top(), area.bottom() + 1 - m_size.height())) {
            for (const int x : stops(area.left(), area.right() + 1 - m_size.width())) {
                if (offer(QPoint(x, y), -1)) {
                    return found;
                }
            }
        }
        return std::nullopt;
    }

    PlacingArea m_area;
    QRect m_main;
    QRect m_bars;
    QSize m_size;
    QList<QRect> m_open;
};

std::function<PlacingArea()>& areaSource() {
    static std::function<PlacingArea()> source;
    return source;
}

// The windows placed, in the order they were placed, with the row each
// started: the last of them still open is the one a step goes on from.
struct Placed {
    QPointer<QWidget> window;
    int origin = -1;
};

QList<Placed>& placedWindows() {
    static QList<Placed> placed;
    return placed;
}

} // namespace

void keepLayoutSize(QWidget* window) {
    if (QLayout* layout = window->layout()) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
}

void bringToFront(QWidget* window) {
    // show(), raise() and activateWindow() leave a minimised window minimised.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->setVisible(true); // not show(): on a web page that fills the page
    window->raise();
    window->activateWindow();
}

void setPlacingArea(std::function<PlacingArea()> area) {
    areaSource() = std::move(area);
}

void placeBeside(QWidget* window, const QWidget* mainWindow) {
    const bool beside = mainWindow != nullptr && mainWindow->isVisible();
    PlacingArea area;
    if (areaSource()) {
        area = areaSource()();
    } else {
        const QScreen* screen = beside ? mainWindow->screen() : QGuiApplication::primaryScreen();
        area.rect = screen->availableGeometry();
    }
    QRect main;
    int bars = 0;
    // A window not shown yet has no frame: it gets one as the main window's.
    QMargins frame;
    if (beside) {
        main = mainWindow->frameGeometry();
        const QRect client = mainWindow->geometry();
        frame = QMargins(client.left() - main.left(), client.top() - main.top(),
                         main.right() - client.right(), main.bottom() - client.bottom());
        bars = frame.top();
        if (const auto* withMenu = qobject_cast<const QMainWindow*>(mainWindow);
            withMenu != nullptr && withMenu->menuWidget() != nullptr &&
            withMenu->menuWidget()->isVisible()) {
            bars += withMenu->menuWidget()->geometry().bottom() + 1;
        }
    }
    QSize size =
        window->isVisible() ? window->frameGeometry().size() : window->size().grownBy(frame);
    // At a fractional scale the frame, rounded to whole pixels, may come out
    // a pixel larger than the estimate.
    if (const qreal ratio = window->devicePixelRatioF(); ratio != std::floor(ratio)) {
        size += QSize(1, 1);
    }
    QList<QRect> open;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible()) {
            open.append(other->frameGeometry());
        }
    }
    // A window placed again (a web page that no longer holds it, or one
    // placed once its frame is known) goes on from the one before it.
    QList<Placed>& placed = placedWindows();
    placed.removeIf(
        [window](const Placed& p) { return p.window == nullptr || p.window == window; });
    std::optional<Spot> last;
    for (auto p = placed.crbegin(); p != placed.crend() && !last; ++p) {
        if (p->window->isVisible()) {
            last = Spot{p->window->frameGeometry(), p->origin};
        }
    }
    const Spot spot = Rule(area, main, bars, size, open).place(last);
    window->move(spot.frame.topLeft());
    placed.append({window, spot.origin});
}

void placeOnPage(QWidget* mainWindow) {
#ifdef __EMSCRIPTEN__
    mainWindow->move(kGap, kGap);
#else
    Q_UNUSED(mainWindow);
#endif
}

} // namespace platform

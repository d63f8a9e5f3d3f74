#include "platform/web/alt_menu.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

namespace platform {

bool AltOpensMenu::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        m_altAlone = key->key() == Qt::Key_Alt && !key->isAutoRepeat();
    } else if (event->type() == QEvent::MouseButtonPress) {
        m_altAlone = false;
    } else if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt && m_altAlone) {
            m_altAlone = false;
            auto* main = qobject_cast<QMainWindow*>(widget->window());
            QMenuBar* bar = main != nullptr ? main->menuBar() : nullptr;
            // Its shortcut check, then Alt let go, put the bar in its
            // keyboard mode, where the arrows, Enter and Escape are its own
            // (Enter on «Справка» chooses it, not the window's button); sent
            // once this release has gone through.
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
    // The bar gives the focus back to that control as it leaves its keyboard
    // mode, unless a box its entry opened has taken it: here a box takes the
    // focus as it opens, so the bar keeps it, and has it again when the box
    // closes. It goes back to the control then.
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
    return false;
}

} // namespace platform

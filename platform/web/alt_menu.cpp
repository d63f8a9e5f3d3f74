#include "platform/web/alt_menu.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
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
            if (bar != nullptr && bar->activeAction() == nullptr && !bar->actions().isEmpty()) {
                bar->setActiveAction(bar->actions().constFirst());
            }
        }
    }
    return false;
}

} // namespace platform

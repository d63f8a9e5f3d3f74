#include "platform/web_accessibility.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QWidget>

#include <emscripten/bind.h>

using namespace Qt::StringLiterals;

namespace platform {

// The on-screen keyboard a control asks for.
QString inputModeOf(const QWidget* widget) {
    const auto hints = Qt::InputMethodHints(widget->inputMethodQuery(Qt::ImHints).toInt());
    if (hints & Qt::ImhDigitsOnly) {
        return u"numeric"_s;
    }
    if (hints & (Qt::ImhFormattedNumbersOnly | Qt::ImhPreferNumbers)) {
        return u"decimal"_s;
    }
    return u"text"_s;
}

bool isWindowShown(const QWidget* window) {
    return window->isVisible() && window->isWindow() && window->windowType() != Qt::Popup &&
           window->windowType() != Qt::ToolTip;
}

QList<QWidget*> shownWindows() {
    QList<QWidget*> list;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isWindowShown(window)) {
            list.append(window);
        }
    }
    return list;
}

namespace {

QString withoutMnemonic(QString text) {
    return text.remove(u'&');
}

QString idOf(const QObject* object) {
    return QString::number(quintptr(object), 16);
}

QJsonObject rectOf(const QWidget* widget) {
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return {{u"x"_s, at.x()},
            {u"y"_s, at.y()},
            {u"width"_s, widget->width()},
            {u"height"_s, widget->height()}};
}

QJsonArray menuItems(const QList<QAction*>& actions) {
    QJsonArray items;
    for (const QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible()) {
            continue;
        }
        QJsonObject item{{u"id"_s, idOf(action)},
                         {u"role"_s, u"menuitem"_s},
                         {u"name"_s, withoutMnemonic(action->text())},
                         {u"enabled"_s, action->isEnabled()}};
        if (const QMenu* menu = action->menu()) {
            item.insert(u"items"_s, menuItems(menu->actions()));
        }
        items.append(item);
    }
    return items;
}

QJsonArray controlsOf(const QWidget* parent);

QJsonObject describe(const QWidget* widget) {
    QJsonObject node{
        {u"id"_s, idOf(widget)}, {u"enabled"_s, widget->isEnabled()}, {u"rect"_s, rectOf(widget)}};
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
        node.insert(u"role"_s, u"menubar"_s);
        node.insert(u"items"_s, menuItems(bar->actions()));
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        const bool radio = qobject_cast<const QRadioButton*>(widget) != nullptr;
        const bool box = qobject_cast<const QCheckBox*>(widget) != nullptr;
        node.insert(u"role"_s, radio ? u"radio"_s : box ? u"checkbox"_s : u"button"_s);
        node.insert(u"name"_s, widget->accessibleName().isEmpty() ? withoutMnemonic(button->text())
                                                                  : widget->accessibleName());
        node.insert(u"checked"_s, button->isChecked());
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        node.insert(u"role"_s, u"textbox"_s);
        node.insert(u"name"_s, widget->accessibleName());
        node.insert(u"value"_s, edit->text());
        node.insert(u"readonly"_s, edit->isReadOnly());
        node.insert(u"inputmode"_s, inputModeOf(widget));
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().trimmed().isEmpty()) {
            return {};
        }
        node.insert(u"role"_s, u"text"_s);
        node.insert(u"name"_s, label->text());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        node.insert(u"role"_s, u"group"_s);
        node.insert(u"name"_s, group->title());
        node.insert(u"items"_s, controlsOf(widget));
    } else {
        node.insert(u"role"_s, u"none"_s);
        node.insert(u"items"_s, controlsOf(widget));
    }
    return node;
}

QJsonArray controlsOf(const QWidget* parent) {
    QJsonArray list;
    for (const QObject* child : parent->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget == nullptr || widget->isWindow() || !widget->isVisible()) {
            continue;
        }
        const QJsonObject node = describe(widget);
        if (!node.isEmpty()) {
            list.append(node);
        }
    }
    return list;
}

} // namespace

std::string accessibleTree() {
    QJsonArray windows;
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* window : shownWindows()) {
        windows.append(QJsonObject{
            {u"id"_s, idOf(window)},
            {u"role"_s, qobject_cast<const QMessageBox*>(window) ? u"alertdialog"_s : u"dialog"_s},
            {u"name"_s, window->windowTitle()},
            {u"modal"_s, window == modal},
            {u"inert"_s, modal != nullptr && window != modal},
            {u"active"_s, window->isActiveWindow()},
            {u"rect"_s, rectOf(window)},
            {u"items"_s, controlsOf(window)}});
    }
    return QJsonDocument(windows).toJson(QJsonDocument::Compact).toStdString();
}

// What a screen reader does to a control, done as the user's own click or
// typing would: nothing reaches a window behind a modal box.
bool act(const std::string& id, const std::string& action, const std::string& text) {
    const QString wanted = QString::fromStdString(id);
    const QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* window : shownWindows()) {
        if (modal != nullptr && window != modal) {
            continue;
        }
        QList<QObject*> objects{window};
        for (QObject* child : window->findChildren<QObject*>()) {
            objects.append(child);
        }
        for (QObject* object : objects) {
            if (idOf(object) != wanted) {
                continue;
            }
            if (auto* menuAction = qobject_cast<QAction*>(object)) {
                if (!menuAction->isEnabled() || menuAction->menu() != nullptr) {
                    return false;
                }
                window->activateWindow();
                menuAction->trigger();
                return true;
            }
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget == nullptr || !widget->isVisible() || !widget->isEnabled()) {
                return false;
            }
            window->raise();
            window->activateWindow();
            if (auto* button = qobject_cast<QAbstractButton*>(widget);
                button && action == "press") {
                button->setFocus(Qt::OtherFocusReason);
                button->click();
                return true;
            }
            auto* edit = qobject_cast<QLineEdit*>(widget);
            if (edit != nullptr && action == "focus") {
                edit->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (edit != nullptr && action == "text" && !edit->isReadOnly()) {
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
                edit->insert(QString::fromStdString(text));
                return true;
            }
            return false;
        }
    }
    return false;
}

} // namespace platform

EMSCRIPTEN_BINDINGS(lenscalc_page) {
    emscripten::function("lenscalcAct", &platform::act);
    emscripten::function("lenscalcAccessibleTree", &platform::accessibleTree);
}

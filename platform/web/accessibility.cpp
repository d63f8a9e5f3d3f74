#include "platform/web/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include <emscripten/bind.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace platform {

// The on-screen keyboard a control asks for.
QString inputModeOf(const QWidget* widget) {
    const auto hints = Qt::InputMethodHints(widget->inputMethodQuery(Qt::ImHints).toInt());
    if (hints.testFlag(Qt::ImhDigitsOnly)) {
        return u"numeric"_s;
    }
    if (hints.testAnyFlags(Qt::ImhFormattedNumbersOnly | Qt::ImhPreferNumbers)) {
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

QString accessibleId(const QObject* control) {
    return QString::number(quintptr(control), 16);
}

namespace {

QString idOf(const QAccessibleInterface* iface) {
    return accessibleId(iface->object());
}

QJsonObject rectOf(const QRect& rect) {
    return {{u"x"_s, rect.x()},
            {u"y"_s, rect.y()},
            {u"width"_s, rect.width()},
            {u"height"_s, rect.height()}};
}

// A label's name is its text: Qt names an empty one after the group it
// stands in, which a reader would read as a second title.
QString nameOf(QAccessibleInterface* iface) {
    if (const auto* label = qobject_cast<const QLabel*>(iface->object())) {
        return label->text();
    }
    return iface->text(QAccessible::Name);
}

// What a reader takes no notice of: nothing shown, a line, a label without
// words (a picture, or a result not computed yet).
bool unread(QAccessibleInterface* iface) {
    if (iface == nullptr || !iface->isValid() || iface->state().invisible) {
        return true;
    }
    const QAccessible::Role role = iface->role();
    return role == QAccessible::Separator ||
           (role == QAccessible::StaticText && nameOf(iface).trimmed().isEmpty());
}

// Where the page's script has elements of its own for a role; the rest
// (panes, the client area) only hold controls.
QString roleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
        return u"button"_s;
    case QAccessible::RadioButton:
        return u"radio"_s;
    case QAccessible::CheckBox:
        return u"checkbox"_s;
    case QAccessible::EditableText:
        return u"textbox"_s;
    case QAccessible::StaticText:
        return u"text"_s;
    case QAccessible::Grouping:
        return u"group"_s;
    case QAccessible::MenuBar:
        return u"menubar"_s;
    case QAccessible::MenuItem:
        return u"menuitem"_s;
    default:
        return {};
    }
}

// A reader reads a window as a sighted user does: row by row from its top,
// each row from the left. Controls whose tops lie within half the first
// one's height make a row.
void readingOrder(std::vector<QAccessibleInterface*>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](auto* a, auto* b) { return a->rect().top() < b->rect().top(); });
    for (auto row = list.begin(); row != list.end();) {
        const QRect first = (*row)->rect();
        auto end = std::find_if(row, list.end(), [&](auto* other) {
            return other->rect().top() >= first.top() + std::max(1, first.height() / 2);
        });
        std::stable_sort(row, end,
                         [](auto* a, auto* b) { return a->rect().left() < b->rect().left(); });
        row = end;
    }
}

// The controls under an interface that the page shows, containers without a
// role of their own left out for their contents.
void collect(QAccessibleInterface* parent, std::vector<QAccessibleInterface*>& into) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (unread(child)) {
            continue;
        }
        // A row of buttons without a name of its own (a box's) is no group.
        if (roleName(child->role()).isEmpty() ||
            (child->role() == QAccessible::Grouping && child->text(QAccessible::Name).isEmpty())) {
            collect(child, into);
        } else {
            into.push_back(child);
        }
    }
}

std::vector<QAccessibleInterface*> controlsOf(QAccessibleInterface* parent) {
    std::vector<QAccessibleInterface*> list;
    collect(parent, list);
    if (parent->role() != QAccessible::MenuBar && parent->role() != QAccessible::PopupMenu) {
        readingOrder(list);
    }
    return list;
}

// A menu entry's open submenu, or none.
QAccessibleInterface* openMenuOf(QAccessibleInterface* item) {
    const auto* action = qobject_cast<const QAction*>(item->object());
    if (action == nullptr || action->menu() == nullptr) {
        return nullptr;
    }
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(action->menu());
    return unread(menu) ? nullptr : menu;
}

QJsonArray describeAll(const std::vector<QAccessibleInterface*>& list);

QJsonObject describe(QAccessibleInterface* iface) {
    const QAccessible::State state = iface->state();
    const QString role = roleName(iface->role());
    QJsonObject node{{u"id"_s, idOf(iface)},
                     {u"role"_s, role},
                     {u"name"_s, nameOf(iface)},
                     {u"enabled"_s, !state.disabled},
                     {u"rect"_s, rectOf(iface->rect())}};
    if (state.focused) {
        node.insert(u"focused"_s, true);
    }
    if (state.checkable || role == u"radio"_s || role == u"checkbox"_s) {
        node.insert(u"checked"_s, bool(state.checked));
    }
    if (role == u"textbox"_s) {
        node.insert(u"value"_s, iface->text(QAccessible::Value));
        node.insert(u"readonly"_s, bool(state.readOnly));
        if (const auto* widget = qobject_cast<const QWidget*>(iface->object())) {
            node.insert(u"inputmode"_s, inputModeOf(widget));
        }
    } else if (role == u"menuitem"_s) {
        const auto* action = qobject_cast<const QAction*>(iface->object());
        if (action != nullptr && action->menu() != nullptr) {
            QAccessibleInterface* menu = openMenuOf(iface);
            node.insert(u"haspopup"_s, true);
            node.insert(u"expanded"_s, menu != nullptr);
            node.insert(u"items"_s, menu != nullptr ? describeAll(controlsOf(menu)) : QJsonArray());
        }
    } else if (role == u"group"_s || role == u"menubar"_s) {
        node.insert(u"items"_s, describeAll(controlsOf(iface)));
    }
    return node;
}

QJsonArray describeAll(const std::vector<QAccessibleInterface*>& list) {
    QJsonArray nodes;
    for (QAccessibleInterface* iface : list) {
        nodes.append(describe(iface));
    }
    return nodes;
}

// The control of that id under an interface, open menus included.
QAccessibleInterface* findUnder(QAccessibleInterface* parent, const QString& id) {
    for (QAccessibleInterface* child : controlsOf(parent)) {
        if (idOf(child) == id) {
            return child;
        }
        QAccessibleInterface* inner =
            child->role() == QAccessible::MenuItem ? openMenuOf(child) : child;
        if (inner != nullptr) {
            if (QAccessibleInterface* found = findUnder(inner, id)) {
                return found;
            }
        }
    }
    return nullptr;
}

// A menu entry chosen as the user chooses it: a submenu opens or closes, an
// entry of an open menu is chosen there with Enter, which closes the menus.
bool choose(QAccessibleInterface* item, QWidget* window) {
    auto* action = qobject_cast<QAction*>(item->object());
    QAccessibleActionInterface* actions = item->actionInterface();
    if (action == nullptr || actions == nullptr) {
        return false;
    }
    window->activateWindow();
    if (action->menu() != nullptr) {
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        return true;
    }
    QAccessibleInterface* owner = item->parent();
    if (auto* menu = qobject_cast<QMenu*>(owner != nullptr ? owner->object() : nullptr)) {
        menu->setActiveAction(action);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &enter);
        return true;
    }
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

} // namespace

std::string accessibleTree() {
    QJsonArray windows;
    const QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* window : shownWindows()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
        if (iface == nullptr) {
            continue;
        }
        windows.append(
            QJsonObject{{u"id"_s, idOf(iface)},
                        {u"role"_s, iface->role() == QAccessible::AlertMessage ? u"alertdialog"_s
                                                                               : u"dialog"_s},
                        {u"name"_s, window->windowTitle()},
                        {u"modal"_s, window == modal},
                        {u"inert"_s, modal != nullptr && window != modal},
                        {u"active"_s, window->isActiveWindow()},
                        {u"rect"_s, rectOf(iface->rect())},
                        {u"items"_s, describeAll(controlsOf(iface))}});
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
        QAccessibleInterface* windowFace = QAccessible::queryAccessibleInterface(window);
        // A window closed by its title bar's button, which is Qt's, not a control.
        if (windowFace != nullptr && idOf(windowFace) == wanted) {
            return action == "close" && window->close();
        }
        QAccessibleInterface* found = findUnder(windowFace, wanted);
        if (found == nullptr) {
            continue;
        }
        if (found->state().disabled) {
            return false;
        }
        if (found->role() == QAccessible::MenuItem) {
            return action == "press" && choose(found, window);
        }
        auto* widget = qobject_cast<QWidget*>(found->object());
        if (widget == nullptr) {
            return false;
        }
        window->raise();
        window->activateWindow();
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button != nullptr && action == "press") {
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
    return false;
}

} // namespace platform

EMSCRIPTEN_BINDINGS(lenscalc_page) {
    emscripten::function("lenscalcAct", &platform::act);
}

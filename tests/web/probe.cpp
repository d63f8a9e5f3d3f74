// What the page's tests ask the running program, since in a browser its
// windows are pixels on canvases: where a control or a menu entry is, by
// objectName, with its text and state, and which windows are open. Read
// only; the tests click and type through the browser like a user.

#include "platform/controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QWidget>

#include <emscripten/bind.h>

#include <climits>
#include <string>

using namespace Qt::StringLiterals;

namespace {

QJsonObject rect(const QRect& r) {
    return {{u"x"_s, r.x()}, {u"y"_s, r.y()}, {u"width"_s, r.width()}, {u"height"_s, r.height()}};
}

QString textOf(const QWidget* widget) {
    if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
        return box->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    return widget->windowTitle();
}

std::string json(const QJsonValue& value) {
    const QJsonDocument document =
        value.isObject() ? QJsonDocument(value.toObject()) : QJsonDocument(value.toArray());
    return document.toJson(QJsonDocument::Compact).toStdString();
}

// The control or menu entry of that objectName that is on the screen in the
// window of that name (the calculation windows share their controls' names),
// in page coordinates; {} when there is none.
std::string probe(const std::string& utf8Window, const std::string& utf8Name) {
    const QString windowName = QString::fromStdString(utf8Window);
    const QString name = QString::fromStdString(utf8Name);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->objectName() != windowName) {
            continue;
        }
        QList<QWidget*> widgets = window->findChildren<QWidget*>(name);
        if (window->objectName() == name) {
            widgets.prepend(window);
        }
        for (QWidget* widget : widgets) {
            if (widget->isVisible()) {
                return json(QJsonObject{
                    {u"rect"_s, rect({widget->mapToGlobal(QPoint(0, 0)), widget->size()})},
                    {u"text"_s, textOf(widget)},
                    {u"enabled"_s, widget->isEnabled()},
                    {u"checked"_s, qobject_cast<QAbstractButton*>(widget) != nullptr &&
                                       qobject_cast<QAbstractButton*>(widget)->isChecked()}});
            }
        }
        // A closed submenu is found by its entry in the menu above it.
        QList<QAction*> actions = window->findChildren<QAction*>(name);
        for (QMenu* menu : window->findChildren<QMenu*>(name)) {
            actions.append(menu->menuAction());
        }
        for (QAction* action : actions) {
            for (QObject* shown : action->associatedObjects()) {
                QRect r;
                auto* widget = qobject_cast<QWidget*>(shown);
                if (auto* bar = qobject_cast<QMenuBar*>(shown)) {
                    r = bar->actionGeometry(action);
                } else if (auto* menu = qobject_cast<QMenu*>(shown)) {
                    r = menu->actionGeometry(action);
                }
                if (widget != nullptr && widget->isVisible() && r.isValid()) {
                    return json(
                        QJsonObject{{u"rect"_s, rect({widget->mapToGlobal(r.topLeft()), r.size()})},
                                    {u"text"_s, action->text()},
                                    {u"enabled"_s, action->isEnabled()}});
                }
            }
        }
    }
    return "{}";
}

// The open windows, front first as far as Qt knows: name, title, frame and
// inner rectangles, and whether the window is modal or active.
std::string windows() {
    QJsonArray list;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->isWindow() || window->windowType() == Qt::Popup ||
            window->windowType() == Qt::ToolTip) {
            continue;
        }
        const auto* label = window->findChild<QLabel*>(u"qt_msgbox_label"_s);
        list.append(QJsonObject{{u"name"_s, window->objectName()},
                                {u"title"_s, window->windowTitle()},
                                {u"text"_s, label != nullptr ? label->text() : QString()},
                                {u"frame"_s, rect(window->frameGeometry())},
                                {u"inner"_s, rect(window->geometry())},
                                {u"modal"_s, window->isModal()},
                                {u"active"_s, window->isActiveWindow()}});
    }
    return json(list);
}

// The font families the page has: the program's own font alone, once it has
// loaded it (Qt's wasm platform brings none of its own here).
std::string fonts() {
    return QFontDatabase::families().join(u',').toStdString();
}

// Where a caption needs more room than its control gives it on the page,
// where Qt lays out the texts without HarfBuzz, so without the font's
// kerning: "window/control: text" for each, one a line.
std::string misfits() {
    QStringList out;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(window)) {
                continue;
            }
            const QFontMetrics fm = w->fontMetrics();
            QString text;
            QRect room;
            int flags = 0;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                text = label->text();
                room = label->contentsRect();
                flags = label->wordWrap() ? int(Qt::TextWordWrap | label->alignment().toInt()) : 0;
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = text = button->text();
                room = w->style()->subElementRect(qobject_cast<QRadioButton*>(w) != nullptr
                                                      ? QStyle::SE_RadioButtonContents
                                                      : QStyle::SE_PushButtonContents,
                                                  &option, w);
            } else if (auto* frame = qobject_cast<platform::BlueCaptionFrame*>(w)) {
                text = frame->title();
                room = frame->captionRect();
            } else {
                continue;
            }
            const QSize needed =
                flags != 0 ? fm.boundingRect(QRect(0, 0, room.width(), INT_MAX), flags, text).size()
                           : QSize(fm.horizontalAdvance(text), fm.height());
            if (!text.isEmpty() &&
                (needed.width() > room.width() || needed.height() > room.height())) {
                out << window->objectName() + u'/' + w->objectName() + u": "_s + text;
            }
        }
    }
    return out.join(u'\n').toStdString();
}

} // namespace

EMSCRIPTEN_BINDINGS(lenscalc_probe) {
    emscripten::function("lenscalcProbe", &probe);
    emscripten::function("lenscalcWindows", &windows);
    emscripten::function("lenscalcFonts", &fonts);
    emscripten::function("lenscalcMisfits", &misfits);
}

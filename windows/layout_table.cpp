#include "windows/layout_table.h"

#include "platform/controls.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace windows {

namespace {

using Kind = Control::Kind;

// What a screen reader says for each text box, from the captions the layout
// already holds: the label to the left of the box's middle heads its row
// ("1.2 Размер объекта (м)", read without its number), and a box that shares
// its row with another takes its half of the column heads ("по горизонтали
// по вертикали"): the left half for the left box.
QHash<QString, QString> readerNames(const std::vector<Control>& layout) {
    static const QRegularExpression number(u"^\\d+(\\.\\d+)*\\s+"_s);
    static const QString between = u"   "_s; // the blanks between the column heads
    QHash<QString, QString> names;
    for (const Control& box : layout) {
        if (!box.isBox()) {
            continue;
        }
        const int middle = box.geometry.top + box.geometry.height / 2;
        const Control* row = nullptr;
        const Control* heads = nullptr;
        const Control* partner = nullptr;
        for (const Control& c : layout) {
            if (c.parent != box.parent || &c == &box) {
                continue;
            }
            const platform::Twips& g = c.geometry;
            if (c.kind == Kind::Label && c.text.contains(between)) {
                heads = &c;
            } else if (c.kind == Kind::Label && g.left + g.width <= box.geometry.left &&
                       g.top <= middle && middle < g.top + g.height &&
                       (row == nullptr ||
                        g.left + g.width > row->geometry.left + row->geometry.width)) {
                row = &c;
            } else if (c.isBox() && g.top == box.geometry.top) {
                partner = &c;
            }
        }
        if (row == nullptr) {
            continue; // a box without a caption has no name to read
        }
        QString name = row->text;
        name.remove(number);
        name = name.trimmed();
        if (partner != nullptr && heads != nullptr) {
            const QStringList halves = heads->text.split(between);
            name += u", "_s + halves[box.geometry.left < partner->geometry.left ? 0 : 1];
        }
        names.insert(box.name, name);
    }
    return names;
}

QLabel* makeLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

QWidget* namedControl(const QWidget* window, const QString& name) {
    auto* widget = window->findChild<QWidget*>(name);
    if (widget == nullptr) {
        // A fault of the window's own tables, found the first time it opens:
        // going on would leave a control outside its frame or the keyboard order.
        qFatal("%s: no control named %s", qUtf8Printable(window->objectName()),
               qUtf8Printable(name));
    }
    return widget;
}

void buildControls(QWidget* window, const std::vector<Control>& layout,
                   const ChangeEvents& events) {
    const QHash<QString, QString> names = readerNames(layout);
    for (const Control& c : layout) {
        QWidget* parent = c.parent.isEmpty() ? window : namedControl(window, c.parent);
        QWidget* widget = nullptr;
        switch (c.kind) {
        case Kind::Frame: {
            widget = new platform::BlueCaptionFrame(c.text, parent);
            break;
        }
        case Kind::Label:
            widget = makeLabel(parent, c.text);
            break;
        case Kind::GoalLine:
        case Kind::ChangeLabel: {
            auto* label = new platform::ChangeLabel(c.text, parent);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            QObject::connect(label, &platform::ChangeLabel::changed, window, events.blankResults);
            widget = label;
            break;
        }
        case Kind::Recommendation:
            widget = makeLabel(parent, c.text);
            break;
        case Kind::Shape: {
            auto* shape = new platform::Outline(parent);
            shape->lower(); // behind the label it frames
            widget = shape;
            break;
        }
        case Kind::Option: {
            auto* option = new QRadioButton(c.text, parent);
            QObject::connect(option, &QRadioButton::clicked, window, events.blankResults);
            widget = option;
            break;
        }
        case Kind::TextBox: {
            auto* box = new QLineEdit(c.text, parent);
            QObject::connect(box, &QLineEdit::textChanged, window, events.blankRecommendation);
            box->setInputMethodHints(Qt::ImhFormattedNumbersOnly); // a phone's number keys
            widget = box;
            break;
        }
        case Kind::Result:
        case Kind::LockedResult: {
            auto* box = new QLineEdit(c.text, parent);
            box->setReadOnly(c.kind == Kind::LockedResult);
            box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            platform::showWholeTextAsToolTip(box);
            widget = box;
            break;
        }
        case Kind::Button: {
            auto* button = new QPushButton(c.text, parent);
            platform::pressedByEnter(button);
            widget = button;
            break;
        }
        }
        widget->setObjectName(c.name);
        if (qobject_cast<QLineEdit*>(widget) != nullptr) {
            widget->setAccessibleName(names.value(c.name));
        }
        widget->setGeometry(platform::toPixels(c.geometry));
    }
    for (const Control& c : layout) {
        if (c.kind == Kind::GoalLine || c.kind == Kind::Recommendation) {
            platform::setTextColour(window->findChild<QWidget*>(c.name), platform::kColour9);
        }
    }
}

void setKeyboardOrder(const QWidget* window, const QStringList& order) {
    if (!order.isEmpty()) {
        namedControl(window, order.front())->setFocus();
    }
    QWidget* previous = nullptr;
    for (const QString& name : order) {
        QWidget* next = namedControl(window, name);
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    }
}

} // namespace windows

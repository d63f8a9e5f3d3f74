#include "windows/calc_window.h"

#include "calc/lens_formulas.h"
#include "platform/conversions.h"
#include "platform/icons.h"
#include "platform/message_box.h"
#include "platform/widgets.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWindow>

#include <utility>

using namespace Qt::StringLiterals;

namespace windows {

namespace {

using Kind = Control::Kind;

// The names of the results frame and its controls: its table and the
// window's pointers read them.
const QString kFrame2 = u"Frame2"_s;
const QString kKnopka1 = u"Кнопка1"_s;
const QString kKnopka2 = u"Кнопка2"_s;
const QString kFokus = u"Фокус"_s;
const QString kUgol = u"Угол"_s;
const QString kZonaG = u"ЗонаГ"_s;
const QString kZonaV = u"ЗонаВ"_s;
const QString kKartinkaG = u"КартинкаГ"_s;
const QString kKartinkaV = u"КартинкаВ"_s;
const QString kRek = u"Рек"_s;

// The results frame, the same in every window but for a few places in the
// British window. Its keyboard order is the order of its buttons and boxes here.
std::vector<Control> resultsFrame(int top, bool british) {
    const int labelWidth = british ? 1335 : 1215;
    const int zoneWidth = british ? 1335 : 1455;
    const int right = british ? 4320 : 4440;
    const QString& f2 = kFrame2;
    auto label = [british](const char16_t* name) {
        return british ? QString::fromUtf16(name) : QString();
    };
    return {
        {Kind::Frame, f2, u"Расчёты"_s, {120, top, 5175, 1815}},
        {Kind::Button, kKnopka1, u"фокус"_s, {240, 240, 735, 255}, f2},
        {Kind::Button, kKnopka2, u"зона"_s, {240, 720, 735, 255}, f2},
        {Kind::Label, label(u"Label8"), u"Значение f (мм)"_s, {1200, 270, labelWidth, 255}, f2},
        {Kind::Label, label(u"Label9"), u"Угол (град)"_s, {1200, 510, 1215, 255}, f2},
        {Kind::Label, label(u"Label10"), u"Зона обзора (м)"_s, {1200, 750, zoneWidth, 255}, f2},
        {Kind::Label, label(u"Label11"), Captions::columnHeads(), {2760, 960, 2415, 255}, f2},
        {Kind::Label, label(u"Label12"), u"Изображение объекта (%) относительно экрана"_s,
         british ? platform::Twips{840, 1230, 2175, 375} : platform::Twips{720, 1230, 2175, 495},
         f2},
        {Kind::Result, kFokus, {}, {3120, 240, 495, 285}, f2},
        {Kind::LockedResult, kUgol, {}, {3120, 480, 495, 285}, f2},
        {Kind::LockedResult, kZonaG, {}, {3120, 720, 495, 285}, f2},
        {Kind::LockedResult, kZonaV, {}, {right, 720, 495, 285}, f2},
        {Kind::LockedResult, kKartinkaG, {}, {3120, 1200, 495, 285}, f2},
        {Kind::LockedResult, kKartinkaV, {}, {right, 1200, 495, 285}, f2},
        {Kind::Recommendation,
         kRek,
         {},
         british ? platform::Twips{3840, 120, 1215, 615} : platform::Twips{3720, 120, 1335, 615},
         f2},
    };
}

bool isBox(Kind kind) {
    return kind == Kind::TextBox || kind == Kind::Result || kind == Kind::LockedResult;
}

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
        if (!isBox(box.kind)) {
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
            } else if (isBox(c.kind) && g.top == box.geometry.top) {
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

CalcWindow::CalcWindow(const std::int16_t& kodKriteriya, const Setup& setup,
                       const std::vector<Control>& layout, const QStringList& tabOrder)
    : KodKriteriya(kodKriteriya) {
    setObjectName(setup.name);
    setWindowTitle(setup.caption);
    setWindowIcon(platform::calculationIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(platform::twipsToPixels(setup.clientWidth),
                 platform::twipsToPixels(setup.clientHeight));
    platform::keepLayoutSize(this);

    std::vector<Control> all = resultsFrame(setup.frame2Top, setup.results == Results::British);
    all.insert(all.end(), layout.begin(), layout.end());
    build(all);

    Op1 = control<QRadioButton>(u"Op1"_s);
    Rasstoyanie = control<QLineEdit>(u"Расстояние"_s);
    RazmerG = control<QLineEdit>(u"РазмерГ"_s);
    RazmerV = control<QLineEdit>(u"РазмерВ"_s);
    Knopka1 = control<QPushButton>(kKnopka1);
    Knopka2 = control<QPushButton>(kKnopka2);
    Fokus = control<QLineEdit>(kFokus);
    Ugol = control<QLineEdit>(kUgol);
    ZonaG = control<QLineEdit>(kZonaG);
    ZonaV = control<QLineEdit>(kZonaV);
    KartinkaG = control<QLineEdit>(kKartinkaG);
    KartinkaV = control<QLineEdit>(kKartinkaV);
    Rek = control<QLabel>(kRek);

    Op1->setChecked(true);
    Knopka2->setEnabled(false);
    connect(Knopka1, &QPushButton::clicked, this, &CalcWindow::Knopka1_Click);
    connect(Knopka2, &QPushButton::clicked, this, &CalcWindow::Knopka2_Click);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &CalcWindow::focusMoved);

    // The first control of the keyboard order holds the focus when the window opens.
    if (!tabOrder.isEmpty()) {
        named(tabOrder.front())->setFocus();
    }
    QWidget* previous = nullptr;
    for (const QString& name : tabOrder) {
        QWidget* next = named(name);
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    }
}

CalcWindow::~CalcWindow() = default;

QString ResultsFrame::name() {
    return kFrame2;
}

QStringList ResultsFrame::tabOrder() {
    QStringList order;
    for (const Control& c : resultsFrame(0, false)) {
        if (c.kind == Kind::Button || isBox(c.kind)) {
            order << c.name;
        }
    }
    return order;
}

QWidget* CalcWindow::named(const QString& name) const {
    auto* widget = control<QWidget>(name);
    if (widget == nullptr) {
        // A fault of the window's own tables, found the first time it opens:
        // going on would leave a control outside its frame or the keyboard order.
        qFatal("%s: no control named %s", qUtf8Printable(objectName()), qUtf8Printable(name));
    }
    return widget;
}

void CalcWindow::build(const std::vector<Control>& layout) {
    const QHash<QString, QString> names = readerNames(layout);
    for (const Control& c : layout) {
        QWidget* parent = c.parent.isEmpty() ? this : named(c.parent);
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
            connect(label, &platform::ChangeLabel::changed, this, &CalcWindow::OchistkaRezultatov);
            widget = label;
            break;
        }
        case Kind::Recommendation:
            widget = makeLabel(parent, c.text);
            break;
        case Kind::Shape: {
            auto* shape = new QFrame(parent);
            shape->setFrameShape(QFrame::Box);
            shape->lower(); // behind the label it frames
            widget = shape;
            break;
        }
        case Kind::Option: {
            auto* option = new QRadioButton(c.text, parent);
            connect(option, &QRadioButton::clicked, this, &CalcWindow::OchistkaRezultatov);
            widget = option;
            break;
        }
        case Kind::TextBox: {
            auto* box = new QLineEdit(c.text, parent);
            connect(box, &QLineEdit::textChanged, this, &CalcWindow::OchistkaRekomendatsii);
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
            platform::setTextColour(control<QWidget>(c.name), platform::kColour9);
        }
    }
}

bool CalcWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        m_leftUnseen = false;
        Form_Activate();
    }
    return QWidget::event(event);
}

// Qt's Wayland platform hands on the desktop's activation of a window only
// after a round trip to the compositor. When the user has clicked the main
// window's menu bar, its menu is open by then, and QApplication ignores
// activations while a menu is open: this window stays QApplication's active
// window although the user is in another one, and coming back to it brings no
// WindowActivate. The window system's focus shows both moves.
void CalcWindow::focusMoved(QWindow* focus) {
    if (focus != nullptr && focus->type() == Qt::Popup) {
        return; // a menu, not a window the user went to
    }
    if (focus != windowHandle()) {
        m_leftUnseen = QApplication::activeWindow() == this;
    } else if (std::exchange(m_leftUnseen, false)) {
        Form_Activate();
    }
}

float CalcWindow::chitatDannye(const QLineEdit* box) {
    const float value = platform::toSingle(box->text());
    if (!(value > 0.0F)) {
        // A zero or negative distance, size or focal length has no lens.
        throw Module1::RunTimeError("not a positive value");
    }
    return value;
}

std::int16_t CalcWindow::chitatRazreshenie(const QLineEdit* box) {
    const std::int16_t value = platform::toInt16(box->text());
    if (value <= 0) {
        throw Module1::RunTimeError("not a positive resolution");
    }
    return value;
}

float CalcWindow::razmerV() {
    return chitatDannye(RazmerV);
}

float CalcWindow::razmerG() {
    return chitatDannye(RazmerG);
}

void CalcWindow::VyborMatritsy() {
    const Module1::Matritsa m = Module1::VyborMatritsy(Op1->isChecked());
    MatritsaV = m.MatritsaV;
    MatritsaG = m.MatritsaG;
}

void CalcWindow::OchistkaRezultatov() {
    const QString blank = u" "_s;
    for (QLineEdit* box : {Fokus, Ugol, ZonaV, ZonaG, KartinkaV, KartinkaG}) {
        platform::writeResult(box, blank);
    }
    Rek->setText(blank);
    Knopka2->setEnabled(false);
}

void CalcWindow::OchistkaRekomendatsii() {
    Rek->setText(QString());
}

void CalcWindow::Knopka1_Click() {
    try {
        VyborMatritsy();
        if (!fokusShag()) {
            return;
        }
        platform::writeResult(Fokus, platform::toText(Module1::roundToTenths(f)));
        fRek = Module1::StandartnyyFokus(f);
        Rek->setText(u"Рекомендуется   f"_s + platform::toFixedText(fRek) + u" мм"_s);
        Knopka2->setEnabled(true);
    } catch (const Module1::RunTimeError&) {
        Module1::OshibkaDannykh(platform::notifier());
    }
}

void CalcWindow::Knopka2_Click() {
    using platform::toText;
    using platform::writeResult;
    try {
        L = chitatDannye(Rasstoyanie);
        f = chitatDannye(Fokus);
        VyborMatritsy();
        writeResult(Ugol, toText(Module1::UgolZreniya(MatritsaG, f)));
        writeResult(ZonaV, toText(Module1::ZonaObzora(L, MatritsaV, f)));
        writeResult(ZonaG, toText(Module1::ZonaObzora(L, MatritsaG, f)));
        S = razmerV();
        writeResult(KartinkaV, toText(Module1::ProtsentEkrana(f, S, L, MatritsaV)));
        S = razmerG();
        writeResult(KartinkaG, toText(Module1::ProtsentEkrana(f, S, L, MatritsaG)));
    } catch (const Module1::RunTimeError&) {
        Module1::OshibkaDannykh(platform::notifier());
    }
}

} // namespace windows

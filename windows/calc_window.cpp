#include "windows/calc_window.h"

#include "calc/lens_formulas.h"
#include "platform/controls.h"
#include "platform/conversions.h"
#include "platform/icons.h"
#include "platform/message_box.h"
#include "platform/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
    buildControls(this, all,
                  {.blankResults = [this] { OchistkaRezultatov(); },
                   .blankRecommendation = [this] { OchistkaRekomendatsii(); }});

    Op1 = control<QRadioButton>(u"Op1"_s);
    Rasstoyanie = control<QLineEdit>(u"Расстояние"_s);
    // The British window's sizes are fixed: it has no size boxes.
    if (findChild<QLineEdit*>(u"РазмерГ"_s) != nullptr) {
        RazmerG = control<QLineEdit>(u"РазмерГ"_s);
        RazmerV = control<QLineEdit>(u"РазмерВ"_s);
    }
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

    setKeyboardOrder(this, tabOrder);
}

CalcWindow::~CalcWindow() = default;

QString ResultsFrame::name() {
    return kFrame2;
}

QStringList ResultsFrame::tabOrder() {
    QStringList order;
    for (const Control& c : resultsFrame(0, false)) {
        if (c.kind == Kind::Button || c.isBox()) {
            order << c.name;
        }
    }
    return order;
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
        if (!focusStep()) {
            return;
        }
        platform::writeResult(Fokus, platform::toText(Module1::roundToTenths(f)));
        const float fRek = Module1::StandartnyyFokus(f);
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
        const float L = chitatDannye(Rasstoyanie);
        f = chitatDannye(Fokus);
        VyborMatritsy();
        writeResult(Ugol, toText(Module1::UgolZreniya(MatritsaG, f)));
        writeResult(ZonaV, toText(Module1::ZonaObzora(L, MatritsaV, f)));
        writeResult(ZonaG, toText(Module1::ZonaObzora(L, MatritsaG, f)));
        float S = razmerV();
        writeResult(KartinkaV, toText(Module1::ProtsentEkrana(f, S, L, MatritsaV)));
        S = razmerG();
        writeResult(KartinkaG, toText(Module1::ProtsentEkrana(f, S, L, MatritsaG)));
    } catch (const Module1::RunTimeError&) {
        Module1::OshibkaDannykh(platform::notifier());
    }
}

} // namespace windows

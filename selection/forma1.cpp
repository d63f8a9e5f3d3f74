#include "selection/forma1.h"

#include "calc/lens_formulas.h"
#include "lenscalc_config.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/twips.h"
#include "platform/window_placement.h"
#include "selection/criteria.h"
#include "windows/forma2.h"
#include "windows/forma3.h"
#include "windows/forma4.h"
#include "windows/forma5.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include <variant>

using namespace Qt::StringLiterals;

namespace selection {

namespace {

// The cases of a std::visit, one lambda for each kind. (clang-format 14 and 19
// lay this out differently; it is left as written.)
// clang-format off
template <typename... Case> struct Cases : Case... { using Case::operator()...; };
// clang-format on
template <typename... Case> Cases(Case...) -> Cases<Case...>; // for clang before 17

// The goal line's text while no goal is chosen.
QString prompt() {
    return u"Выберите критерий для расчётов и цель наблюдения"_s;
}

// Shows a calculation window modeless and on its own, creating it with its
// layout, and the goals it needs, when it does not exist.
template <typename Window, typename... Goals>
void showCalcWindow(const QWidget* forma1, QPointer<Window>& window, const std::int16_t& kod,
                    const Goals&... goals) {
    if (window.isNull()) {
        window = new Window(kod, goals...);
        platform::placeBeside(window, forma1);
    }
    platform::bringToFront(window);
}

} // namespace

Forma1::Forma1() {
    setObjectName(u"Форма1"_s);
    setWindowTitle(QStringLiteral(LENSCALC_TITLE)); // the program's name, from the build
    // Its icon is the application's (setUpApplication), built once.

    auto* client = new QWidget(this);
    client->setFixedSize(platform::twipsToPixels(4725), platform::twipsToPixels(1050));
    setCentralWidget(client);
    platform::keepLayoutSize(this);

    Lb1 = new QLabel(prompt(), client);
    Lb1->setObjectName(u"Lb1"_s);
    Lb1->setGeometry(platform::toPixels({120, 120, 4455, 375}));
    Lb1->setWordWrap(true);
    Lb1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::setTextColour(Lb1, platform::kColour9);

    Knopka1 = new QPushButton(u"ОК"_s, client);
    Knopka1->setObjectName(u"Кнопка1"_s);
    Knopka1->setGeometry(platform::toPixels({840, 600, 1095, 375}));
    Knopka2 = new QPushButton(u"Отмена"_s, client);
    Knopka2->setObjectName(u"Кнопка2"_s);
    Knopka2->setGeometry(platform::toPixels({2640, 600, 1095, 375}));
    for (QPushButton* button : {Knopka1, Knopka2}) {
        // No default button: Enter presses a button only while it has the focus.
        button->setAutoDefault(false);
        platform::pressedByEnter(button);
        button->hide();
    }
    connect(Knopka1, &QPushButton::clicked, this, &Forma1::Knopka1_Click);
    connect(Knopka2, &QPushButton::clicked, this, &Forma1::Knopka2_Click);

    QMenu* kr = menuBar()->addMenu(u"Критерий"_s);
    kr->setObjectName(u"KR"_s);
    // A submenu stands where its first entry does.
    auto submenu = [kr](const Submenu& wanted) -> QMenu* {
        if (auto* existing = kr->findChild<QMenu*>(wanted.name, Qt::FindDirectChildrenOnly)) {
            return existing;
        }
        QMenu* menu = kr->addMenu(wanted.caption);
        menu->setObjectName(wanted.name);
        return menu;
    };
    for (const Kriteriy& k : kriterii()) {
        QMenu* menu = k.submenu == nullptr ? kr : submenu(*k.submenu);
        QAction* action = menu->addAction(k.caption);
        action->setObjectName(k.name);
        const std::int16_t kod = k.kod;
        const QString tsel = k.tsel;
        connect(action, &QAction::triggered, this, [this, kod, tsel] { vybor(kod, tsel); });
    }
    // The entries have no access keys; F10 opens the menu, as on most desktops.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });

    QAction* spravka = menuBar()->addAction(u"Справка"_s);
    spravka->setObjectName(u"Справка"_s);
    connect(spravka, &QAction::triggered, this, &Forma1::Spravka_Click);
}

Forma1::~Forma1() {
    // Calculation windows have no parent; those still open go with the program.
    delete m_forma2.data();
    delete m_forma3.data();
    delete m_forma4.data();
    delete m_forma5.data();
}

void Forma1::vybor(std::int16_t kod, const QString& tsel) {
    KodKriteriya = kod;
    Lb1->setText(tsel);
    PokazatKnopki();
}

void Forma1::PokazatKnopki() {
    Knopka1->setVisible(true);
    Knopka2->setVisible(true);
}

void Forma1::Knopka1_Click() {
    const Kriteriy* k = kriteriy(KodKriteriya);
    if (k == nullptr) {
        return;
    }
    using windows::Forma2;
    using windows::Forma4;
    using windows::Forma5;
    std::visit(Cases{
                   [this](const Forma2::Tsel&) {
                       showCalcWindow(this, m_forma2, KodKriteriya, goalsOfWindow<Forma2::Tsel>());
                   },
                   [this](const GuvoGoal&) { showCalcWindow(this, m_forma3, KodKriteriya); },
                   [this](const Forma4::Tsel&) {
                       showCalcWindow(this, m_forma4, KodKriteriya, goalsOfWindow<Forma4::Tsel>());
                   },
                   [this](const Forma5::Rezhim&) {
                       showCalcWindow(this, m_forma5, KodKriteriya,
                                      goalsOfWindow<Forma5::Rezhim>());
                   },
               },
               k->inWindow);
}

void Forma1::Knopka2_Click() {
    Lb1->setText(prompt());
    Knopka1->setVisible(false);
    Knopka2->setVisible(false);
}

void Forma1::Spravka_Click() {
    if (Lb1->text() == prompt()) {
        platform::notifier().messageBox("Сначала выберите критерий", Module1::kStyleOkOnly,
                                        "Справка");
        return;
    }
    const QString text = referenceTextOf(KodKriteriya);
    if (!text.isEmpty()) {
        platform::notifier().messageBox(text.toStdString(), Module1::kStyleInformation, "Справка");
    }
}

} // namespace selection

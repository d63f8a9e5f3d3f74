// The program with the keyboard alone, and what a screen reader is told.

#include "tests/support/gui.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;
using testing::click;
using testing::Session;

namespace {

QWidget* openWithResults(Session& s, const QString& entry) {
    QWidget* w = s.open(entry);
    click(w, u"Кнопка1"_s); // "зона" is enabled, so it takes the focus too
    return w;
}

QString readerName(QWidget* control) {
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::setUpGuiTest(); }
    void tabOrder_data();
    void tabOrder();
    void mainWindowStartsWithoutFocusAndItsButtonsAreNoDefaults();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void heldEnterPressesOnceAsItGoesDown_data();
    void heldEnterPressesOnceAsItGoesDown();
    void menuBarOpensFromTheKeyboard_data();
    void menuBarOpensFromTheKeyboard();
    void screenReaderNames_data();
    void screenReaderNames();
};

void TestKeyboard::tabOrder_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("order");
    // The sensor-format pair is one stop, its selected button (Op1 here), as
    // option groups are on every desktop; the arrow keys move within it.
    const QStringList results{u"Кнопка1"_s, u"Кнопка2"_s, u"Фокус"_s,     u"Угол"_s,
                              u"ЗонаГ"_s,   u"ЗонаВ"_s,   u"КартинкаГ"_s, u"КартинкаВ"_s};
    QStringList backwards = results;
    std::reverse(backwards.begin(), backwards.end());
    QTest::newRow("Форма2") << u"KR11"_s << QStringList{u"Op1"_s, u"Расстояние"_s} + results;
    QTest::newRow("Форма3") << u"KR2"_s
                            << QStringList{u"Op1"_s,         u"РазмерГ"_s,     u"РазмерВ"_s,
                                           u"РазрешениеГ"_s, u"РазрешениеВ"_s, u"Расстояние"_s} +
                                   results;
    QTest::newRow("Форма4") << u"KR31"_s
                            << QStringList{u"Расстояние"_s, u"РазрешениеВ"_s, u"РазрешениеГ"_s,
                                           u"РазмерВ"_s,    u"РазмерГ"_s,     u"Op1"_s} +
                                   results;
    QTest::newRow("Форма5") << u"KR41"_s
                            << backwards + QStringList{u"Op1"_s, u"РазмерГ"_s, u"РазмерВ"_s,
                                                       u"Расстояние"_s};
}

void TestKeyboard::tabOrder() {
    QFETCH(QString, entry);
    QFETCH(QStringList, order);
    Session s;
    QWidget* w = s.open(entry);
    QCOMPARE(w->focusWidget()->objectName(), order.front()); // the first holds the focus
    click(w, u"Кнопка1"_s);
    testing::find<QWidget>(w, order.front())->setFocus(Qt::TabFocusReason);
    QStringList seen;
    for (qsizetype i = 0; i <= order.size(); ++i) {
        seen << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(seen, order + QStringList{order.front()});
    // Within the pair the arrows choose the other format, and that blanks the results.
    testing::find<QWidget>(w, u"Op1"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Op2"_s);
    QCOMPARE(testing::text(w, u"Фокус"_s), u" "_s);
}

void TestKeyboard::mainWindowStartsWithoutFocusAndItsButtonsAreNoDefaults() {
    Session s;
    s.activateMainWindow();
    QCOMPARE(QApplication::focusWidget(), nullptr);
    s.choose(u"KR11"_s);
    for (const QString& name : {u"Кнопка1"_s, u"Кнопка2"_s}) {
        auto* button = testing::find<QPushButton>(&s.forma1(), name);
        QVERIFY(!button->isDefault() && !button->autoDefault());
    }
    QTest::keyClick(&s.forma1(), Qt::Key_Return);
    QTest::keyClick(&s.forma1(), Qt::Key_Escape);
    QCOMPARE(testing::Session::window(u"Форма2"_s), nullptr);                // Enter pressed no OK
    QVERIFY(testing::find<QWidget>(&s.forma1(), u"Кнопка2"_s)->isVisible()); // nor Esc Cancel
}

void TestKeyboard::enterPressesTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("inMainWindow");   // or in the window the entry opens
    QTest::addColumn<QStringList>("clicked"); // buttons clicked first
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("shows"); // "name=text" after the key; "active" the active window
    const struct {
        const char* name;
        int key;
        int modifiers;
    } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                {"Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& k : keys) {
        QTest::addRow("%s: ОК opens its window", k.name)
            << k.key << k.modifiers << u"KR31"_s << true << QStringList() << u"Кнопка1"_s
            << u"active=Форма4"_s;
        QTest::addRow("%s: Отмена withdraws the goal", k.name)
            << k.key << k.modifiers << u"KR31"_s << true << QStringList() << u"Кнопка2"_s
            << u"Lb1=Выберите критерий для расчётов и цель наблюдения"_s;
        QTest::addRow("%s: фокус computes", k.name)
            << k.key << k.modifiers << u"KR2"_s << false << QStringList() << u"Кнопка1"_s
            << u"Фокус=18,9"_s;
        QTest::addRow("%s: зона computes", k.name)
            << k.key << k.modifiers << u"KR2"_s << false << QStringList{u"Кнопка1"_s}
            << u"Кнопка2"_s << u"Угол=14,5"_s;
        QTest::addRow("%s: a text box presses no button", k.name)
            << k.key << k.modifiers << u"KR2"_s << false << QStringList{u"Кнопка1"_s}
            << u"Расстояние"_s << u"Угол="_s;
    }
}

// Tab to a button, then Return or the keypad's Enter presses it once, as
// Space does; no button becomes a default button that Enter would press from
// elsewhere, or that is drawn as one.
void TestKeyboard::enterPressesTheFocusedButton() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, entry);
    QFETCH(bool, inMainWindow);
    QFETCH(QStringList, clicked);
    QFETCH(QString, focused);
    QFETCH(QString, shows);
    QStringList pressed; // outlives the windows whose buttons fill it
    Session s;
    s.choose(entry);
    QWidget* w = inMainWindow ? &s.forma1() : s.ok(testing::windowOf(entry));
    for (const QString& button : clicked) {
        click(w, button);
    }
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        connect(b, &QPushButton::clicked, this, [&pressed, b] { pressed << b->objectName(); });
    }
    auto* control = testing::find<QWidget>(w, focused);
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QString name = shows.section(u'=', 0, 0);
    auto seen = [&]() -> QString { // a QString, not a builder that outlives its parts
        if (name != u"active"_s) {
            return name + u'=' + testing::text(w, name);
        }
        const QWidget* active = QApplication::activeWindow(); // a window manager's, in time
        return name + u'=' + (active != nullptr ? active->objectName() : QString());
    };
    QTRY_COMPARE(seen(), shows);
    const bool isButton = qobject_cast<QPushButton*>(control) != nullptr;
    QCOMPARE(pressed, isButton ? QStringList{focused} : QStringList());
    for (const QPushButton* b : w->findChildren<QPushButton*>()) {
        QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->objectName()));
    }
}

void TestKeyboard::heldEnterPressesOnceAsItGoesDown_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// Return or Enter held down on "фокус" with a distance that is no number: the
// error notice comes once, as the key goes down, as a Windows button's click
// does; not again while the key repeats, nor as it comes up.
void TestKeyboard::heldEnterPressesOnceAsItGoesDown() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto k = Qt::Key(key);
    const auto m = Qt::KeyboardModifiers(modifiers);
    Session s;
    QWidget* w = s.open(u"KR2"_s);
    testing::type(w, u"Расстояние"_s, u"abc"_s);
    testing::find<QWidget>(w, u"Кнопка1"_s)->setFocus(Qt::TabFocusReason);
    QWindow* window = w->windowHandle();
    QTest::simulateEvent(window, true, k, m, u"\r"_s, false);
    QCOMPARE(s.notifier().takeEvents(), testing::errorNotice());
    // A held key repeats as X11 repeats it: a release and a press, each marked
    // as a repeat.
    for (int i = 0; i < 3; ++i) {
        QTest::simulateEvent(window, false, k, m, u"\r"_s, true);
        QTest::simulateEvent(window, true, k, m, u"\r"_s, true);
    }
    QTest::simulateEvent(window, false, k, m, u"\r"_s, false);
    QCOMPARE(s.notifier().takeEvents(), QStringList());
}

void TestKeyboard::menuBarOpensFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("F10") << int(Qt::Key_F10);
    QTest::newRow("Alt") << int(Qt::Key_Alt);
}

void TestKeyboard::menuBarOpensFromTheKeyboard() {
    QFETCH(int, key);
    Session s;
    s.activateMainWindow();
    QMenuBar* bar = s.forma1().menuBar();
    QTest::keyClick(&s.forma1(), Qt::Key(key));
    QTRY_COMPARE(bar->activeAction(), bar->actions().constFirst());
    // From there the arrows and Enter reach an entry: Критерий, then its first
    // submenu, then "Обнаружение человека".
    if (key == Qt::Key_Alt) {
        QTest::keyClick(bar, Qt::Key_Down);
    }
    auto* kr = s.forma1().findChild<QMenu*>(u"KR"_s);
    QTRY_VERIFY(kr->isVisible());
    if (kr->activeAction() == nullptr) {
        QTest::keyClick(kr, Qt::Key_Down);
    }
    QTest::keyClick(kr, Qt::Key_Right);
    auto* kr1 = s.forma1().findChild<QMenu*>(u"KR1"_s);
    QTRY_VERIFY(kr1->isVisible());
    if (kr1->activeAction() == nullptr) {
        QTest::keyClick(kr1, Qt::Key_Down);
    }
    QTest::keyClick(kr1, Qt::Key_Return);
    QTRY_COMPARE(s.forma1().KodKriteriya, 1);
}

void TestKeyboard::screenReaderNames_data() {
    testing::addChoiceRows({u"KR11"_s, u"KR2"_s, u"KR31"_s, u"KR41"_s});
}

void TestKeyboard::screenReaderNames() {
    QFETCH(QString, entry);
    const QList<std::pair<QString, QString>> names{
        {u"Расстояние"_s, u"Расстояние до объекта (м)"_s},
        {u"РазмерГ"_s, u"Размер объекта (м), по горизонтали"_s},
        {u"РазмерВ"_s, u"Размер объекта (м), по вертикали"_s},
        {u"РазрешениеГ"_s, u"Разрешение (ТВЛ), по горизонтали"_s},
        {u"РазрешениеВ"_s, u"Разрешение (ТВЛ), по вертикали"_s},
        {u"Фокус"_s, u"Значение f (мм)"_s},
        {u"Угол"_s, u"Угол (град)"_s},
        {u"ЗонаГ"_s, u"Зона обзора (м), по горизонтали"_s},
        {u"ЗонаВ"_s, u"Зона обзора (м), по вертикали"_s},
        {u"КартинкаГ"_s, u"Изображение объекта (%) относительно экрана, по горизонтали"_s},
        {u"КартинкаВ"_s, u"Изображение объекта (%) относительно экрана, по вертикали"_s},
    };
    Session s;
    QWidget* w = openWithResults(s, entry);
    int boxes = 0;
    for (const auto& [box, name] : names) {
        if (auto* control = w->findChild<QWidget*>(box)) {
            QCOMPARE(readerName(control), name);
            ++boxes;
        }
    }
    QCOMPARE(boxes, w->findChildren<QLineEdit*>().size()); // no box left unnamed
    QCOMPARE(readerName(testing::find<QWidget>(w, u"Рек"_s)), testing::text(w, u"Рек"_s));
    QVERIFY(readerName(testing::find<QWidget>(w, u"Рек"_s)).startsWith(u"Рекомендуется"_s));
    if (auto* goal = w->findChild<QWidget*>(u"Lb1"_s)) {
        QVERIFY(readerName(goal).startsWith(u"Цель - "_s));
    }
    QCOMPARE(readerName(testing::find<QWidget>(&s.forma1(), u"Lb1"_s)),
             testing::text(&s.forma1(), u"Lb1"_s));
    // The actions it offers on buttons, options and boxes are told in Russian
    // too, each by its name and what it does.
    QStringList told;
    for (QWidget* control : w->findChildren<QWidget*>()) {
        QAccessibleActionInterface* actions =
            QAccessible::queryAccessibleInterface(control)->actionInterface();
        for (const QString& action : actions != nullptr ? actions->actionNames() : QStringList()) {
            told << actions->localizedActionName(action) + u": "_s +
                        actions->localizedActionDescription(action);
        }
    }
    told.removeDuplicates();
    told.sort();
    QCOMPARE(told,
             (QStringList{u"Нажать: Выполняет действие"_s, u"Переключить: Переключает состояние"_s,
                          u"Установить фокус: Устанавливает фокус"_s}));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

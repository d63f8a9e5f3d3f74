// Shows every window with its results filled and writes what it looks like
// to PNG files in the build folder (screenshots/), for a person to look at.

#include "platform/application.h"
#include "tests/support/gui.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using testing::click;
using testing::Session;

class TestScreenshots : public QObject {
    Q_OBJECT

public:
    // As the program does before its QApplication: the same font engine.
    static void initMain() { platform::chooseFontEngine(); }

private slots:
    void initTestCase() {
        testing::setUpGuiTest();
        QVERIFY(QDir().mkpath(m_dir));
    }
    void everyWindowWithResults();
    void longResultsAndTheTextBoxMenu();

private:
    void save(QWidget* window, const QString& name) {
        const QString file =
            m_dir + u'/' + name + qEnvironmentVariable("LENSCALC_SCREENSHOT_SUFFIX") + u".png"_s;
        QVERIFY2(window->grab().save(file), qPrintable(file));
    }

    QString m_dir = QStringLiteral(LENSCALC_SCREENSHOT_DIR);
};

void TestScreenshots::everyWindowWithResults() {
    Session s;
    // The typical request first: the British recommendations, detecting a
    // person, 1/3", then "фокус" and "зона".
    s.choose(u"KR11"_s);
    save(&s.forma1(), u"forma1"_s);
    for (const QString& entry : {u"KR11"_s, u"KR2"_s, u"KR32"_s, u"KR41"_s}) {
        QWidget* shown = s.open(entry);
        click(shown, u"Op1"_s);
        click(shown, u"Кнопка1"_s);
        click(shown, u"Кнопка2"_s);
        save(shown, shown->objectName());
    }
    QVERIFY(s.notifier().takeEvents().isEmpty());
}

void TestScreenshots::longResultsAndTheTextBoxMenu() {
    Session s;
    s.choose(u"KR2"_s);
    QWidget* forma3 = s.ok(u"Форма3"_s);
    testing::type(forma3, u"Расстояние"_s, u"1000"_s);
    click(forma3, u"Кнопка1"_s);
    click(forma3, u"Кнопка2"_s);
    save(forma3, u"Форма3-1000"_s);
    for (const QString& box : {u"Расстояние"_s, u"Угол"_s}) {
        const std::unique_ptr<QMenu> menu(
            testing::find<QLineEdit>(forma3, box)->createStandardContextMenu());
        menu->popup(forma3->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        save(menu.get(), u"menu-"_s + box);
    }
}

QTEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"

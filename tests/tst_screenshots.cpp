// Shows every window with its results filled and writes what it looks like
// to PNG files in the build folder (screenshots/), for a person to look at.
// Run again on X11 or under other font settings (LENSCALC_SCREENSHOT_SUFFIX
// naming its pictures, LENSCALC_SCREENSHOT_COMPARE=1), it draws every window
// pixel for pixel as the offscreen run did: the program's own font, style and
// hinting leave nothing to the machine. (Windows' pictures are not compared:
// there the colours are the user's.)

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
    // The menus of the text boxes are not compared: each platform names its
    // own shortcut for "Повторить" (Ctrl+Y, Ctrl+Shift+Z).
    enum Compare : bool { Alike = true, OwnToPlatform = false };
    void save(QWidget* window, const QString& name, Compare compare = Alike) {
        const QString suffix = qEnvironmentVariable("LENSCALC_SCREENSHOT_SUFFIX");
        const QString file = m_dir + u'/' + name + suffix + u".png"_s;
        const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(drawn.save(file), qPrintable(file));
        if (qEnvironmentVariableIntValue("LENSCALC_SCREENSHOT_COMPARE") != 1 ||
            compare == OwnToPlatform) {
            return;
        }
        const QString first = m_dir + u'/' + name + u".png"_s;
        const QImage expected = QImage(first).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!expected.isNull(),
                 qPrintable(first + u" is missing: run tst_screenshots first"_s));
        QCOMPARE(drawn.size(), expected.size());
        const QStringList differ = testing::pixelsThatDiffer(drawn, expected);
        QVERIFY2(differ.isEmpty(),
                 qPrintable(u"%1 differs from %2 in %3 pixels: %4"_s.arg(
                     file, first, QString::number(differ.size()), differ.mid(0, 8).join(u"; "_s))));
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
        save(menu.get(), u"menu-"_s + box, OwnToPlatform);
    }
}

QTEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"

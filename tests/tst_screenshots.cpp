// Shows every window with its results filled and writes what it looks like
// to PNG files in the build folder (screenshots/), for a person to look at.

#include "tests/support/gui.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;
using testing::click;
using testing::Session;

class TestScreenshots : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        testing::setUpGuiTest();
        QVERIFY(QDir().mkpath(m_dir));
    }
    void everyWindowWithResults();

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

QTEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"

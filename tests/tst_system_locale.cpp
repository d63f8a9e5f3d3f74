// The program in the user's own locale, as the system reports it: a Russian
// system shows decimal commas, an English one periods. CTest runs it once in
// each (LC_ALL), on Windows through Wine's mapping of the Unix locale.

#include "platform/application.h"
#include "tests/support/gui.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;
using testing::click;
using testing::Session;
using testing::text;

class TestSystemLocale : public QObject {
    Q_OBJECT

public:
    // As the program does before its QApplication: the same font engine.
    static void initMain() { platform::chooseFontEngine(); }

private slots:
    void initTestCase() {
        testing::setUpGuiTest();
        QLocale::setDefault(QLocale::system());
    }
    void resultsUseTheSystemsSeparator();
};

void TestSystemLocale::resultsUseTheSystemsSeparator() {
    const QString expected = qEnvironmentVariable("LENSCALC_EXPECTED_POINT");
    QVERIFY2(expected.size() == 1, "set LENSCALC_EXPECTED_POINT to \",\" or \".\"");
    QCOMPARE(QLocale::system().decimalPoint(), expected);
    Session s;
    QWidget* w = s.open(u"KR11"_s);
    click(w, u"Op1"_s);
    click(w, u"Кнопка1"_s);
    QCOMPARE(text(w, u"Фокус"_s), u"2"_s + expected + u"1"_s);
    QVERIFY(s.notifier().takeEvents().isEmpty());
}

QTEST_MAIN(TestSystemLocale)
#include "tst_system_locale.moc"

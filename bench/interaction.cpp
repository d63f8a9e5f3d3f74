// One "фокус" and one "зона" in a shown window, as Qt Test measures them.

#include "tests/support/gui.h"

#include <QTest>

using namespace Qt::StringLiterals;

class BenchInteraction : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::setUpGuiTest(); }
    void fokusAndZona_data();
    void fokusAndZona();
};

void BenchInteraction::fokusAndZona_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::newRow("British window") << u"KR11"_s << u"Форма2"_s;
    QTest::newRow("GUVO window") << u"KR2"_s << u"Форма3"_s;
    QTest::newRow("Johnson window") << u"KR32"_s << u"Форма4"_s;
    QTest::newRow("screen-size window") << u"KR41"_s << u"Форма5"_s;
}

void BenchInteraction::fokusAndZona() {
    QFETCH(QString, entry);
    QFETCH(QString, window);
    testing::Session s;
    s.choose(entry);
    QWidget* w = s.ok(window);
    QBENCHMARK {
        testing::click(w, u"Кнопка1"_s);
        testing::click(w, u"Кнопка2"_s);
    }
    QVERIFY(s.notifier().takeEvents().isEmpty());
}

QTEST_MAIN(BenchInteraction)
#include "interaction.moc"

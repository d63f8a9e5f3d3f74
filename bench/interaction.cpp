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
    testing::addChoiceRows({u"KR11"_s, u"KR2"_s, u"KR32"_s, u"KR41"_s});
}

void BenchInteraction::fokusAndZona() {
    QFETCH(QString, entry);
    testing::Session s;
    QWidget* w = s.open(entry);
    QBENCHMARK {
        testing::click(w, u"Кнопка1"_s);
        testing::click(w, u"Кнопка2"_s);
    }
    QVERIFY(s.notifier().takeEvents().isEmpty());
}

QTEST_MAIN(BenchInteraction)
#include "interaction.moc"

// One "фокус" and one "зона" in a shown window, as Qt Test measures them, and
// the same work done by the least Qt program: a window of plain Qt widgets in
// the same places, whose two buttons write the same texts into their boxes.
// The ratio of the two shows a regression of our own code whatever the
// machine's speed.

#include "tests/support/gui.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Runs a cycle under QBENCHMARK and returns its mean time in milliseconds.
// Qt Test calls the test function again until it accepts a measurement (and
// -median n times more).
double measure(const std::function<void()>& cycle) {
    qint64 cycles = 0;
    QElapsedTimer timer;
    timer.start();
    QBENCHMARK {
        cycle();
        ++cycles;
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6 / static_cast<double>(cycles);
}

// The least Qt program doing the same work: the window's buttons, options,
// text boxes and labels as plain Qt widgets, each in its place in a bare
// window, with the same texts and colours and none of the program's code or
// frames.
std::unique_ptr<QWidget> leastQtCopy(QWidget* original) {
    auto copy = std::make_unique<QWidget>();
    copy->setFixedSize(original->size());
    for (QWidget* w : original->findChildren<QWidget*>()) {
        QWidget* made = nullptr;
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            made = new QPushButton(button->text(), copy.get());
        } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
            auto* o = new QRadioButton(option->text(), copy.get());
            o->setChecked(option->isChecked());
            made = o;
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            auto* b = new QLineEdit(box->text(), copy.get());
            b->setReadOnly(box->isReadOnly());
            made = b;
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            auto* l = new QLabel(label->text(), copy.get());
            l->setWordWrap(label->wordWrap());
            l->setAlignment(label->alignment());
            made = l;
        } else {
            continue; // a frame, or a part of a control made by the control itself
        }
        made->setObjectName(w->objectName());
        made->setPalette(w->palette());
        made->setGeometry(QRect(w->mapTo(original, QPoint(0, 0)), w->size()));
    }
    return copy;
}

// The copy's buttons write what the program's buttons wrote in the original,
// with setText() alone.
void writeAsTheProgramWrote(QWidget* copy, QWidget* original) {
    auto writes = [&](const QString& button, const QStringList& names) {
        QList<std::pair<QObject*, QString>> texts;
        for (const QString& name : names) {
            texts.append({copy->findChild<QObject*>(name), testing::text(original, name)});
        }
        QObject::connect(testing::find<QPushButton>(copy, button), &QPushButton::clicked, copy,
                         [texts] {
                             for (const auto& [control, text] : texts) {
                                 if (auto* box = qobject_cast<QLineEdit*>(control)) {
                                     box->setText(text);
                                 } else if (auto* label = qobject_cast<QLabel*>(control)) {
                                     label->setText(text);
                                 }
                             }
                         });
    };
    writes(u"Кнопка1"_s, {u"Фокус"_s, u"Рек"_s});
    writes(u"Кнопка2"_s, {u"Угол"_s, u"ЗонаГ"_s, u"ЗонаВ"_s, u"КартинкаГ"_s, u"КартинкаВ"_s});
}

// The fastest of a row's measurements: the one least disturbed by whatever
// else the machine was doing.
void keepFastest(QMap<QString, double>& figures, double ms) {
    const QString row = QString::fromUtf8(QTest::currentDataTag());
    figures.insert(row, std::min(ms, figures.value(row, ms)));
}

void cycle(QWidget* window) {
    testing::click(window, u"Кнопка1"_s);
    testing::click(window, u"Кнопка2"_s);
}

} // namespace

class BenchInteraction : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::setUpGuiTest(); }
    void fokusAndZona_data();
    void fokusAndZona();
    void leastQt_data() { fokusAndZona_data(); }
    void leastQt();
    void cleanupTestCase();

private:
    QMap<QString, double> m_ours;
    QMap<QString, double> m_least;
};

void BenchInteraction::fokusAndZona_data() {
    testing::addChoiceRows({u"KR11"_s, u"KR2"_s, u"KR32"_s, u"KR41"_s});
}

void BenchInteraction::fokusAndZona() {
    QFETCH(QString, entry);
    testing::Session s;
    QWidget* w = s.open(entry);
    keepFastest(m_ours, measure([w] { cycle(w); }));
    QVERIFY(s.notifier().takeEvents().isEmpty());
}

void BenchInteraction::leastQt() {
    QFETCH(QString, entry);
    testing::Session s;
    QWidget* w = s.open(entry);
    // Copied with its results still blank, so that the first cycle writes them
    // in both programs, and later ones write the same again.
    const std::unique_ptr<QWidget> copy = leastQtCopy(w);
    cycle(w); // the texts the copy's buttons will write
    QVERIFY(!testing::text(w, u"КартинкаГ"_s).trimmed().isEmpty());
    writeAsTheProgramWrote(copy.get(), w);
    copy->show();
    QVERIFY(QTest::qWaitForWindowExposed(copy.get()));
    QWidget* shown = copy.get();
    keepFastest(m_least, measure([shown] { cycle(shown); }));
    QCOMPARE(testing::text(shown, u"КартинкаГ"_s), testing::text(w, u"КартинкаГ"_s));
}

void BenchInteraction::cleanupTestCase() {
    // Under -callgrind Qt Test reports instruction counts, one cycle each, and
    // the wall-clock times measure valgrind: their ratio would say nothing.
    if (!QCoreApplication::arguments().filter(QRegularExpression(u"^-callgrind"_s)).isEmpty()) {
        return;
    }
    for (auto it = m_ours.cbegin(); it != m_ours.cend(); ++it) {
        const double least = m_least.value(it.key());
        if (least > 0) {
            qInfo("RATIO %s: %.3f ms per cycle against %.3f ms for the least Qt program: %.2f",
                  qPrintable(it.key()), it.value(), least, it.value() / least);
        }
    }
}

QTEST_MAIN(BenchInteraction)
#include "interaction.moc"

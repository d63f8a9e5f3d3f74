// One "фокус" and one "зона" in a shown window, as Qt Test measures them, and
// the same work done by the least Qt program: a window of plain Qt widgets in
// the same places, whose two buttons write the same texts into their boxes.
// The ratio of the two shows a regression of our own code whatever the
// machine's speed. Two figures for each window: clicks that change nothing
// (the same inputs, so the same results again, which the program leaves
// undrawn), and clicks after a new distance, as a user's are, which write and
// draw new results.

#include "tests/support/gui.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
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

// What a button wrote for each distance: "name" → text, for each button.
using Written = QHash<QString, QList<std::pair<QString, QString>>>;

// The copy's buttons write what the program's buttons wrote in the original
// for the distance the copy's box holds, with setText() alone.
void writeAsTheProgramWrote(QWidget* copy, const QHash<QString, Written>& byButton) {
    auto* distance = testing::find<QLineEdit>(copy, u"Расстояние"_s);
    for (auto it = byButton.cbegin(); it != byButton.cend(); ++it) {
        const Written& written = it.value(); // copied into the handler
        QObject::connect(testing::find<QPushButton>(copy, it.key()), &QPushButton::clicked, copy,
                         [copy, distance, written] {
                             for (const auto& [name, text] : written.value(distance->text())) {
                                 auto* control = copy->findChild<QObject*>(name);
                                 if (auto* box = qobject_cast<QLineEdit*>(control)) {
                                     box->setText(text);
                                 } else if (auto* label = qobject_cast<QLabel*>(control)) {
                                     label->setText(text);
                                 }
                             }
                         });
    }
}

// The fastest of a row's measurements: the one least disturbed by whatever
// else the machine was doing.
void keepFastest(QMap<QString, double>& figures, double ms) {
    const QString row = QString::fromUtf8(QTest::currentDataTag());
    figures.insert(row, std::min(ms, figures.value(row, ms)));
}

// The distances of the new-input cycles, each unlike the one before it and
// the one the window opens with (10), so that every cycle computes anew.
const QStringList kDistances{u"12"_s, u"15"_s, u"20"_s, u"25"_s,
                             u"30"_s, u"40"_s, u"50"_s, u"10"_s};

// One cycle: with new inputs, the next distance first, as typing leaves it;
// then "фокус" and "зона".
class Cycle {
public:
    Cycle(QWidget* window, bool newInputs) : m_window(window), m_newInputs(newInputs) {}
    void operator()() {
        if (m_newInputs) {
            testing::find<QLineEdit>(m_window, u"Расстояние"_s)
                ->setText(kDistances[m_next++ % kDistances.size()]);
        }
        testing::click(m_window, u"Кнопка1"_s);
        testing::click(m_window, u"Кнопка2"_s);
    }

private:
    QWidget* m_window;
    bool m_newInputs;
    qsizetype m_next = 0;
};

const QStringList kWrittenByFokus{u"Фокус"_s, u"Рек"_s};
const QStringList kWrittenByZona{u"Угол"_s, u"ЗонаГ"_s, u"ЗонаВ"_s, u"КартинкаГ"_s, u"КартинкаВ"_s};

// What the program writes for each distance of the row, found by running it.
QHash<QString, Written> writtenByTheProgram(QWidget* window, bool newInputs) {
    QHash<QString, Written> out;
    auto* distance = testing::find<QLineEdit>(window, u"Расстояние"_s);
    const QStringList distances = newInputs ? kDistances : QStringList{distance->text()};
    for (const QString& d : distances) {
        distance->setText(d);
        Cycle(window, false)();
        for (const auto& [button, names] :
             {std::pair(u"Кнопка1"_s, kWrittenByFokus), std::pair(u"Кнопка2"_s, kWrittenByZona)}) {
            for (const QString& name : names) {
                out[button][d].append({name, testing::text(window, name)});
            }
        }
    }
    return out;
}

} // namespace

class BenchInteraction : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::setUpGuiTest(); }
    static void fokusAndZona_data();
    void fokusAndZona();
    static void leastQt_data() { fokusAndZona_data(); }
    void leastQt();
    void cleanupTestCase();

private:
    QMap<QString, double> m_ours;
    QMap<QString, double> m_least;
};

void BenchInteraction::fokusAndZona_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("newInputs");
    for (const QString& entry : {u"KR11"_s, u"KR2"_s, u"KR32"_s, u"KR41"_s}) {
        const QByteArray window = testing::windowOf(entry).toUtf8();
        QTest::addRow("%s, same inputs", window.constData()) << entry << false;
        QTest::addRow("%s, new inputs", window.constData()) << entry << true;
    }
}

void BenchInteraction::fokusAndZona() {
    QFETCH(QString, entry);
    QFETCH(bool, newInputs);
    testing::Session s;
    QWidget* w = s.open(entry);
    keepFastest(m_ours, measure(Cycle(w, newInputs)));
    QVERIFY(s.notifier().takeEvents().isEmpty());
}

void BenchInteraction::leastQt() {
    QFETCH(QString, entry);
    QFETCH(bool, newInputs);
    testing::Session s;
    QWidget* w = s.open(entry);
    // Copied with its results still blank, so that the first cycle writes them
    // in both programs, and later ones the same again or, with new inputs,
    // those of the next distance.
    const std::unique_ptr<QWidget> copy = leastQtCopy(w);
    const QHash<QString, Written> written = writtenByTheProgram(w, newInputs);
    QVERIFY(!testing::text(w, u"КартинкаГ"_s).trimmed().isEmpty());
    writeAsTheProgramWrote(copy.get(), written);
    copy->show();
    QVERIFY(QTest::qWaitForWindowExposed(copy.get()));
    keepFastest(m_least, measure(Cycle(copy.get(), newInputs)));
    // The copy wrote what the program wrote for the distance it holds.
    const QString distance = testing::text(copy.get(), u"Расстояние"_s);
    testing::find<QLineEdit>(w, u"Расстояние"_s)->setText(distance);
    Cycle(w, false)();
    QCOMPARE(testing::text(copy.get(), u"КартинкаГ"_s), testing::text(w, u"КартинкаГ"_s));
}

void BenchInteraction::cleanupTestCase() {
    // Under -callgrind Qt Test reports instruction counts, one cycle each, and
    // the wall-clock times measure valgrind: their ratio would say nothing.
    if (!QCoreApplication::arguments().filter(QRegularExpression(u"^-callgrind"_s)).isEmpty()) {
        return;
    }
    qInfo("BUILD %s", LENSCALC_BENCH_BUILD);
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

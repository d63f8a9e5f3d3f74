// A long session in one process: every calculation window opened and closed
// a thousand times, and ten thousand "фокус"/"зона" cycles with random inputs,
// good and bad. Every outcome is a shown number or the error notice, and the
// resident memory after the warm-up stays within a few MiB.

#include "tests/support/gui.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

#include <optional>

#if defined(_WIN32)
#include <windows.h>

#include <psapi.h> // needs windows.h before it
#else
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;
using testing::Session;

namespace {

constexpr int kOpenings = 1000;
constexpr int kCycles = 10000;
constexpr double kAllowedGrowthMiB = 4.0;

// AddressSanitizer keeps freed memory in quarantine, so resident memory grows
// by design there; in that build LeakSanitizer does the checking instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasuresMemory = false;
#else
constexpr bool kMeasuresMemory = true;
#endif

#if defined(_WIN32)
// The resident memory, or nothing when it cannot be read.
std::optional<double> residentMiB() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) == 0) {
        return std::nullopt;
    }
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}
#else
// The resident memory, or nothing when it cannot be read.
std::optional<double> residentMiB() {
    malloc_trim(0);
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            bool ok = false;
            const double kiB = line.mid(6).trimmed().split(' ').front().toDouble(&ok);
            return ok ? std::optional(kiB / 1024.0) : std::nullopt;
        }
    }
    return std::nullopt;
}
#endif

// The growth after the warm-up stays small; memory that could not be read
// fails, since nothing would have been measured.
void verifyFlat(std::optional<double> afterWarmUp, std::optional<double> atEnd, const char* what) {
    if (!kMeasuresMemory) {
        return;
    }
    if (!afterWarmUp.has_value() || !atEnd.has_value()) {
        QFAIL("the resident memory could not be read (/proc/self/status, GetProcessMemoryInfo)");
    }
    qInfo("resident memory after warm-up %.1f MiB, after %s %.1f MiB", *afterWarmUp, what, *atEnd);
    QVERIFY2(*atEnd - *afterWarmUp <= kAllowedGrowthMiB,
             qPrintable(u"memory grows with "_s + QString::fromUtf8(what)));
}

// One entry for each window.
const QStringList kEntries{u"KR13"_s, u"KR2"_s, u"KR32"_s, u"KR42"_s};

// A random input text: mostly plausible numbers, now and then something bad.
QString randomInput(QRandomGenerator& random) {
    static const QStringList bad{u""_s,     u" "_s,     u"abc"_s,   u"0"_s,     u"-5"_s,
                                 u"1e39"_s, u"1e-44"_s, u"40000"_s, u"1,2,3"_s, u"inf"_s};
    if (random.bounded(10) == 0) {
        return bad[random.bounded(bad.size())];
    }
    const double value = std::pow(10.0, random.generateDouble() * 8.0 - 3.0);
    return QString::number(value, 'g', 1 + random.bounded(7)).replace(u'.', u',');
}

bool isNumber(const QString& text) {
    bool ok = false;
    QLocale(u"ru_RU"_s).toFloat(text, &ok);
    return ok;
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::setUpGuiTest(); }
    void openAndCloseEveryWindow();
    void manyRandomCycles();
};

void TestSoak::openAndCloseEveryWindow() {
    Session s;
    const qsizetype topLevels = QApplication::topLevelWidgets().size();
    std::optional<double> afterWarmUp;
    for (int i = 0; i < kOpenings; ++i) {
        for (const QString& entry : kEntries) {
            QWidget* window = s.open(entry);
            testing::click(window, u"Кнопка1"_s);
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (i == kOpenings / 10) {
            afterWarmUp = residentMiB();
        }
    }
    verifyFlat(afterWarmUp, residentMiB(), "a thousand openings of every window");
    QCOMPARE(QApplication::topLevelWidgets().size(), topLevels); // every window is gone
}

void TestSoak::manyRandomCycles() {
    Session s;
    QRandomGenerator random(20261221); // the same inputs on every run
    QList<QWidget*> windows;
    for (const QString& entry : kEntries) {
        windows << s.open(entry);
    }
    std::optional<double> afterWarmUp;
    int errors = 0;
    for (int i = 0; i < kCycles; ++i) {
        QWidget* w = windows[random.bounded(windows.size())];
        for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
            if (!box->isReadOnly() && box->objectName() != u"Фокус"_s) {
                box->setText(randomInput(random));
            }
        }
        for (const QString& button : {u"Кнопка1"_s, u"Кнопка2"_s}) {
            const QStringList before = testing::results(w);
            testing::click(w, button);
            const QStringList events = s.notifier().takeEvents();
            if (!events.isEmpty()) {
                QCOMPARE(events, testing::errorNotice());
                ++errors;
                continue;
            }
            if (button == u"Кнопка1"_s) {
                QVERIFY2(isNumber(testing::text(w, u"Фокус"_s)), qPrintable(before.join(u' ')));
            } else if (testing::find<QWidget>(w, u"Кнопка2"_s)->isEnabled()) {
                for (const QString& name :
                     {u"Угол"_s, u"ЗонаГ"_s, u"ЗонаВ"_s, u"КартинкаГ"_s, u"КартинкаВ"_s}) {
                    QVERIFY2(isNumber(testing::text(w, name)), qPrintable(name));
                }
            }
        }
        if (i == kCycles / 10) {
            afterWarmUp = residentMiB();
        }
    }
    qInfo("%d error notices in %d cycles", errors, kCycles);
    QVERIFY(errors > 0 && errors < 2 * kCycles);
    verifyFlat(afterWarmUp, residentMiB(), "ten thousand random cycles");
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"

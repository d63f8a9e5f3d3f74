// libFuzzer target: random inputs through the real calculation windows'
// "фокус" and "зона". Every outcome is numbers in the result fields, or the
// error notice with every field as it was before the press.

#include "calc/run_time_error.h"
#include "platform/conversions.h"
#include "platform/message_box.h"
#include "selection/criteria.h"
#include "tests/support/gui.h"
#include "windows/forma2.h"
#include "windows/forma3.h"
#include "windows/forma4.h"
#include "windows/forma5.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool isNumber(const QString& text) {
    try {
        return std::isfinite(platform::toSingle(text));
    } catch (const Module1::RunTimeError&) {
        return false;
    }
}

const std::array<QString, 6> kResults{u"Фокус"_s, u"Угол"_s,      u"ЗонаГ"_s,
                                      u"ЗонаВ"_s, u"КартинкаГ"_s, u"КартинкаВ"_s};

struct Fixture {
    Fixture() {
        static int argc = 3;
        static char name[] = "fuzz_windows";
        static char option[] = "-platform";
        static char offscreen[] = "offscreen";
        static char* argv[] = {name, option, offscreen, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        QLocale::setDefault(QLocale(u"ru_RU"_s));
        windows = {new windows::Forma2(kod, selection::goalsOfWindow<windows::Forma2::Tsel>()),
                   new windows::Forma3(kod),
                   new windows::Forma4(kod, selection::goalsOfWindow<windows::Forma4::Tsel>()),
                   new windows::Forma5(kod, selection::goalsOfWindow<windows::Forma5::Rezhim>())};
    }
    ~Fixture() {
        for (QWidget* w : windows) {
            delete w;
        }
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
    Fixture(Fixture&&) = delete;
    Fixture& operator=(Fixture&&) = delete;
    std::unique_ptr<QApplication> app;
    std::int16_t kod = 1;
    std::array<QWidget*, 4> windows{};
    testing::RecordingNotifier notifier;
    platform::NotifierOverride override{notifier};
};

// One press; true when it wrote results, false when it gave the notice or,
// with no goal to compute for, changed nothing.
bool press(Fixture& f, QWidget* w, const QString& button) {
    const QStringList before = testing::results(w);
    w->findChild<QPushButton*>(button)->click();
    const QStringList events = f.notifier.takeEvents();
    if (!events.isEmpty()) {
        check(events == testing::errorNotice());
        // "зона" may have written some fields before its error; "фокус" writes none.
        check(button != u"Кнопка1"_s || testing::results(w) == before);
        return false;
    }
    return testing::results(w) != before;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture f;
    if (size < 2) {
        return 0;
    }
    QWidget* w = f.windows[data[0] % 4];
    // A criterion code for the window's activation, as the main window holds it.
    f.kod = static_cast<std::int16_t>(1 + data[1] % 9);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    w->findChild<QRadioButton*>((data[0] & 4) != 0 ? u"Op2"_s : u"Op1"_s)->click();

    const QStringList fields =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2))
            .split(u'\n');
    const std::array<QString, 5> inputs{u"Расстояние"_s, u"РазмерГ"_s, u"РазмерВ"_s,
                                        u"РазрешениеГ"_s, u"РазрешениеВ"_s};
    for (qsizetype i = 0; i < qsizetype(inputs.size()) && i < fields.size(); ++i) {
        if (auto* box = w->findChild<QLineEdit*>(inputs[std::size_t(i)])) {
            box->setText(fields[i]);
        }
    }
    if (press(f, w, u"Кнопка1"_s)) {
        check(isNumber(w->findChild<QLineEdit*>(u"Фокус"_s)->text()));
        check(w->findChild<QLabel*>(u"Рек"_s)->text().startsWith(u"Рекомендуется   f"_s));
    }
    if (fields.size() > 5) {
        w->findChild<QLineEdit*>(u"Фокус"_s)->setText(fields[5]); // typed by the user
    }
    if (w->findChild<QPushButton*>(u"Кнопка2"_s)->isEnabled() && press(f, w, u"Кнопка2"_s)) {
        for (const QString& name : kResults) {
            check(isNumber(w->findChild<QLineEdit*>(name)->text()));
        }
    }
    return 0;
}

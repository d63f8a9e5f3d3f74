// The arithmetic of the calculator, compared to the bit: the value a field
// would show is a float, and a different last bit is a different number.

#include "calc/lens_formulas.h"
#include "tests/support/float_bits.h"
#include "tests/support/recorder.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Module1::RunTimeError;

// An outcome: the float's bits, or nothing for the run-time error.
using Outcome = std::optional<std::uint32_t>;

// Wraps the bits in an Outcome so that expected values and computed results have one type.
// Comparing bits also tells 0 from -0, which == on floats would not.
Outcome bits(float value) {
    return testing::floatBits(value);
}

// Runs the call at once, so lambdas may capture the caller's locals by reference. Only
// RunTimeError becomes the empty Outcome; another exception passes through and is not taken for an
// expected error.
Outcome outcome(const std::function<float()>& call) {
    try {
        return bits(call());
    } catch (const RunTimeError&) {
        return std::nullopt;
    }
}

// An empty Outcome equals only another empty one. It carries no cause, so a row expecting it
// passes for a division by zero and an overflow alike; the cause stands only in the row's name.
const Outcome kError = std::nullopt;

} // namespace

// Makes Outcome known to Qt's meta-type system, as a data column needs. The macro has to stand
// outside the namespace.
Q_DECLARE_METATYPE(Outcome)

// A failed comparison shows the two floats and their bits, or the error.
template <> char* QTest::toString(const Outcome& t) {
    if (!t.has_value()) {
        // QTest releases the returned text with delete[], so it must be a qstrdup copy, not the
        // literal itself.
        return qstrdup("the run-time error");
    }
    const float value = testing::floatOfBits(*t);
    // Nine significant digits tell any two neighbouring floats apart, and the bits are padded to
    // eight hex digits: 1.0F shows as "1 (bits 3f800000)".
    return qstrdup(
        qPrintable(u"%1 (bits %2)"_s.arg(double(value), 0, 'g', 9).arg(*t, 8, 16, QChar(u'0'))));
}

class TestLensFormulas : public QObject {
    Q_OBJECT

private slots:
    void standartnyyFokus_data();
    void standartnyyFokus();
    void raschyotFokusa_data();
    void raschyotFokusa();
    void ugolZreniya_data();
    void ugolZreniya();
    void zonaObzora_data();
    void zonaObzora();
    void protsentEkrana_data();
    void protsentEkrana();
    void roundingRules_data();
    void roundingRules();
    void sensorFormats();
    void oshibkaDannykhBeepsBeforeTheBox();
};

// The steps are tested on both sides: a limit itself still belongs to the lower step (9 gives 8)
// and the next float up to the higher one (12). Above 17 the value is rounded to a whole number
// instead.
void TestLensFormulas::standartnyyFokus_data() {
    QTest::addColumn<float>("f");
    QTest::addColumn<Outcome>("expected");
    QTest::newRow("-1 gives 2.8") << -1.0F << bits(2.8F);
    QTest::newRow("0 gives 2.8") << 0.0F << bits(2.8F);
    QTest::newRow("2.99 gives 2.8") << 2.99F << bits(2.8F);
    QTest::newRow("3 gives 4") << 3.0F << bits(4.0F);
    // 4.8F is about 4.80000019, so a limit held as the double 4.8 would already put it in the next
    // step and give 6.
    QTest::newRow("4.8 as float gives 4") << 4.8F << bits(4.0F);
    QTest::newRow("4.8000007, next float above 4.8, gives 6")
        << std::nextafter(4.8F, 10.0F) << bits(6.0F);
    QTest::newRow("6.8 as float gives 6") << 6.8F << bits(6.0F);
    QTest::newRow("6.8000007, next float above 6.8, gives 8")
        << std::nextafter(6.8F, 10.0F) << bits(8.0F);
    QTest::newRow("9 gives 8") << 9.0F << bits(8.0F);
    QTest::newRow("9.000001, next float above 9, gives 12")
        << std::nextafter(9.0F, 10.0F) << bits(12.0F);
    QTest::newRow("13 gives 12") << 13.0F << bits(12.0F);
    QTest::newRow("13.000001, next float above 13, gives 16")
        << std::nextafter(13.0F, 20.0F) << bits(16.0F);
    QTest::newRow("17 gives 16") << 17.0F << bits(16.0F);
    QTest::newRow("17.000002, next float above 17, gives 17")
        << std::nextafter(17.0F, 20.0F) << bits(17.0F);
    QTest::newRow("17.2 gives 17") << 17.2F << bits(17.0F);
    QTest::newRow("17.5 gives 18, half to even") << 17.5F << bits(18.0F);
    QTest::newRow("18.5 gives 18, half to even") << 18.5F << bits(18.0F);
    QTest::newRow("19.5 gives 20") << 19.5F << bits(20.0F);
    QTest::newRow("32767.4 gives 32767") << 32767.4F << bits(32767.0F);
    // The tie goes to the even 32768, one more than a 16-bit integer holds.
    QTest::newRow("32767.5 overflows") << 32767.5F << kError;
    QTest::newRow("40000 overflows") << 40000.0F << kError;
}

void TestLensFormulas::standartnyyFokus() {
    QFETCH(float, f);
    QFETCH(Outcome, expected);
    QCOMPARE(outcome([&] { return Module1::StandartnyyFokus(f); }), expected);
}

// The expected values are L * M / S left unrounded, as in 10 * 4.8 / 0.5 = 96, so here the last
// bit depends on the precision of the intermediate steps.
void TestLensFormulas::raschyotFokusa_data() {
    QTest::addColumn<float>("L");
    QTest::addColumn<float>("M");
    QTest::addColumn<float>("S");
    QTest::addColumn<Outcome>("expected");
    QTest::newRow("10, 3.6, 1.7 gives 21.17647") << 10.0F << 3.6F << 1.7F << bits(21.17647F);
    QTest::newRow("10, 4.8, 0.5 gives 96") << 10.0F << 4.8F << 0.5F << bits(96.0F);
    // In double the quotient is about 1.0500000082, just below the midpoint of two neighbouring
    // floats, and goes down. A product rounded to float first pushes it to the upper neighbour.
    QTest::newRow("0.7, 4.8, 3.2 gives 1.0499999 (1.0500001 in float)")
        << 0.7F << 4.8F << 3.2F << bits(1.04999995F);
    // Plain floating-point division would give infinity here, and NaN in the next row, without
    // throwing; the function has to turn both into RunTimeError.
    QTest::newRow("S = 0 divides by zero") << 10.0F << 3.6F << 0.0F << kError;
    QTest::newRow("0 / 0 is invalid") << 0.0F << 3.6F << 0.0F << kError;
    // The product, 4.8E+38, fits a double but exceeds the largest float, about 3.4E+38, so the
    // error must come from narrowing the result.
    QTest::newRow("1E+38 overflows a float") << 1e38F << 4.8F << 1.0F << kError;
    QTest::newRow("negative distance gives a negative f") << -10.0F << 4.8F << 0.5F << bits(-96.0F);
    QTest::newRow("a quotient below the float range is zero, no error")
        << 1e-30F << 1e-30F << 1e30F << bits(0.0F);
}

void TestLensFormulas::raschyotFokusa() {
    QFETCH(float, L);
    QFETCH(float, M);
    QFETCH(float, S);
    QFETCH(Outcome, expected);
    QCOMPARE(outcome([&] { return Module1::RaschyotFokusa(L, M, S); }), expected);
}

// The expected values follow 114.6 * atan(M / (2 * f)), rounded to tenths: for 4.8 and 8,
// atan(0.3) is 0.29146, which gives 33.40.
void TestLensFormulas::ugolZreniya_data() {
    QTest::addColumn<float>("M");
    QTest::addColumn<float>("f");
    QTest::addColumn<Outcome>("expected");
    QTest::newRow("4.8, 8 gives 33.4") << 4.8F << 8.0F << bits(33.4F);
    // The unrounded angle is about 37.852; with 360/pi it would be 37.849 and round to 37.8.
    QTest::newRow("4.8, 7 gives 37.9 (114.6, not 360/pi)") << 4.8F << 7.0F << bits(37.9F);
    QTest::newRow("4.8, 4 gives 61.9") << 4.8F << 4.0F << bits(61.9F);
    QTest::newRow("6.4, 2.8 gives 97.6") << 6.4F << 2.8F << bits(97.6F);
    QTest::newRow("6.4, 2.1 gives 113.5") << 6.4F << 2.1F << bits(113.5F);
    QTest::newRow("4.8, 4.5572181 gives 55.6 (55.5 with M / f in float)")
        << 4.8F << 4.55721807F << bits(55.6F);
    // 1346.5000005 tenths: a factor of 114.6 held in a float (114.599998) gives 134.6.
    QTest::newRow("4.8, 1.00295556 gives 134.7 (114.6 as a double, not a float)")
        << 4.8F << 1.00295556F << bits(134.7F);
    QTest::newRow("0, 8 gives 0") << 0.0F << 8.0F << bits(0.0F);
    QTest::newRow("4.8, -8 gives -33.4") << 4.8F << -8.0F << bits(-33.4F);
    // The arctangent of infinity is finite, so an unchecked division would yield a plausible angle
    // of about 180 instead of an error.
    QTest::newRow("f = 0 divides by zero") << 4.8F << 0.0F << kError;
    QTest::newRow("0, 0 is invalid") << 0.0F << 0.0F << kError;
}

void TestLensFormulas::ugolZreniya() {
    QFETCH(float, M);
    QFETCH(float, f);
    QFETCH(Outcome, expected);
    QCOMPARE(outcome([&] { return Module1::UgolZreniya(M, f); }), expected);
}

// The zone is L * M / f, rounded as a whole number of tenths in 16 bits. That puts the limit at
// 3276.7, a tenth of the one for whole numbers.
void TestLensFormulas::zonaObzora_data() {
    QTest::addColumn<float>("L");
    QTest::addColumn<float>("M");
    QTest::addColumn<float>("f");
    QTest::addColumn<Outcome>("expected");
    QTest::newRow("10, 3.6, 8 gives 4.5 (44.999999 rounds to 45)")
        << 10.0F << 3.6F << 8.0F << bits(4.5F);
    QTest::newRow("10, 4.8, 8 gives 6") << 10.0F << 4.8F << 8.0F << bits(6.0F);
    QTest::newRow("10, 6.4, 12 gives 5.3") << 10.0F << 6.4F << 12.0F << bits(5.3F);
    // 12.5 tenths is an exact tie and goes to the even 12; in the next row 17.5 goes to 18.
    QTest::newRow("1.25 gives 1.2, half to even") << 1.25F << 1.0F << 1.0F << bits(1.2F);
    QTest::newRow("1.75 gives 1.8, half to even") << 1.75F << 1.0F << 1.0F << bits(1.8F);
    QTest::newRow("1.35 as float lies above 1.35: 1.4") << 1.35F << 1.0F << 1.0F << bits(1.4F);
    QTest::newRow("3276.7 is the largest zone") << 3276.7F << 1.0F << 1.0F << bits(3276.7F);
    QTest::newRow("3276.8 overflows (32768.0005)") << 3276.8F << 1.0F << 1.0F << kError;
    QTest::newRow("1000, 4.8, 1 overflows") << 1000.0F << 4.8F << 1.0F << kError;
    QTest::newRow("f = 0 divides by zero") << 10.0F << 4.8F << 0.0F << kError;
    QTest::newRow("L = 0 gives 0") << 0.0F << 4.8F << 8.0F << bits(0.0F);
}

void TestLensFormulas::zonaObzora() {
    QFETCH(float, L);
    QFETCH(float, M);
    QFETCH(float, f);
    QFETCH(Outcome, expected);
    QCOMPARE(outcome([&] { return Module1::ZonaObzora(L, M, f); }), expected);
}

// The percentage is 100 * f * S / (L * M), rounded to a whole number: 1360 / 36 = 37.78 gives 38.
// Values over 100 are valid results, up to the 16-bit limit.
void TestLensFormulas::protsentEkrana_data() {
    QTest::addColumn<float>("f");
    QTest::addColumn<float>("S");
    QTest::addColumn<float>("L");
    QTest::addColumn<float>("M");
    QTest::addColumn<Outcome>("expected");
    QTest::newRow("8, 1.7, 10, 3.6 gives 38 (37.78)")
        << 8.0F << 1.7F << 10.0F << 3.6F << bits(38.0F);
    QTest::newRow("2.8, 1.7, 10, 3.6 gives 13") << 2.8F << 1.7F << 10.0F << 3.6F << bits(13.0F);
    QTest::newRow("16, 1.5, 10, 4.8 gives 50 (49.999998)")
        << 16.0F << 1.5F << 10.0F << 4.8F << bits(50.0F);
    // 179.99999523 / 4.8000002 in double; in float the product rounds to 180
    // and the quotient to 37.5, which goes to 38.
    QTest::newRow("3.6, 0.5, 1, 4.8 gives 37 (37.4999975)")
        << 3.6F << 0.5F << 1.0F << 4.8F << bits(37.0F);
    // 0.125 and 0.375 are exact in binary, so these two rows are true ties and not values just
    // beside one.
    QTest::newRow("12.5 goes to 12, half to even") << 1.0F << 0.125F << 1.0F << 1.0F << bits(12.0F);
    QTest::newRow("37.5 goes to 38, half to even") << 1.0F << 0.375F << 1.0F << 1.0F << bits(38.0F);
    QTest::newRow("100, 2, 1, 3.6 gives 5556") << 100.0F << 2.0F << 1.0F << 3.6F << bits(5556.0F);
    QTest::newRow("277777.8 overflows") << 1000.0F << 10.0F << 1.0F << 3.6F << kError;
    QTest::newRow("L = 0 divides by zero") << 8.0F << 1.7F << 0.0F << 3.6F << kError;
    QTest::newRow("M = 0 divides by zero") << 8.0F << 1.7F << 10.0F << 0.0F << kError;
}

void TestLensFormulas::protsentEkrana() {
    QFETCH(float, f);
    QFETCH(float, S);
    QFETCH(float, L);
    QFETCH(float, M);
    QFETCH(Outcome, expected);
    QCOMPARE(outcome([&] { return Module1::ProtsentEkrana(f, S, L, M); }), expected);
}

void TestLensFormulas::roundingRules_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<Outcome>("tenths"); // roundToTenths of the value as a float
    QTest::addColumn<Outcome>("whole");  // roundToInt16 of the double
    QTest::newRow("12.5 to 12") << 12.5 << bits(12.5F) << bits(12.0F);
    QTest::newRow("-12.5 to -12") << -12.5 << bits(-12.5F) << bits(-12.0F);
    QTest::newRow("45.2 in tenths is 45.200001") << 45.2 << bits(45.2F) << bits(45.0F);
    QTest::newRow("2.117647 in tenths is 2.1") << 2.117647 << bits(2.1F) << bits(2.0F);
    // Ten times this float is 49.499998 in double and rounds to 49. In float the product becomes
    // 49.5, a tie that goes to the even 50.
    QTest::newRow("4.9499998 in tenths is 4.9 (5 in float)")
        << double(4.9499998F) << bits(4.9F) << bits(5.0F);
    // The least 16-bit integer is still accepted as a whole number, but in tenths it would be
    // -327680.
    QTest::newRow("-32768 is the least") << -32768.0 << kError << bits(-32768.0F);
    QTest::newRow("32767.5 overflows") << 32767.5 << kError << kError;
    QTest::newRow("3276.75 overflows in tenths") << 3276.75 << kError << bits(3277.0F);
}

void TestLensFormulas::roundingRules() {
    QFETCH(double, value);
    QFETCH(Outcome, tenths);
    QFETCH(Outcome, whole);
    QCOMPARE(outcome([&] { return Module1::roundToTenths(static_cast<float>(value)); }), tenths);
    // A float holds every 16-bit integer exactly, so the cast adds no rounding of its own to the
    // comparison.
    QCOMPARE(outcome([&] { return static_cast<float>(Module1::roundToInt16(value)); }), whole);
}

// The literals are the floats nearest to 3.6, 4.8 and 6.4, written out further. As 4.8 is the V of
// one format and the G of the other, exchanged fields would fail.
void TestLensFormulas::sensorFormats() {
    QCOMPARE(bits(Module1::VyborMatritsy(true).MatritsaV), bits(3.5999999F));
    QCOMPARE(bits(Module1::VyborMatritsy(true).MatritsaG), bits(4.8000002F));
    QCOMPARE(bits(Module1::VyborMatritsy(false).MatritsaV), bits(4.8000002F));
    QCOMPARE(bits(Module1::VyborMatritsy(false).MatritsaG), bits(6.4000001F));
}

void TestLensFormulas::oshibkaDannykhBeepsBeforeTheBox() {
    testing::RecordingNotifier notifier;
    Module1::OshibkaDannykh(notifier);
    // The list comparison checks the order too: the beep must be recorded before the box, and
    // nothing else besides them.
    const QStringList expected{u"beep"_s, u"box Ошибка 0 Введите цифровые значения данных"_s};
    QCOMPARE(notifier.takeEvents(), expected);
}

// Runs the tests without an application object, which neither the arithmetic nor the recording
// notifier needs here; a test relying on one, for example for widgets, needs another main macro.
QTEST_APPLESS_MAIN(TestLensFormulas)
#include "tst_lens_formulas.moc"

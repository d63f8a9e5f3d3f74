// Text to numbers and back, in a Russian and in a period locale. Reading
// accepts both separators everywhere; writing uses the locale's own.

#include "calc/run_time_error.h"
#include "platform/conversions.h"
#include "tests/support/float_bits.h"

#include <QLocale>
#include <QTest>

#include <cfloat>
#include <cstdint>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Bits = std::optional<std::uint32_t>; // a float's bits, or the run-time error
using Whole = std::optional<int>;          // a 16-bit value, or the run-time error

// Bits tell -0.0 from 0.0, which compare equal as floats, so the row for -1e-50 can demand a
// negative zero.
Bits bits(float value) {
    return testing::floatBits(value);
}

const QStringList kLocales{u"ru_RU"_s, u"en_US"_s};

} // namespace

// The macro has to stand outside any namespace. The two aliases name different types, optionals of
// uint32_t and of int; if they named the same one, the second declaration would be a redefinition.
Q_DECLARE_METATYPE(Bits)
Q_DECLARE_METATYPE(Whole)

class TestConversions : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each data row, so the process-wide default locale that a row sets
    // does not reach the next one.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void toSingle_data();
    void toSingle();
    void toInt16_data();
    void toInt16();
    void toText_data();
    void toText();
    void toFixedText_data();
    void toFixedText();
};

// An expected nullopt marks text that must raise RunTimeError. The row just above a tie lies 1e-29
// over 1 + 2^-24, the midpoint between 1 and the next float. Reading it through a double would
// lose that excess, leave an exact tie and round to even, giving 1 instead of the next float.
void TestConversions::toSingle_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Bits>("expected");
    const struct {
        const char* row;
        QString text;
        Bits expected;
    } rows[] = {
        {"default text 0,5", u"0,5"_s, bits(0.5F)},
        {"default text 1,7", u"1,7"_s, bits(1.7F)},
        {"period 1.7", u"1.7"_s, bits(1.7F)},
        {"blanks around", u"  10\t"_s, bits(10.0F)},
        {"minus", u"-2,5"_s, bits(-2.5F)},
        {"plus", u"+3"_s, bits(3.0F)},
        {"exponent", u"1,5E-2"_s, bits(0.015F)},
        {"no digit before the separator", u",5"_s, bits(0.5F)},
        {"no digit after the separator", u"5,"_s, bits(5.0F)},
        {"0.1 is the nearest float", u"0.1"_s, bits(0.1F)},
        {"just above a tie rounds up, once", u"1.00000005960464477539062500001"_s,
         bits(std::nextafter(1.0F, 2.0F))},
        {"largest float", u"3,4028235E+38"_s, bits(FLT_MAX)},
        {"below the float range reads as 0", u"1e-50"_s, bits(0.0F)},
        {"below the float range keeps its sign", u"-1e-50"_s, bits(-0.0F)},
        {"below even a double's range", u"1e-999999999999"_s, bits(0.0F)},
        {"denormal", u"1e-40"_s, bits(1e-40F)},
        {"empty", u""_s, std::nullopt},
        {"blanks alone", u"   "_s, std::nullopt},
        {"inf", u"inf"_s, std::nullopt},
        {"nan", u"nan"_s, std::nullopt},
        {"hex", u"0x10"_s, std::nullopt},
        {"trailing unit", u"10 м"_s, std::nullopt},
        {"blank inside", u"1 000"_s, std::nullopt},
        {"Russian group separator", u"1\u00a0000"_s, std::nullopt},
        {"two separators", u"1,000.5"_s, std::nullopt},
        {"exponent without digits", u"1e"_s, std::nullopt},
        {"exponent alone", u"e5"_s, std::nullopt},
        {"two signs", u"--1"_s, std::nullopt},
        {"sign alone", u"-"_s, std::nullopt},
        {"beyond the float range", u"3,5E+38"_s, std::nullopt},
        {"far beyond any range", u"1e999999999999"_s, std::nullopt},
    };
    for (const QString& locale : kLocales) {
        for (const auto& r : rows) {
            // The locale in the tag is data, not just a label: toSingle() cuts it out again, so
            // the name must come first and be followed by a colon.
            QTest::addRow("%s: %s", qPrintable(locale), r.row) << r.text << r.expected;
        }
    }
    // A locale whose point is neither a comma nor a period: its own is read too.
    QTest::newRow("ar_EG: the locale's own point") << u"1\u066b7"_s << bits(1.7F);
}

void TestConversions::toSingle() {
    QFETCH(QString, text);
    QFETCH(Bits, expected);
    // "ru_RU: empty" gives ru_RU. The cut is at the first colon, so a colon later in the row's
    // name does no harm.
    QLocale::setDefault(QLocale(QString::fromLatin1(QTest::currentDataTag()).section(u':', 0, 0)));
    Bits actual;
    // Only RunTimeError counts as a refusal; another exception escapes instead of passing for an
    // expected nullopt.
    try {
        actual = bits(platform::toSingle(text));
    } catch (const Module1::RunTimeError&) {
        actual = std::nullopt;
    }
    QCOMPARE(actual, expected);
}

// Ties go to the even neighbour, and the range applies after rounding: -32768,5 becomes -32768 and
// fits, while 32767,5 becomes 32768 and does not. Floats near 2,5 are about 2.4e-7 apart, so
// 2,50000001 read as a float would be exactly 2,5 and give 2.
void TestConversions::toInt16_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Whole>("expected");
    QTest::newRow("380") << u"380"_s << Whole(380);
    QTest::newRow("380,5 goes to even 380") << u"380,5"_s << Whole(380);
    QTest::newRow("381.5 goes to even 382") << u"381.5"_s << Whole(382);
    QTest::newRow("least") << u"-32768"_s << Whole(-32768);
    QTest::newRow("greatest") << u" 32767 "_s << Whole(32767);
    QTest::newRow("-32768,5 goes to even -32768") << u"-32768,5"_s << Whole(-32768);
    QTest::newRow("2,50000001 lies above the tie: 3, read as a double")
        << u"2,50000001"_s << Whole(3);
    QTest::newRow("exponent") << u"1e4"_s << Whole(10000);
    QTest::newRow("tiny is 0") << u"1e-999"_s << Whole(0);
    // Whole() is the empty optional, so these rows expect the error; Whole(0) above expects the
    // number zero.
    QTest::newRow("32768 overflows") << u"32768"_s << Whole();
    QTest::newRow("32767,5 rounds out of range") << u"32767,5"_s << Whole();
    QTest::newRow("1e10 overflows") << u"1e10"_s << Whole();
    QTest::newRow("1e999 overflows") << u"1e999"_s << Whole();
    QTest::newRow("empty") << u""_s << Whole();
    QTest::newRow("letters") << u"ТВЛ"_s << Whole();
}

void TestConversions::toInt16() {
    QFETCH(QString, text);
    QFETCH(Whole, expected);
    // With a comma locale set for all rows, 381.5 also checks that a period is read there.
    QLocale::setDefault(QLocale(u"ru_RU"_s));
    Whole actual;
    try {
        actual = platform::toInt16(text);
    } catch (const Module1::RunTimeError&) {
        actual = std::nullopt;
    }
    QCOMPARE(actual, expected);
}

// Up to seven significant digits are written, without trailing zeros: 45.200001 gives 45.2.
// 1234567 still fits as it is, but 12345678 needs an eighth digit and becomes 1.234568E+07. Small
// values change form between 0.0001 and 0.00001. Minus zero loses its sign.
void TestConversions::toText_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");
    const struct {
        const char* row;
        float value;
        QString russian;
        QString period;
    } rows[] = {
        {"45.200001", 45.2F, u"45,2"_s, u"45.2"_s},
        {"0.8", 0.8F, u"0,8"_s, u"0.8"_s},
        {"38", 38.0F, u"38"_s, u"38"_s},
        {"-33.4", -33.4F, u"-33,4"_s, u"-33.4"_s},
        {"3276.7", 3276.7F, u"3276,7"_s, u"3276.7"_s},
        {"21.17647 keeps 7 digits", 21.17647F, u"21,17647"_s, u"21.17647"_s},
        {"zero", 0.0F, u"0"_s, u"0"_s},
        {"minus zero", -0.0F, u"0"_s, u"0"_s},
        {"1234567", 1234567.0F, u"1234567"_s, u"1234567"_s},
        {"12345678 in exponent form", 12345678.0F, u"1,234568E+07"_s, u"1.234568E+07"_s},
        {"1E+07", 1e7F, u"1E+07"_s, u"1E+07"_s},
        {"0.0001", 0.0001F, u"0,0001"_s, u"0.0001"_s},
        {"0.00001 in exponent form", 0.00001F, u"1E-05"_s, u"1E-05"_s},
    };
    // The locale travels in its own column here, so the prefix only keeps the tags distinct.
    for (const auto& r : rows) {
        QTest::addRow("ru_RU: %s", r.row) << u"ru_RU"_s << r.value << r.russian;
        QTest::addRow("en_US: %s", r.row) << u"en_US"_s << r.value << r.period;
    }
    // Only the separator is the locale's; the digits stay 0 to 9.
    QTest::newRow("ar_EG: 45.200001 with the locale's own point")
        << u"ar_EG"_s << 45.2F << u"45\u066b2"_s;
}

void TestConversions::toText() {
    QFETCH(QString, locale);
    QFETCH(float, value);
    QFETCH(QString, expected);
    // toText() takes no locale argument, so the default must be set before the call.
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(platform::toText(value), expected);
}

void TestConversions::toFixedText_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2.8") << 2.8F << u" 2.8"_s;
    QTest::newRow("12") << 12.0F << u" 12"_s;
    QTest::newRow("32767") << 32767.0F << u" 32767"_s;
    QTest::newRow("0") << 0.0F << u" 0"_s;
    QTest::newRow("-2.8") << -2.8F << u"-2.8"_s;
}

void TestConversions::toFixedText() {
    QFETCH(float, value);
    QFETCH(QString, expected);
    // A period even where the locale writes a comma.
    QLocale::setDefault(QLocale(u"ru_RU"_s));
    QCOMPARE(platform::toFixedText(value), expected);
}

// No application object is created, so nothing called from these tests may depend on one or on an
// event loop.
QTEST_APPLESS_MAIN(TestConversions)
#include "tst_conversions.moc"

// Numbers read as people type them in a store: units, currency and "%" around them, thousands
// grouped with "." or a space, decimal comma or point, the two readings of "1.250", and texts
// that hold no number or more than one.
#include "lesson/number_reading.h"

#include <QtTest>
#include <cmath>

using namespace corvessa::activity;
using Status = NumberReading::Status;

// Registering Status as a metatype lets it be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(NumberReading::Status)

class TestNumberReading : public QObject {
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void acceptance_data();
    void acceptance();
    void outOfRangeIsStillANumber();
};

// "values" lists every reading of the text. A text readable two ways, such as "576.000", gives the
// decimal reading first and the grouped one second. NoNumber and NotOne rows carry an empty list.
void TestNumberReading::reading_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Status>("status");
    QTest::addColumn<QList<double>>("values");
    using L = QList<double>;
    // Builds one row from a name, the typed text, the expected status and the expected readings.
    auto row = [](const char* name, const QString& typed, Status status, const L& values) {
        QTest::newRow(name) << typed << status << values;
    };
    const Status one = Status::Number;

    // Plain numbers, as before.
    row("comma", QStringLiteral("2,5"), one, {2.5});
    row("point", QStringLiteral("12.5"), one, {12.5});
    row("decimal comma", QStringLiteral("12,5"), one, {12.5});
    row("trailing zero", QStringLiteral("2.50"), one, {2.5});
    row("spaces around", QStringLiteral(" 2.5 "), one, {2.5});
    row("negative", QStringLiteral("-3"), one, {-3.0});
    row("typographic minus", QStringLiteral("\u22123"), one, {-3.0});
    row("plus", QStringLiteral("+4"), one, {4.0});
    row("exponent", QStringLiteral("1,5e-2"), one, {0.015});
    row("trailing point", QStringLiteral("2."), one, {2.0});
    row("leading point", QStringLiteral(".5"), one, {0.5});
    // A leading zero rules out grouping, so "0.250" has only the decimal reading, unlike "1.250".
    row("leading zero is no group", QStringLiteral("0.250"), one, {0.25});
    row("comma never groups", QStringLiteral("1,250"), one, {1.25});
    // Only groups of exactly three digits can be thousands, so four digits after the point are
    // read as decimals only.
    row("four digits after the point are decimals", QStringLiteral("1.2500"), one, {1.25});

    // Thousands grouped by three.
    row("pointed thousands", QStringLiteral("576.000"), one, {576.0, 576000.0});
    // A space only ever groups, so "576 000" has a single reading.
    row("spaced thousands", QStringLiteral("576 000"), one, {576000.0});
    row("no-break space thousands", QStringLiteral("576\u00A0000"), one, {576000.0});
    row("millions", QStringLiteral("2.250.000"), one, {2250000.0});
    // With both marks present, the point groups and the comma is the decimal mark.
    row("thousands and decimal comma", QStringLiteral("1.000,5"), one, {1000.5});
    row("spaced thousands and decimal point", QStringLiteral("12 500.5"), one, {12500.5});
    row("one and a quarter, or twelve hundred and fifty", QStringLiteral("1.250"), one, {1.25, 1250.0});

    // Units, currency and percent on either side.
    row("percent after", QStringLiteral("40 %"), one, {40.0});
    row("percent glued", QStringLiteral("40%"), one, {40.0});
    row("peso sign", QStringLiteral("$600"), one, {600.0});
    row("peso sign and grouping", QStringLiteral("$ 2.250.000"), one, {2250000.0});
    row("euro after", QStringLiteral("12,50 €"), one, {12.5});
    row("litres", QStringLiteral("4 L"), one, {4.0});
    row("litres glued", QStringLiteral("4L"), one, {4.0});
    row("units word", QStringLiteral("67 unidades"), one, {67.0});
    row("plural noun", QStringLiteral("12 paños"), one, {12.0});
    row("square metres written with a digit", QStringLiteral("12 m2"), one, {12.0});
    row("square metres", QStringLiteral("4,5 m²"), one, {4.5});
    row("rate unit", QStringLiteral("600 $/m2"), one, {600.0});
    row("sentence around", QStringLiteral("Son 14 °C aprox."), one, {14.0});
    // An "e" with no digits after it is no exponent, so "1e" reads as 1.
    row("letter after the number", QStringLiteral("1e"), one, {1.0});
    row("a sign among other symbols", QStringLiteral("--1"), one, {-1.0});
    // The "x" ends the number, so only the leading 0 is read.
    row("hex is not read as sixteen", QStringLiteral("0x10"), one, {0.0});

    // Nothing to read.
    row("empty", QStringLiteral("  "), Status::NoNumber, {});
    row("word", QStringLiteral("doce"), Status::NoNumber, {});
    row("greeting", QStringLiteral("hola"), Status::NoNumber, {});
    row("infinity word", QStringLiteral("inf"), Status::NoNumber, {});
    row("not a number word", QStringLiteral("nan"), Status::NoNumber, {});
    // A digit inside a unit such as "m2" is not read as a number.
    row("only a unit with a digit", QStringLiteral("m2"), Status::NoNumber, {});
    row("only signs", QStringLiteral("$ %"), Status::NoNumber, {});

    // More than one number, or digits that group in no readable way.
    row("inner space", QStringLiteral("2 5"), Status::NotOne, {});
    row("two numbers", QStringLiteral("12 paños de 1 m²"), Status::NotOne, {});
    row("a range", QStringLiteral("10-12"), Status::NotOne, {});
    row("comma and space", QStringLiteral("12, 5"), Status::NotOne, {});
    row("point groups and decimal point", QStringLiteral("1.000.5"), Status::NotOne, {});
    // "1.25.000" has a two-digit group, which no grouping allows, so it is NotOne rather than a
    // number.
    row("short group", QStringLiteral("1.25.000"), Status::NotOne, {});
    // Mixing point and space grouping in one number is rejected.
    row("mixed grouping", QStringLiteral("1.250 000"), Status::NotOne, {});
    row("version", QStringLiteral("1.2.3"), Status::NotOne, {});
}

// isNumber must hold exactly when the status is Number.
void TestNumberReading::reading() {
    QFETCH(QString, typed);
    QFETCH(Status, status);
    QFETCH(QList<double>, values);
    const NumberReading got = readNumber(typed);
    QCOMPARE(got.status, status);
    QCOMPARE(got.values, values);
    QCOMPARE(got.isNumber(), status == Status::Number);
}

// The rows accept a text when one of its readings lies within the tolerance of the expected value,
// with the bound itself included. "12,5" against 12 with tolerance 0.5 passes. "$602" against 600
// with tolerance 1 is 2 away and fails. "1.250" against 125 fails because both 1.25 and 1250 are
// far from it.
void TestNumberReading::acceptance_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("grouped thousands") << QStringLiteral("576.000") << 576000.0 << 0.0 << true;
    QTest::newRow("grouped thousands, answer in thousands") << QStringLiteral("576.000") << 576.0 << 0.0 << true;
    QTest::newRow("spaced thousands are never decimals") << QStringLiteral("576 000") << 576.0 << 0.0 << false;
    QTest::newRow("1.250 as one and a quarter") << QStringLiteral("1.250") << 1.25 << 0.01 << true;
    QTest::newRow("1.250 as twelve hundred and fifty") << QStringLiteral("1.250") << 1250.0 << 0.0 << true;
    QTest::newRow("1.250 is neither 125 nor 12.5") << QStringLiteral("1.250") << 125.0 << 1.0 << false;
    QTest::newRow("percent") << QStringLiteral("40 %") << 40.0 << 0.0 << true;
    QTest::newRow("currency within tolerance") << QStringLiteral("$601") << 600.0 << 1.0 << true;
    QTest::newRow("currency beyond tolerance") << QStringLiteral("$602") << 600.0 << 1.0 << false;
    QTest::newRow("decimal comma within tolerance") << QStringLiteral("12,5") << 12.0 << 0.5 << true;
    QTest::newRow("negative") << QStringLiteral("-3") << -3.0 << 0.0 << true;
    // A text with no number, or with two numbers, is rejected however large the tolerance.
    QTest::newRow("no number is never right") << QStringLiteral("hola") << 0.0 << 1e9 << false;
    QTest::newRow("two numbers are never right") << QStringLiteral("12 y 12") << 12.0 << 0.0 << false;
}

void TestNumberReading::acceptance() {
    QFETCH(QString, typed);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    QFETCH(bool, accepted);
    QCOMPARE(numberAccepted(readNumber(typed), expected, tolerance), accepted);
}

// "1e400" overflows a double to HUGE_VAL yet still counts as a number. Its distance from 12 is
// infinite, so even a tolerance of 1e9 rejects it.
void TestNumberReading::outOfRangeIsStillANumber() {
    const NumberReading huge = readNumber(QStringLiteral("1e400"));
    QVERIFY(huge.isNumber());
    QCOMPARE(huge.values, QList<double>{HUGE_VAL});
    QVERIFY(!numberAccepted(huge, 12, 1e9));
    // "-1e-400" underflows, leaving a single reading equal to zero.
    const NumberReading tiny = readNumber(QStringLiteral("-1e-400"));
    QVERIFY(tiny.isNumber());
    QCOMPARE(tiny.values.size(), 1);
    QCOMPARE(tiny.values.front(), 0.0);
}

QTEST_GUILESS_MAIN(TestNumberReading)
#include "tst_number_reading.moc"

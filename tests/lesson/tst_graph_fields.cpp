// The marks of a graph's axes: round numbers, five to eight per axis, written with a decimal comma.
#include "testkit.h"

#include "lesson/graph_fields.h"

#include <QtTest>

using namespace corvessa;

// Registers std::vector<double> with the meta-type system so it can serve as a QTest column.
Q_DECLARE_METATYPE(std::vector<double>)

class TestGraphFields : public QObject {
    Q_OBJECT
private slots:
    void ticksForTheShippedRanges_data();
    void ticksForTheShippedRanges();
    void ticksOfOddRanges();
    void tickTexts();
};

// Each row lists the expected marks; the steps used (20, 5, 0.05, 1, 500, 10, 0.5, 25) are 1, 2,
// 2.5 or 5 times a power of ten, and the last mark may fall short of max, as 26 gives 25 and 3200
// gives 3000.
void TestGraphFields::ticksForTheShippedRanges_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<std::vector<double>>("ticks");
    using V = std::vector<double>;
    QTest::newRow("litres per m²") << 0.0 << 100.0 << V{0, 20, 40, 60, 80, 100};
    QTest::newRow("litres") << 0.0 << 26.0 << V{0, 5, 10, 15, 20, 25};
    QTest::newRow("discount") << 0.0 << 0.25 << V{0, 0.05, 0.1, 0.15, 0.2, 0.25};
    QTest::newRow("times") << 0.0 << 7.0 << V{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("days of the month") << 0.0 << 30.0 << V{0, 5, 10, 15, 20, 25, 30};
    QTest::newRow("thousands of $") << 0.0 << 3200.0 << V{0, 500, 1000, 1500, 2000, 2500, 3000};
    QTest::newRow("relative humidity") << 50.0 << 100.0 << V{50, 60, 70, 80, 90, 100};
    QTest::newRow("hours") << 0.0 << 2.0 << V{0, 0.5, 1, 1.5, 2};
    QTest::newRow("minutes / days") << 0.0 << 20.0 << V{0, 5, 10, 15, 20};
    QTest::newRow("°C") << 0.0 << 65.0 << V{0, 10, 20, 30, 40, 50, 60};
    QTest::newRow("cans") << 0.0 << 130.0 << V{0, 25, 50, 75, 100, 125};
}

void TestGraphFields::ticksForTheShippedRanges() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(std::vector<double>, ticks);
    const GraphTicks got = graphTicks({min, max});
    QCOMPARE(got.values.size(), ticks.size());
    // qFuzzyCompare fails for values near zero, so both sides are shifted by 1; this also absorbs
    // last-bit differences in steps such as 0.05.
    for (std::size_t i = 0; i < ticks.size(); ++i) QVERIFY2(qFuzzyCompare(1 + got.values[i], 1 + ticks[i]), qPrintable(QString::number(got.values[i])));
}

void TestGraphFields::ticksOfOddRanges() {
    // The default range crosses zero, which is one of its marks.
    const GraphTicks around = graphTicks({-8, 8});
    QVERIFY(std::find(around.values.begin(), around.values.end(), 0.0) != around.values.end());
    QVERIFY(around.values.size() >= 5 && around.values.size() <= 8);
    // A range that starts between marks begins at the first round value inside it.
    const GraphTicks shifted = graphTicks({3, 57});
    // For 3..57 with a step of 10, the first multiple of the step not below 3 is 10, leaving marks
    // 10 to 50.
    QCOMPARE(shifted.values.front(), 10.0);
    QVERIFY(shifted.values.front() >= 3 && shifted.values.back() <= 57);
    QVERIFY(shifted.values.size() >= 5 && shifted.values.size() <= 8);
    // Nothing to mark on an empty or broken range.
    QVERIFY(graphTicks({1, 1}).values.empty());
    // An infinite bound must give no marks instead of an unbounded list.
    QVERIFY(graphTicks({0, std::numeric_limits<double>::infinity()}).values.empty());
}

void TestGraphFields::tickTexts() {
    // Decimals follow the step, not the value: a step of 0.05 gives two places, so 0.1 is written
    // "0,10", and a step of 0.5 gives one.
    QCOMPARE(graphTickText(0.05, 0.05), QStringLiteral("0,05"));
    QCOMPARE(graphTickText(0.1, 0.05), QStringLiteral("0,10"));
    QCOMPARE(graphTickText(1.5, 0.5), QStringLiteral("1,5"));
    QCOMPARE(graphTickText(2500, 500), QStringLiteral("2500"));
    // A negative mark uses the minus sign U+2212, not a hyphen.
    QCOMPARE(graphTickText(-4, 2), QStringLiteral("−4"));
    // Zero is written "0" without decimals even when the step has some.
    QCOMPARE(graphTickText(0, 0.25), QStringLiteral("0"));
}

QTEST_MAIN(TestGraphFields)
#include "tst_graph_fields.moc"

// Area styles and the shared display formats.
#include "app_theme.h"
#include "lesson/plural.h"

#include <QtTest>

using namespace corvessa;

// Checks the text formats and area styles without opening any window, since the file runs under
// QTEST_GUILESS_MAIN.
class TestFormats : public QObject {
    Q_OBJECT
private slots:
    void duracionCases_data();
    void duracionCases();
    void milesCases_data();
    void milesCases();
    void conteoAndNumeral();
    void areaStyles();
};

// Zero and negative minutes give an empty string. Below an hour only minutes are shown, and a
// whole hour drops the minutes part; 135 splits into 2 h and 15 min.
void TestFormats::duracionCases_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << QString();
    QTest::newRow("negative") << -5 << QString();
    QTest::newRow("59") << 59 << "59 min";
    QTest::newRow("60") << 60 << "1 h";
    QTest::newRow("61") << 61 << "1 h 1 min";
    QTest::newRow("135") << 135 << "2 h 15 min";
}

void TestFormats::duracionCases() {
    QFETCH(int, minutes);
    QFETCH(QString, text);
    QCOMPARE(duracion(minutes), text);
}

// Digits are grouped in threes with a dot, and the sign stays in front of the first group, so
// -1234 becomes "-1.234".
void TestFormats::milesCases_data() {
    QTest::addColumn<qlonglong>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("999") << 999LL << "999";
    QTest::newRow("1000") << 1000LL << "1.000";
    QTest::newRow("1234567") << 1234567LL << "1.234.567";
    QTest::newRow("negative") << -1234LL << "-1.234";
    QTest::newRow("zero") << 0LL << "0";
}

void TestFormats::milesCases() {
    QFETCH(qlonglong, n);
    QFETCH(QString, text);
    QCOMPARE(miles(n), text);
}

// conteo takes the singular only for 1, and 0 takes the plural. numeral spells numbers up to 12 as
// words (1 as "un"), while 13 and -1 come back as digits.
void TestFormats::conteoAndNumeral() {
    QCOMPARE(conteo(1, QStringLiteral("curso"), QStringLiteral("cursos")), QStringLiteral("1 curso"));
    QCOMPARE(conteo(0, QStringLiteral("curso"), QStringLiteral("cursos")), QStringLiteral("0 cursos"));
    QCOMPARE(conteo(2, QStringLiteral("lección"), QStringLiteral("lecciones")), QStringLiteral("2 lecciones"));
    QCOMPARE(numeral(0), QStringLiteral("cero"));
    QCOMPARE(numeral(1), QStringLiteral("un"));
    QCOMPARE(numeral(12), QStringLiteral("doce"));
    QCOMPARE(numeral(13), QStringLiteral("13"));
    QCOMPARE(numeral(-1), QStringLiteral("-1"));
}

// Known area codes map to their own colour and icon. An unknown name, an empty string and the
// upper-case "A1675" are all expected to fall back to the green storefront style.
void TestFormats::areaStyles() {
    QCOMPARE(AreaStyle::of(QStringLiteral("a1680")).main, QColor(0x56, 0x3C, 0x84));
    QCOMPARE(AreaStyle::of(QStringLiteral("a1702")).icon, QStringLiteral("health_and_safety"));
    for (const QString& other : {QStringLiteral("escuela"), QString(), QStringLiteral("A1675")}) {
        QCOMPARE(AreaStyle::of(other).main, QColor(0x24, 0x70, 0x5C));
        QCOMPARE(AreaStyle::of(other).icon, QStringLiteral("storefront"));
    }
}

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_app_theme.moc"

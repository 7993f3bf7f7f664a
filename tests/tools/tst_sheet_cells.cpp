// Cell vocabulary: column names, cell names, classification of raw texts, number reading and the
// number display; the shipped legends of error codes.
#include "tools/sheet_cells.h"

#include "data/json.h"

#include <QFile>

#include <QtTest>
#include <limits>
#include <climits>
#include <cmath>

using namespace corvessa;

class TestSheetCells : public QObject {
    Q_OBJECT

private slots:
    void columnNames_data();
    void columnNames();
    void columnNamesRoundTrip();
    void columnNameRejects_data();
    void columnNameRejects();

    void parseRefReads_data();
    void parseRefReads();
    void parseRefRejects_data();
    void parseRefRejects();

    void parseCellForms_data();
    void parseCellForms();

    void toNumberReads_data();
    void toNumberReads();
    void toNumberRejects_data();
    void toNumberRejects();

    void numeroDisplay_data();
    void numeroDisplay();
    void shortNumberForTheGrid_data();
    void shortNumberForTheGrid();
    void shippedErrorLegendNamesEveryCode();
};

void TestSheetCells::columnNames_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("name");
    QTest::newRow("A") << 1 << "A";
    QTest::newRow("Z") << 26 << "Z";
    QTest::newRow("AA") << 27 << "AA";
    QTest::newRow("AZ") << 52 << "AZ";
    QTest::newRow("BA") << 53 << "BA";
    QTest::newRow("ZZ") << 702 << "ZZ";
    QTest::newRow("AAA") << 703 << "AAA";
    QTest::newRow("ZZZ") << 18278 << "ZZZ";
}

void TestSheetCells::columnNames() {
    QFETCH(int, n);
    QFETCH(QString, name);
    // Names work like base 26 with no zero digit: 26 is Z, 27 is AA, 702 = 26 + 26·26 is ZZ, and
    // 18278 = 26 + 676 + 17576 is ZZZ.
    QCOMPARE(colToName(n), name);
    QCOMPARE(nameToCol(name), n);
    // Reading a name ignores case.
    QCOMPARE(nameToCol(name.toLower()), n);
    QCOMPARE(cellId(n, 12), name + QStringLiteral("12"));
    QCOMPARE((CellRef{n, 7}.id()), name + QStringLiteral("7"));
    // The id is always the column name followed by the row as written by QString::number.
    for (int row : {0, 1, 10, 1000, -5, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        QCOMPARE(cellId(n, row), name + QString::number(row));
    // Column 0 has an empty name, so the id is only the row.
    QCOMPARE(cellId(0, 3), QStringLiteral("3"));
    QCOMPARE(cellId(std::numeric_limits<int>::max(), 1), colToName(std::numeric_limits<int>::max()) + QStringLiteral("1"));
}

void TestSheetCells::columnNamesRoundTrip() {
    // This covers every name of one to three letters (up to 18278) and the first four-letter
    // names.
    for (int n = 1; n <= 20000; ++n) {
        const QString name = colToName(n);
        if (nameToCol(name) != n) QFAIL(qPrintable(QStringLiteral("%1 → %2 → %3").arg(n).arg(name).arg(nameToCol(name))));
    }
    // Columns of zero or below have no name.
    QCOMPARE(colToName(0), QString());
    QCOMPARE(colToName(-5), QString());
}

void TestSheetCells::columnNameRejects_data() {
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("col");
    // Every rejected text reads as column 0, whatever its length.
    QTest::newRow("digit") << "A1" << 0;
    QTest::newRow("blank") << "A B" << 0;
    QTest::newRow("accented") << "\u00D1" << 0;
    QTest::newRow("dollar") << "$A" << 0;
    QTest::newRow("empty") << "" << 0;
    // An absurdly long name saturates instead of wrapping into a small column.
    QTest::newRow("long") << "ZZZZZZZZZZZZZZZZZZZZ" << INT_MAX;
    // A digit anywhere still rejects the whole text, even after a name long enough to saturate.
    QTest::newRow("long then digit") << "ZZZZZZZZZZZZZZZZZZZZ1" << 0;
}

void TestSheetCells::columnNameRejects() {
    QFETCH(QString, letters);
    QFETCH(int, col);
    QCOMPARE(nameToCol(letters), col);
}

void TestSheetCells::parseRefReads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    // Surrounding blanks are trimmed, and lowercase letters are read as their capitals.
    QTest::newRow("lower with blanks") << "  c12 " << 3 << 12;
    QTest::newRow("two letters") << "AB7" << 28 << 7;
    QTest::newRow("mixed case") << "aA100" << 27 << 100;
    // A row too large for int saturates rather than being rejected.
    QTest::newRow("huge row saturates") << "A99999999999" << 1 << INT_MAX;
}

void TestSheetCells::parseRefReads() {
    QFETCH(QString, text);
    QFETCH(int, col);
    QFETCH(int, row);
    const auto ref = parseRef(text);
    QVERIFY(ref.has_value());
    QCOMPARE(ref->col, col);
    QCOMPARE(ref->row, row);
}

void TestSheetCells::parseRefRejects_data() {
    QTest::addColumn<QString>("text");
    // Rejected forms: row 0, a leading zero, a missing row or column, trailing letters, '$'
    // markers, a sign, an inner blank and a non-ASCII letter; each text is also the row's name.
    for (const char* t : {"A0", "A01", "1A", "A", "A1B", "$A$1", "", "A-1", "A 1", "\u00D11"}) QTest::newRow(t) << QString::fromUtf8(t);
}

void TestSheetCells::parseRefRejects() {
    QFETCH(QString, text);
    QVERIFY(!parseRef(text).has_value());
}

void TestSheetCells::parseCellForms_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("number"); // checked for kind "number"
    QTest::addColumn<QString>("display");

    // Placeholder for rows whose kind is not number, where the number column is never checked.
    const double none = 0;
    QTest::newRow("empty") << "" << "empty" << none << "";
    QTest::newRow("blanks") << "   " << "empty" << none << "";
    QTest::newRow("integer with blanks") << "  42 " << "number" << 42.0 << "42";
    // The display keeps the typed text while the value drops the prefix and thousands marks.
    QTest::newRow("dollar thousands") << "$1,250.50" << "number" << 1250.5 << "$1,250.50";
    QTest::newRow("point thousands") << "1.250,50" << "number" << 1250.5 << "1.250,50";
    QTest::newRow("euro with blank") << "\u20AC 12" << "number" << 12.0 << "\u20AC 12";
    QTest::newRow("euro with no-break space") << "\u20AC\u00A012" << "number" << 12.0 << "\u20AC\u00A012";
    QTest::newRow("yen") << "\u00A5300" << "number" << 300.0 << "\u00A5300";
    // '¡' is accepted as a currency-like prefix while '£' is not, as the next row shows.
    QTest::newRow("inverted exclamation") << "\u00A17" << "number" << 7.0 << "\u00A17";
    QTest::newRow("pound is no prefix") << "\u00A37" << "text" << none << "\u00A37";
    QTest::newRow("decimal comma") << "12,5" << "number" << 12.5 << "12,5";
    // A single comma followed by exactly three digits is read as thousands, so "12,500" is 12500
    // and even "0,125" is 125.
    QTest::newRow("thousands comma") << "12,500" << "number" << 12500.0 << "12,500";
    QTest::newRow("three after single comma") << "0,125" << "number" << 125.0 << "0,125";
    QTest::newRow("many commas") << "1,2,3" << "number" << 123.0 << "1,2,3";
    // A single point is always decimal, so "1.500" is 1.5.
    QTest::newRow("lone point is decimal") << "1.500" << "number" << 1.5 << "1.500";
    QTest::newRow("two points") << "1.2.3" << "text" << none << "1.2.3";
    QTest::newRow("only a point") << "." << "text" << none << ".";
    // A percent sign divides by 100, and the display becomes the computed value instead of the
    // typed text.
    QTest::newRow("percent") << "50%" << "number" << 0.5 << "0.5";
    QTest::newRow("negative percent with blank") << "-5 %" << "number" << -0.05 << "-0.05";
    QTest::newRow("prefix and percent") << "$50%" << "number" << 0.5 << "0.5";
    // An inner blank makes the display the computed number, unlike "- 5" just below, which keeps
    // its text.
    QTest::newRow("inner blank rebuilds display") << "1 000" << "number" << 1000.0 << "1000";
    QTest::newRow("minus then blank") << "- 5" << "number" << -5.0 << "- 5";
    // A single capital letter before the digits is taken as a prefix, but a lowercase one is not.
    QTest::newRow("capital prefix") << "A5" << "number" << 5.0 << "A5";
    QTest::newRow("lower prefix") << "a5" << "text" << none << "a5";
    QTest::newRow("minus before prefix") << "-$5" << "text" << none << "-$5";
    // The minus must follow the prefix; before it, the text is no number.
    QTest::newRow("prefix then minus") << "$-5" << "number" << -5.0 << "$-5";
    // Known error codes are matched regardless of case and shown in capitals; an unknown code
    // stays text.
    QTest::newRow("typed error lower") << "#div/0" << "error" << none << "#DIV/0";
    QTest::newRow("typed error ref") << " #ref " << "error" << none << "#REF";
    QTest::newRow("typed ciclo") << "#Ciclo" << "error" << none << "#CICLO";
    QTest::newRow("unknown error") << "#NOPE" << "text" << none << "#NOPE";
    QTest::newRow("formula") << "=1+1" << "formula" << none << "=1+1";
    QTest::newRow("formula after blanks") << "   =A1 " << "formula" << none << "=A1";
    // A leading apostrophe keeps "=1" from being read as a formula.
    QTest::newRow("quoted formula") << "'=1" << "text" << none << "'=1";
    QTest::newRow("word") << "  Pintura  " << "text" << none << "Pintura";
    // Four hundred nines overflow a double, so the text stays text rather than becoming infinity.
    QTest::newRow("overflowing digits") << QString(400, QLatin1Char('9')) << "text" << none << QString(400, QLatin1Char('9'));
}

void TestSheetCells::parseCellForms() {
    QFETCH(QString, raw);
    QFETCH(QString, kind);
    QFETCH(double, number);
    QFETCH(QString, display);
    const CellResult r = parseCell(raw);
    QCOMPARE(r.kindName(), kind);
    QCOMPARE(r.display, display);
    if (kind == QLatin1String("number")) {
        QVERIFY(std::holds_alternative<double>(r.value));
        QCOMPARE(std::get<double>(r.value), number);
    } else if (kind == QLatin1String("empty")) {
        QVERIFY(std::holds_alternative<std::monostate>(r.value));
    } else {
        // For text, error and formula kinds the stored value is the display string itself.
        QCOMPARE(std::get<QString>(r.value), display);
    }
    QCOMPARE(r.isError(), kind == QLatin1String("error"));
}

void TestSheetCells::toNumberReads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "42" << 42.0;
    QTest::newRow("negative") << "-3.25" << -3.25;
    // When both marks appear, the last kind is the decimal separator and the other one marks
    // thousands.
    QTest::newRow("comma decimal with points") << "1.234.567,89" << 1234567.89;
    QTest::newRow("point decimal with commas") << "1,234,567.89" << 1234567.89;
    // A separator with no digits on one side still reads: "12," is 12 and ",5" is 0.5.
    QTest::newRow("trailing comma") << "12," << 12.0;
    QTest::newRow("leading comma") << ",5" << 0.5;
    QTest::newRow("leading point") << ".5" << 0.5;
}

void TestSheetCells::toNumberReads() {
    QFETCH(QString, text);
    QFETCH(double, value);
    const auto n = toNumber(text);
    QVERIFY(n.has_value());
    QCOMPARE(*n, value);
}

void TestSheetCells::toNumberRejects_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("point") << ".";
    QTest::newRow("comma") << ",";
    QTest::newRow("empty") << "";
    QTest::newRow("minus") << "-";
    // A comma followed by two points fits neither reading and is rejected.
    QTest::newRow("comma then point misplaced") << "1,2.3.4";
    QTest::newRow("overflow") << QString(400, QLatin1Char('9'));
}

void TestSheetCells::toNumberRejects() {
    QFETCH(QString, text);
    QVERIFY(!toNumber(text).has_value());
}

void TestSheetCells::numeroDisplay_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("display");
    // Whole numbers show no decimals; other values show the shortest digits that still read back
    // the same double.
    QTest::newRow("whole") << 3.0 << "3";
    QTest::newRow("negative whole") << -1500.0 << "-1500";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("two thirds") << 2.0 / 3 << "0.6666666666666666";
    QTest::newRow("sum error") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("half") << 2.5 << "2.5";
    QTest::newRow("micro") << 0.000001 << "0.000001";
    QTest::newRow("below 1e15") << 999999999999999.0 << "999999999999999";
    // From 1e15 to below 1e21 a whole number gets ".0"; from 1e21 up the display turns
    // exponential.
    QTest::newRow("1e15") << 1e15 << "1000000000000000.0";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000.0";
    QTest::newRow("1e21") << 1e21 << "1e+21";
    QTest::newRow("1.5e22") << 1.5e22 << "1.5e+22";
    QTest::newRow("-1e21") << -1e21 << "-1e+21";
    // Below one millionth the display is fixed at six decimals, so 1.5e-7 becomes 0.000000 and
    // 9.9e-7 rounds up to 0.000001.
    QTest::newRow("tiny") << 1.5e-7 << "0.000000";
    QTest::newRow("tiny negative") << -1.5e-7 << "-0.000000";
    QTest::newRow("almost micro") << 9.9e-7 << "0.000001";
}

void TestSheetCells::numeroDisplay() {
    QFETCH(double, x);
    QFETCH(QString, display);
    QCOMPARE(detail::numero(x), display);
}

void TestSheetCells::shortNumberForTheGrid_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("shown");
    // The grid form keeps ten significant digits: 200.1666667, and 0.6666666667 after the leading
    // zero.
    QTest::newRow("long fraction") << 1201.0 / 6 << "200.1666667";
    QTest::newRow("two thirds") << 2.0 / 3 << "0.6666666667";
    QTest::newRow("negative") << -2.0 / 3 << "-0.6666666667";
    QTest::newRow("sum error gone") << 0.1 + 0.2 << "0.3";
    QTest::newRow("short fraction unchanged") << 600.5 << "600.5";
    QTest::newRow("whole") << 1500.0 << "1500";
    QTest::newRow("small keeps ten digits") << 0.000123456789123 << "0.0001234567891";
    // A number with more than ten digits before the point rounds to a whole number instead of
    // losing integer digits.
    QTest::newRow("big fraction rounds to whole") << 12345678901.5 << "12345678902";
    QTest::newRow("rounds up to a whole") << 2.99999999999 << "3";
    // Tiny values and values from 1e15 up are shown just as in the full display above.
    QTest::newRow("tiny as before") << 1.5e-7 << "0.000000";
    QTest::newRow("1e15 as before") << 1e15 << "1000000000000000.0";
    QTest::newRow("negative rounding to zero") << -1.0e-6 - 1e-18 << "-0.000001";
}

void TestSheetCells::shortNumberForTheGrid() {
    QFETCH(double, x);
    QFETCH(QString, shown);
    QCOMPARE(shortNumber(x), shown);
}

// A sheet tool that explains its error codes explains every one a cell can show.
void TestSheetCells::shippedErrorLegendNamesEveryCode() {
    // CORVESSA_SOURCE_DIR points the test at the content manifest in the source tree, so no
    // installed copy is needed.
    QFile file(QStringLiteral(CORVESSA_SOURCE_DIR "/assets/content/manifest.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Json manifest = Json::parse(file.readAll().toStdString());
    int legends = 0;
    for (const Json& tool : manifest.at("tools")) {
        // Only tools that list formula functions are checked; among their lines, the ones starting
        // with "Errores:" are the legends.
        if (!tool.contains("formula_functions")) continue;
        for (const Json& line : tool.at("formula_functions")) {
            const QString text = QString::fromStdString(line.get<std::string>());
            if (!text.startsWith(QLatin1String("Errores:"))) continue;
            ++legends;
            // Each legend must name all six error codes that cells can show.
            for (const QString& code : {CellError::ciclo, CellError::error, CellError::nombre, CellError::ref, CellError::div0,
                                        CellError::valor})
                QVERIFY2(text.contains(code), qPrintable(code + QStringLiteral(" in ") + text));
        }
    }
    // At least one legend must exist, so the test cannot pass just because none was found.
    QVERIFY(legends > 0);
}

QTEST_GUILESS_MAIN(TestSheetCells)
#include "tst_sheet_cells.moc"

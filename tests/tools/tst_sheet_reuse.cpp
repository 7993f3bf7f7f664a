// Results kept between edits: after every edit each stored result equals what a new workbook
// computes from the same texts, however the edit reached the cell (through a range, a chain, a
// cycle made and broken, a formula changed and changed back, a cell cleared, the hop limit).
#include "tools/sheet.h"

#include <QtTest>

using namespace corvessa;

namespace {

// "A1=2" … as one sheet; an entry's text is everything after the first "=".
SheetData sheetOf(const QStringList& cells) {
    SheetData s(QStringLiteral("Hoja"));
    for (const QString& cell : cells) {
        const qsizetype eq = cell.indexOf(QLatin1Char('='));
        s.set(cell.left(eq), cell.mid(eq + 1));
    }
    return s;
}

// A column of formulas A1 = A2+1, A2 = A3+1, … with `hops` references from A1 to the number 7.
QStringList chain(int hops) {
    QStringList cells;
    for (int r = 1; r <= hops; ++r) cells << QStringLiteral("A%1==A%2+1").arg(r).arg(r + 1);
    cells << QStringLiteral("A%1=7").arg(hops + 1);
    return cells;
}

// Every stored result against a new workbook over the same texts; the first difference, if any.
QString staleResult(const SheetBook& book, int cols, int rows) {
    const SheetBook fresh(cols, rows, {book.activeSheet()});
    for (const QString& id : book.activeSheet().ids()) {
        if (book.result(id) != fresh.result(id))
            return QStringLiteral("%1 is %2, a new workbook gives %3").arg(id, book.result(id).display, fresh.result(id).display);
    }
    return {};
}

} // namespace

class TestSheetReuse : public QObject {
    Q_OBJECT

private slots:
    void editsMatchANewWorkbook_data();
    void editsMatchANewWorkbook();
    void storedTextWithoutRecalculationIsSeenByLaterResolutions();
};

void TestSheetReuse::editsMatchANewWorkbook_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("edits"); // "ID=TEXT", in order
    QTest::addColumn<QString>("cell");      // one cell whose final display is known
    QTest::addColumn<QString>("display");

    const QStringList column{"A1=1", "A2=2", "A3=3", "A4=4", "A5=5", "B1==SUMA(A1:A5)", "C1==B1*2", "D1==PROMEDIO(A1:A5)"};
    QTest::newRow("range member changed, made text, cleared")
        << column << QStringList{"A3=10", "A3=hola", "A3="} << "C1" << "24";
    QTest::newRow("cell outside the range")
        << column << QStringList{"A6=100", "B1==SUMA(A1:A6)"} << "C1" << "230";

    QStringList up{"A1=1"};
    for (int r = 2; r <= 20; ++r) up << QStringLiteral("A%1==A%2+1").arg(r).arg(r - 1);
    QTest::newRow("chain edited at the top, in the middle, and put back")
        << up << QStringList{"A1=5", "A10=100", "A10==A9+1"} << "A20" << "24";

    const QStringList row{"A1=1", "B1==A1+1", "C1==B1+1", "D1==SUMA(A1:C1)", "E1==D1*10"};
    QTest::newRow("cycle made and broken")
        << row << QStringList{"A1==C1", "A1=2"} << "E1" << "90";
    QTest::newRow("cycle made and left")
        << row << QStringList{"A1==C1"} << "E1" << "#CICLO";
    QTest::newRow("cell referring to itself and back")
        << row << QStringList{"B1==B1+1", "B1==A1+1"} << "D1" << "6";

    const QStringList pair{"A1=3", "A2=4", "B1==A1*2", "C1==B1+1"};
    QTest::newRow("formula changed back and forth")
        << pair << QStringList{"B1==A2*2", "A1=30", "B1==A1*2"} << "C1" << "61";
    QTest::newRow("same text written again")
        << pair << QStringList{"B1==A1*2", "A1=5", "B1==A1*2"} << "C1" << "11";
    QTest::newRow("formula cleared and typed again")
        << pair << QStringList{"B1=", "A1=6", "B1==A1*2"} << "C1" << "13";
    QTest::newRow("reference to a cell typed later")
        << QStringList{"A1==Z9+1"} << QStringList{"Z9=4", "Z9=5"} << "A1" << "6";

    // 500 hops still resolve; one more at the bottom puts A1 past the limit, one less brings it back.
    QStringList deep = chain(500);
    deep << "B1==A1+1" << "C1==A2+1";
    QTest::newRow("hop limit crossed by an edit below")
        << deep << QStringList{"A501==A502+1", "A502=7"} << "A1" << "#ERROR";
    QTest::newRow("hop limit crossed and left again")
        << deep << QStringList{"A501==A502+1", "A502=7", "A501=7"} << "C1" << "507";
}

void TestSheetReuse::editsMatchANewWorkbook() {
    QFETCH(QStringList, cells);
    QFETCH(QStringList, edits);
    QFETCH(QString, cell);
    QFETCH(QString, display);
    const int cols = 26, rows = 1000;
    SheetBook book(cols, rows, {sheetOf(cells)});
    for (const QString& edit : edits) {
        const qsizetype eq = edit.indexOf(QLatin1Char('='));
        book.setQuiet(edit.left(eq), edit.mid(eq + 1));
        const QString stale = staleResult(book, cols, rows);
        if (!stale.isEmpty()) QFAIL(qPrintable(QStringLiteral("after %1: %2").arg(edit, stale)));
    }
    QCOMPARE(book.result(cell).display, display);
}

void TestSheetReuse::storedTextWithoutRecalculationIsSeenByLaterResolutions() {
    // setRaw recalculates nothing, but whatever is resolved afterwards reads the new text, also
    // through cells whose results were kept before it.
    SheetBook book(10, 50, {sheetOf({"A1=1", "B1==A1+1", "C1==B1+1", "D1==SUMA(A1:B1)"})});
    book.setRaw("A1", "5");
    QCOMPARE(book.result("C1").display, QStringLiteral("3"));
    book.recalc("C1");
    QCOMPARE(book.result("C1").display, QStringLiteral("7"));
    QCOMPARE(book.result("B1").display, QStringLiteral("2")); // not recalculated yet
    book.recalc("D1");
    QCOMPARE(book.result("D1").display, QStringLiteral("11"));
}

QTEST_GUILESS_MAIN(TestSheetReuse)
#include "tst_sheet_reuse.moc"

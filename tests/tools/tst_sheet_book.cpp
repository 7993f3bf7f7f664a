// The workbook: resolution with cycles, errors in references and the hop limit; the edit that
// recomputes dependents breadth first; sheets; CSV export. Shared results inside a recalculation
// are checked against a plain recursive resolution of the same sheet.
#include "tools/sheet.h"
#include "tools/sheet_formula.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace corvessa;

namespace {

// Sets the pairs in list order through SheetData::set; the default name "Hoja" is the one most
// tests never look at.
SheetData sheetOf(const QList<std::pair<QString, QString>>& cells, const QString& name = QStringLiteral("Hoja")) {
    SheetData s(name);
    for (const auto& [id, text] : cells) s.set(id, text);
    return s;
}

// Plain recursive resolution, every cell reached anew along every path: what each stored result
// must equal.
CellResult plainResolve(const SheetData& sheet, int cols, int rows, const QString& id, QSet<QString>& visiting, int depth) {
    // visiting holds only the cells on the current path, so reaching a cell twice along separate
    // branches is not a cycle; only a return to a cell still being resolved is. The cycle check
    // comes before the depth check, so a cycle found past depth 500 still reports #CICLO.
    if (visiting.contains(id)) return CellResult::errorOf(QStringLiteral("#CICLO"));
    // Depth counts hops from the starting cell: with chain(500) the number sits at depth 500 and
    // resolves, while with chain(501) it sits at depth 501 and yields #ERROR.
    if (depth > 500) return CellResult::errorOf(QStringLiteral("#ERROR"));
    // Numbers, texts, typed errors and empty cells come back exactly as parseCell reads them, so a
    // typed "#ref" is already an error result here.
    const CellResult r = parseCell(sheet.raw(id));
    if (r.kind != CellKind::Formula) return r;
    visiting.insert(id);
    const QString formula = std::get<QString>(r.value);
    FormulaValues values;
    CellResult out;
    bool failed = false;
    // References are resolved in the order referencias gives, and the first error stops the loop,
    // so that order decides which error wins; the rows of errorsInReferences expect range corners
    // to be listed before single references.
    for (const QString& ref : referencias(formula, cols, rows)) {
        const CellResult c = plainResolve(sheet, cols, rows, ref, visiting, depth + 1);
        if (c.isError()) {
            // Only the error code carries over, so the referring cell shows the same code as the
            // cell that failed.
            out = CellResult::errorOf(c.errorCode());
            failed = true;
            break;
        }
        // An empty referenced cell reaches the evaluator as an empty string, not as a missing
        // value.
        values.insert(ref, std::holds_alternative<std::monostate>(c.value) ? CellValue(QString()) : c.value);
    }
    // The formula's own text is evaluated only after every reference resolved, so an error in a
    // reference outranks a syntax error in the formula itself.
    if (!failed) out = evaluateFormula(formula, values, cols, rows);
    // Removing the id lets sibling branches visit it again; this re-walk of every path is what
    // makes plain recursion exponential in manyPathsStayFast.
    visiting.remove(id);
    return out;
}

CellResult plainResult(const SheetData& sheet, int cols, int rows, const QString& id) {
    // A fresh path set and depth 0 for each call, so every cell is judged from itself as the
    // starting point, just as a stored result must be.
    QSet<QString> visiting;
    return plainResolve(sheet, cols, rows, id, visiting, 0);
}

// A column of formulas A1 = A2+1, A2 = A3+1, … with `hops` references from A1 to the number 7.
QList<std::pair<QString, QString>> chain(int hops) {
    QList<std::pair<QString, QString>> cells;
    // Row r refers to row r+1, so with hops = 2 the cells are A1 "=A2+1", A2 "=A3+1" and A3 "7",
    // giving A1 = 9; in general A1 = 7 + hops.
    for (int r = 1; r <= hops; ++r) cells.append({cellId(1, r), QStringLiteral("=A%1+1").arg(r + 1)});
    cells.append({cellId(1, hops + 1), QStringLiteral("7")});
    return cells;
}

} // namespace

class TestSheetBook : public QObject {
    Q_OBJECT

private slots:
    void newBookHasOneEmptySheet();
    void resolvesFormulas();
    void cycles();
    void errorsInReferences_data();
    void errorsInReferences();
    void hopLimit_data();
    void hopLimit();
    void hopLimitWhenReachedAtDifferentDepths_data();
    void hopLimitWhenReachedAtDifferentDepths();
    void sharedResultsMatchPlainResolution();
    void manyPathsStayFast();
    void editsKeepEveryResultFresh();

    void editRecomputesDependentsBreadthFirst();
    void editLeavesOtherCellsAlone();
    void editOfUnnamedCell();
    void editThatClosesACycle();
    void formulaWithLeadingBlanksIsRefreshed();
    void rangeWithBlanksAroundColon();

    void dependencies();
    void sheets();
    void setActiveOutsideIsIgnored_data();
    void setActiveOutsideIsIgnored();
    void fromToolSheets();

    void csv_data();
    void csv();
    void csvForSpanishSpreadsheets_data();
    void csvForSpanishSpreadsheets();
    void csvFormsReadBack();
};

// The two numbers are the column and row bounds: the CSV rows below skip K1 and A51 under (10,
// 50).
void TestSheetBook::newBookHasOneEmptySheet() {
    SheetBook book(10, 50);
    QCOMPARE(book.sheetCount(), 1);
    QCOMPARE(book.activeSheet().name(), QStringLiteral("Hoja 1"));
    QVERIFY(book.activeSheet().ids().isEmpty());
    QCOMPARE(book.toCsv(), QString());
    QCOMPARE(book.result(QStringLiteral("A1")).kindName(), QStringLiteral("empty"));
}

void TestSheetBook::resolvesFormulas() {
    // C1 sums A1 and B1, that is 2 + 6 = 8.
    SheetBook book(10, 50, {sheetOf({{"A1", "2"}, {"B1", "=A1*3"}, {"C1", "=SUMA(A1:B1)"}, {"D1", "hola"}})});
    QCOMPARE(book.result("B1").display, QStringLiteral("6"));
    QCOMPARE(book.result("C1").display, QStringLiteral("8"));
    QCOMPARE(book.result("D1").kindName(), QStringLiteral("text"));
    QCOMPARE(book.result("A1").kindName(), QStringLiteral("number"));
    QCOMPARE(book.result("Z9").kindName(), QStringLiteral("empty"));
}

void TestSheetBook::cycles() {
    SheetBook book(10, 50,
                   {sheetOf({{"A1", "=B1"}, {"B1", "=A1"}, {"C1", "=A1+1"}, {"D1", "=D1"}, {"E1", "='E1'"}})});
    for (const char* id : {"A1", "B1", "C1", "D1", "E1"}) QCOMPARE(book.result(id).display, QStringLiteral("#CICLO"));
}

void TestSheetBook::errorsInReferences_data() {
    QTest::addColumn<QString>("a1");
    QTest::addColumn<QString>("expected");
    // B1 holds a typed #ref, C1 a typed #valor, D1 refers back to A1.
    QTest::newRow("typed error passes on") << "=B1+1" << "#REF";
    QTest::newRow("ranges come before singles") << "=B1+SUMA(C1:C1)" << "#VALOR";
    QTest::newRow("first single wins") << "=C1+B1" << "#VALOR";
    // D1 leads back to A1 before B1 is looked at, so the cycle is reported rather than the error.
    QTest::newRow("cycle before error") << "=D1+B1" << "#CICLO";
    QTest::newRow("error before cycle") << "=B1+D1" << "#REF";
    QTest::newRow("error decides before own text") << "=B1+FOO(" << "#REF";
}

void TestSheetBook::errorsInReferences() {
    QFETCH(QString, a1);
    QFETCH(QString, expected);
    // The typed errors are lowercase; parseCell turns them into the upper-case codes the rows
    // expect.
    const SheetData sheet = sheetOf({{"A1", a1}, {"B1", "#ref"}, {"C1", "#valor"}, {"D1", "=A1"}});
    SheetBook book(10, 50, {sheet});
    QCOMPARE(book.result("A1").display, expected);
    // D1 sits on the cycle too, yet what it shows depends on the order of A1's references.
    QCOMPARE(book.result("D1"), plainResult(sheet, 10, 50, "D1"));
}

void TestSheetBook::hopLimit_data() {
    QTest::addColumn<int>("hops");
    QTest::addColumn<QString>("a1");
    QTest::addColumn<QString>("a2");
    // With 500 hops, A1 = 7 + 500 = 507 and A2, one hop closer, is 506.
    QTest::newRow("500 hops resolve") << 500 << "507" << "506";
    // A2 is exactly 500 hops from the number, so it still resolves to 507 even though A1, one hop
    // further, fails.
    QTest::newRow("501 hops fail") << 501 << "#ERROR" << "507";
}

void TestSheetBook::hopLimit() {
    QFETCH(int, hops);
    QFETCH(QString, a1);
    QFETCH(QString, a2);
    SheetBook book(10, 1000, {sheetOf(chain(hops))});
    QCOMPARE(book.result("A1").display, a1);
    QCOMPARE(book.result("A2").display, a2);
    // Recomputing from A1 must give the same answer, so the limit is measured from the cell being
    // resolved and does not build up across recalculations.
    book.recalc("A1");
    QCOMPARE(book.result("A1").display, a1);
}

void TestSheetBook::hopLimitWhenReachedAtDifferentDepths_data() {
    QTest::addColumn<bool>("topFirst");
    QTest::newRow("chain resolved first") << false;
    QTest::newRow("longer path resolved first") << true;
}

void TestSheetBook::hopLimitWhenReachedAtDifferentDepths() {
    // A1 is exactly 500 hops from the number; B1 reaches A1 in one hop more, C1 reaches A2 in one.
    QFETCH(bool, topFirst);
    QList<std::pair<QString, QString>> cells = chain(500);
    // B1 reaches the number in 501 hops and fails; C1 reaches it in 500 hops through A2 but in 501
    // through A1, so it fails too; D1 only goes through A2, giving 500 hops and 506.
    const QList<std::pair<QString, QString>> tops{{"B1", "=A1"}, {"C1", "=A2+A1*0"}, {"D1", "=A2"}};
    // The order of cells in the sheet changes which cell the book resolves first, and the results
    // must not depend on which path first reached a shared cell.
    cells = topFirst ? tops + cells : cells + tops;
    const SheetData sheet = sheetOf(cells);
    SheetBook book(10, 1000, {sheet});
    QCOMPARE(book.result("A1").display, QStringLiteral("507"));
    QCOMPARE(book.result("B1").display, QStringLiteral("#ERROR"));
    QCOMPARE(book.result("C1").display, QStringLiteral("#ERROR"));
    QCOMPARE(book.result("D1").display, QStringLiteral("506"));
    // Every listed cell must equal the plain resolution, including the intermediate links A250 and
    // A500.
    for (const char* id : {"A1", "A2", "A3", "A250", "A500", "A501", "B1", "C1", "D1"})
        QCOMPARE(book.result(id), plainResult(sheet, 10, 1000, id));
}

void TestSheetBook::sharedResultsMatchPlainResolution() {
    // Small random sheets full of shared references, cycles, typed errors and texts.
    const QStringList leaves{"1", "2.5", "hola", "#REF", "", "-3", "50%"};
    // Each seed fixes the generator, so a failing seed can be replayed exactly.
    for (quint32 seed = 1; seed <= 300; ++seed) {
        QRandomGenerator rng(seed);
        SheetData sheet;
        const int cells = 12;
        for (int i = 0; i < cells; ++i) {
            // The 12 cells fill 3 columns by 4 rows: i = 0, 1, 2 give A1, B1, C1, then i = 3 gives
            // A2, and so on up to C4.
            const QString id = cellId(1 + i % 3, 1 + i / 3);
            if (rng.bounded(4) == 0) {
                sheet.set(id, leaves.at(rng.bounded(int(leaves.size()))));
                continue;
            }
            QStringList terms;
            const int n = 1 + int(rng.bounded(3));
            for (int t = 0; t < n; ++t) {
                // A reference may point at any of the 12 cells, including the cell itself, so
                // cycles and shared references both appear.
                const int j = int(rng.bounded(cells));
                terms << cellId(1 + j % 3, 1 + j / 3);
            }
            const QString op = rng.bounded(2) ? QStringLiteral("+") : QStringLiteral("*");
            // Shape 0 is a SUMA of single references separated by ';', shape 1 adds the fixed
            // range A1:B2, and the other four shapes join plain references with + or *.
            const int shape = rng.bounded(6);
            if (shape == 0) sheet.set(id, QStringLiteral("=SUMA(%1)").arg(terms.join(QLatin1Char(';'))));
            else if (shape == 1) sheet.set(id, QStringLiteral("=SUMA(A1:B2)+") + terms.join(op));
            else sheet.set(id, QLatin1Char('=') + terms.join(op));
        }
        // The bounds 3 and 4 match the grid, so every generated reference lies inside the sheet.
        SheetBook book(3, 4, {sheet});
        for (const QString& id : sheet.ids()) {
            const CellResult expected = plainResult(sheet, 3, 4, id);
            // QFAIL reports the seed and cell, so the failing sheet can be rebuilt.
            if (book.result(id) != expected)
                QFAIL(qPrintable(QStringLiteral("seed %1, %2: %3 instead of %4")
                                     .arg(seed)
                                     .arg(id, book.result(id).display, expected.display)));
        }
    }
}

void TestSheetBook::editsKeepEveryResultFresh() {
    // Random edits that add, change and drop references, close and break cycles and turn formulas
    // into values and back: after each one every stored result equals a fresh resolution, so
    // nothing the book keeps between edits goes stale.
    const QStringList leaves{"1", "2.5", "hola", "", "-3", "#DIV/0!"};
    for (quint32 seed = 1; seed <= 150; ++seed) {
        QRandomGenerator rng(seed);
        const int cells = 9;
        // One time in three the cell gets a leaf value; otherwise it gets one or two references
        // into the 3 by 3 grid, and in a quarter of those cases the range A1:B2 as well.
        auto randomText = [&] {
            if (rng.bounded(3) == 0) return leaves.at(rng.bounded(int(leaves.size())));
            QStringList terms;
            for (int t = 0, n = 1 + int(rng.bounded(2)); t < n; ++t) {
                const int j = int(rng.bounded(cells));
                terms << cellId(1 + j % 3, 1 + j / 3);
            }
            return rng.bounded(4) == 0 ? QStringLiteral("=SUMA(A1:B2)+") + terms.join(QLatin1Char('+'))
                                       : QLatin1Char('=') + terms.join(QLatin1Char('+'));
        };
        SheetData start;
        // Only even indices are filled at the start (A1, C1, B2, A3, C3), so edits also create
        // cells that had no entry before.
        for (int i = 0; i < cells; i += 2) start.set(cellId(1 + i % 3, 1 + i / 3), randomText());
        SheetBook book(3, 3, {start});
        for (int step = 0; step < 20; ++step) {
            const int j = int(rng.bounded(cells));
            // setQuiet stores the text and recomputes its dependents; every stored result is
            // checked right after, so a dependent missed by the edit shows up at once.
            book.setQuiet(cellId(1 + j % 3, 1 + j / 3), randomText());
            for (const QString& id : book.activeSheet().ids()) {
                const CellResult expected = plainResult(book.activeSheet(), 3, 3, id);
                if (book.result(id) != expected)
                    QFAIL(qPrintable(QStringLiteral("seed %1, step %2, %3: %4 instead of %5")
                                         .arg(seed)
                                         .arg(step)
                                         .arg(id, book.result(id).display, expected.display)));
            }
            // The direct dependents agree with a scan of every formula.
            for (const QString& id : book.activeSheet().ids()) {
                // The expected dependents are collected in the order of ids(), so dependentsOf
                // must keep that order too.
                QStringList scanned;
                for (const QString& cell : book.activeSheet().ids())
                    if (referencias(book.raw(cell).trimmed(), 3, 3).contains(id) && book.raw(cell).trimmed().startsWith(QLatin1Char('=')))
                        scanned << cell;
                QCOMPARE(book.dependentsOf(id), scanned);
            }
        }
    }
}

void TestSheetBook::manyPathsStayFast() {
    // Each level doubles the number of paths: plain recursion would walk 2^30 of them.
    QList<std::pair<QString, QString>> cells{{"A1", "1"}, {"B1", "1"}};
    // Each row is the sum of both cells in the row above, so every cell in row r is 2^(r-1); A30 =
    // 2^29 = 536870912.
    for (int r = 2; r <= 30; ++r) {
        cells.append({cellId(1, r), QStringLiteral("=A%1+B%1").arg(r - 1)});
        cells.append({cellId(2, r), QStringLiteral("=A%1+B%1").arg(r - 1)});
    }
    SheetBook book(10, 50, {sheetOf(cells)});
    QCOMPARE(book.result("A30").display, QStringLiteral("536870912"));
    // With A1 = 2, row 2 becomes 3 and each later row doubles, so row r is 3·2^(r-2) and B30 =
    // 3·2^28 = 805306368.
    const QStringList changed = book.setQuiet("A1", "2");
    // A1 plus the 58 formula cells in rows 2 to 30, each listed once even though it is reached
    // along many paths.
    QCOMPARE(changed.size(), 59);
    QCOMPARE(book.result("B30").display, QStringLiteral("805306368"));
}

void TestSheetBook::editRecomputesDependentsBreadthFirst() {
    // A1 feeds B1 and D1; B1 feeds C1. Depth first would give A1, B1, C1, D1.
    SheetBook book(10, 50, {sheetOf({{"A1", "1"}, {"B1", "=A1+1"}, {"C1", "=B1*10"}, {"D1", "=A1*2"}, {"E1", "=C1+D1"}})});
    // B1 and D1 depend directly on A1 and come before C1; E1 waits until both C1 and D1 are done
    // and is listed once.
    QCOMPARE(book.setQuiet("A1", "5"), (QStringList{"A1", "B1", "D1", "C1", "E1"}));
    QCOMPARE(book.result("B1").display, QStringLiteral("6"));
    QCOMPARE(book.result("C1").display, QStringLiteral("60"));
    QCOMPARE(book.result("D1").display, QStringLiteral("10"));
    QCOMPARE(book.result("E1").display, QStringLiteral("70"));
}

void TestSheetBook::editLeavesOtherCellsAlone() {
    SheetBook book(10, 50, {sheetOf({{"A1", "2"}, {"B1", "=A1*3"}, {"C1", "=B1+1"}, {"D1", "=7"}})});
    // Changed without recalculation: if the edit recomputed D1, its result would become 8.
    book.setRaw("D1", "=8");
    QCOMPARE(book.setQuiet("A1", "5"), (QStringList{"A1", "B1", "C1"}));
    QCOMPARE(book.result("B1").display, QStringLiteral("15"));
    QCOMPARE(book.result("C1").display, QStringLiteral("16"));
    QCOMPARE(book.result("D1").display, QStringLiteral("7"));
}

void TestSheetBook::editOfUnnamedCell() {
    SheetBook book(10, 50, {sheetOf({{"A1", "2"}, {"B1", "=A1*3"}})});
    // C5 had no entry before the edit; the list holds only the edited cell because nothing refers
    // to it.
    QCOMPARE(book.setQuiet("C5", "hola"), QStringList{"C5"});
    QCOMPARE(book.result("C5").display, QStringLiteral("hola"));
    // Nothing refers to B1, so only B1 is recomputed: 2 × 4 = 8.
    QCOMPARE(book.setQuiet("B1", "=A1*4"), QStringList{"B1"});
    QCOMPARE(book.result("B1").display, QStringLiteral("8"));
}

void TestSheetBook::editThatClosesACycle() {
    SheetBook book(10, 50, {sheetOf({{"A1", "2"}, {"B1", "=A1*3"}, {"C1", "=B1+1"}})});
    // A1 now refers to C1, closing the loop A1 → C1 → B1 → A1; each cell is still listed once, in
    // breadth-first order.
    QCOMPARE(book.setQuiet("A1", "=C1"), (QStringList{"A1", "B1", "C1"}));
    for (const char* id : {"A1", "B1", "C1"}) QCOMPARE(book.result(id).display, QStringLiteral("#CICLO"));
    // Breaking the loop restores the values: B1 = 3 and C1 = 4.
    book.setQuiet("A1", "1");
    QCOMPARE(book.result("C1").display, QStringLiteral("4"));
}

void TestSheetBook::formulaWithLeadingBlanksIsRefreshed() {
    SheetBook book(10, 50, {sheetOf({{"A1", "2"}, {"B1", "  =A1+1"}})});
    QCOMPARE(book.result("B1").display, QStringLiteral("3"));
    // Blanks before '=' still make a formula, so its reference is found and A1 gets B1 as a
    // dependent.
    QCOMPARE(book.depsOf("B1"), QStringList{"A1"});
    QCOMPARE(book.setQuiet("A1", "4"), (QStringList{"A1", "B1"}));
    QCOMPARE(book.result("B1").display, QStringLiteral("5"));
    // The CSV holds computed results, not the raw texts.
    QCOMPARE(book.toCsv(), QStringLiteral("4,5"));
}

void TestSheetBook::rangeWithBlanksAroundColon() {
    // Only the corners are references; the cells between them read as empty.
    SheetBook book(10, 50, {sheetOf({{"A1", "1"}, {"B1", "10"}, {"A2", "100"}, {"B2", "1000"}, {"C1", "=SUMA(A1 : B2)"},
                                     {"C2", "=SUMA(A1:B2)"}})});
    // Only A1 and B2 are added, giving 1 + 1000, while the full range in C2 gives 1 + 10 + 100 +
    // 1000 = 1111.
    QCOMPARE(book.result("C1").display, QStringLiteral("1001"));
    QCOMPARE(book.result("C2").display, QStringLiteral("1111"));
}

void TestSheetBook::dependencies() {
    // D1 has no '=' and is plain text; E1 names K1, which lies past the 10 columns.
    SheetBook book(10, 50, {sheetOf({{"C1", "=A1+B1"}, {"A1", "1"}, {"B1", "=A1"}, {"D1", "A1"}, {"E1", "=K1+A1"}})});
    QCOMPARE(book.depsOf("C1"), (QStringList{"A1", "B1"}));
    QCOMPARE(book.depsOf("D1"), QStringList{});
    QCOMPARE(book.depsOf("Z9"), QStringList{});
    QCOMPARE(book.depsOf("E1"), QStringList{"A1"});
    // Dependents follow the order in which the cells were set: C1, then B1, then E1.
    QCOMPARE(book.dependentsOf("A1"), (QStringList{"C1", "B1", "E1"}));
    // The cache follows the raw text.
    book.setRaw("C1", "=B1*2");
    QCOMPARE(book.depsOf("C1"), QStringList{"B1"});
    QCOMPARE(book.dependentsOf("A1"), (QStringList{"B1", "E1"}));
}

void TestSheetBook::sheets() {
    // Each sheet keeps its own cells and results: "Uno" gives B1 = 6 and "Dos" gives B1 = 11.
    SheetBook book(10, 50, {sheetOf({{"A1", "3"}, {"B1", "=A1*2"}}, "Uno"), sheetOf({{"A1", "10"}, {"B1", "=A1+1"}}, "Dos")});
    QCOMPARE(book.active(), 0);
    QCOMPARE(book.result("B1").display, QStringLiteral("6"));
    QCOMPARE(book.result("A1").display, QStringLiteral("3"));

    book.setActive(1);
    QCOMPARE(book.activeSheet().name(), QStringLiteral("Dos"));
    QCOMPARE(book.result("B1").display, QStringLiteral("11"));
    // The edit goes to the active sheet only and recomputes it there.
    book.setQuiet("A1", "20");
    QCOMPARE(book.raw("A1"), QStringLiteral("20"));

    // addSheet appends an empty sheet and makes it the active one.
    book.addSheet("Tres");
    QCOMPARE(book.sheetCount(), 3);
    QCOMPARE(book.active(), 2);
    QCOMPARE(book.result("B1").kindName(), QStringLiteral("empty"));
    QCOMPARE(book.raw("B1"), QString());

    book.setActive(0);
    QCOMPARE(book.result("B1").display, QStringLiteral("6"));
    book.setActive(1);
    // Sheet "Dos" kept the edit from before: 20 + 1 = 21.
    QCOMPARE(book.result("B1").display, QStringLiteral("21"));
}

void TestSheetBook::setActiveOutsideIsIgnored_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    QTest::newRow("past the end") << 2;
}

void TestSheetBook::setActiveOutsideIsIgnored() {
    QFETCH(int, index);
    SheetBook book(10, 50, {sheetOf({{"A1", "=1"}}), sheetOf({{"A1", "=2"}})});
    book.setRaw("A1", "=5"); // not recalculated: a recalculation would show 5
    // Because A1 still shows 1 afterwards, an index outside the sheets changes nothing and also
    // triggers no recalculation.
    book.setActive(index);
    QCOMPARE(book.active(), 0);
    QCOMPARE(book.result("A1").display, QStringLiteral("1"));
}

void TestSheetBook::fromToolSheets() {
    ToolSheet a;
    a.name = QStringLiteral("Presupuesto");
    // A1 appears twice: ids() keeps it once, in its first position, while the later value 6 is the
    // one used, so B1 = 6 × 2.5 = 15.
    a.cells = {{"A1", "4"}, {"B1", "=A1*2.5"}, {"A1", "6"}};
    // A ToolSheet with no name becomes a sheet called "Hoja".
    ToolSheet b;
    const QList<SheetData> sheets = SheetData::fromTool({a, b});
    QCOMPARE(sheets.size(), 2);
    QCOMPARE(sheets[0].name(), QStringLiteral("Presupuesto"));
    QCOMPARE(sheets[0].ids(), (QStringList{"A1", "B1"}));
    QCOMPARE(sheets[1].name(), QStringLiteral("Hoja"));
    SheetBook book(10, 50, sheets);
    QCOMPARE(book.result("B1").display, QStringLiteral("15"));
}

void TestSheetBook::csv_data() {
    QTest::addColumn<QStringList>("cells"); // id, raw, id, raw…
    QTest::addColumn<QString>("csv");
    // The output covers A1 through C2, the furthest non-empty column and row; B2 shows its result
    // 10, and "a,b" is quoted because it contains the separator.
    QTest::newRow("grid with formula and comma") << QStringList{"A1", "5", "B2", "=A1*2", "C1", "a,b"}
                                                 << "5,,\"a,b\"\n,10,";
    QTest::newRow("inner quote doubled") << QStringList{"A1", "5\" de ancho"} << "\"5\"\" de ancho\"";
    QTest::newRow("line break quoted") << QStringList{"A1", "uno\ndos", "B1", "x"} << "\"uno\ndos\",x";
    QTest::newRow("texts and typed errors as typed") << QStringList{"A1", "Pintura", "B1", "1.2.3", "C1", "#ref"}
                                                     << "Pintura,1.2.3,#ref";
    // Typed numbers are written as the values they were read as, so "1 000" becomes 1000 and "50%"
    // becomes 0.5.
    QTest::newRow("typed numbers in the computed form") << QStringList{"A1", "1 000", "B1", "50%", "C1", "200,5", "D1", "$1,250.50"}
                                                        << "1000,0.5,200.5,1250.5";
    // parseCell reads "A5" as the number 5, so B1 = 6, yet the CSV keeps A5's typed text.
    QTest::newRow("a capital before the digits keeps its text") << QStringList{"A1", "A5", "B1", "=A1+1"} << "A5,6";
    // The CSV writes every digit of the full number display, not the shorter grid form.
    QTest::newRow("long result keeps every digit") << QStringList{"A1", "=2/3"} << "0.6666666666666666";
    QTest::newRow("error result") << QStringList{"A1", "=1/0"} << "#DIV/0";
    // Cells only visited or emptied again leave entries behind; they widen nothing.
    QTest::newRow("empty entries count for nothing") << QStringList{"A1", "1", "C3", "", "H9", ""} << "1";
    QTest::newRow("only empty entries") << QStringList{"B2", "", "C3", ""} << "";
    QTest::newRow("emptied cell inside the extent") << QStringList{"A1", "1", "B2", "", "C2", "x"} << "1,,\n,,x";
    QTest::newRow("two by two after wandering") << QStringList{"A1", "a", "F8", "", "B2", "d", "E5", "", "B1", "b", "A2", "c"}
                                                << "a,b\nc,d";
    QTest::newRow("unreadable ids skipped") << QStringList{"A1", "1", "total", "9"} << "1";
    QTest::newRow("ids beyond the sheet skipped") << QStringList{"A1", "1", "K1", "9", "A51", "9"} << "1";
    QTest::newRow("formula text result") << QStringList{"A1", "='x'+1"} << "x1.0";
}

void TestSheetBook::csv() {
    QFETCH(QStringList, cells);
    QFETCH(QString, csv);
    SheetData sheet;
    // The list alternates id and raw text; i + 1 < size drops a trailing id that has no text.
    for (int i = 0; i + 1 < cells.size(); i += 2) sheet.set(cells[i], cells[i + 1]);
    SheetBook book(10, 50, {sheet});
    QCOMPARE(book.toCsv(), csv);
}

void TestSheetBook::csvForSpanishSpreadsheets_data() {
    QTest::addColumn<QStringList>("cells"); // id, raw, id, raw…
    QTest::addColumn<QString>("csv");        // after the byte-order mark
    QTest::newRow("decimal commas, typed and computed") << QStringList{"A1", "200,5", "B1", "400", "C1", "=A1+B1"}
                                                        << "200,5;400;600,5";
    // "1.250,50" and "$1,250.50" both become 1250.5 and are written with a decimal comma and no
    // thousands marks.
    QTest::newRow("thousands marks dropped") << QStringList{"A1", "1.250,50", "A2", "$1,250.50"} << "1250,5\n1250,5";
    QTest::newRow("percent and negative") << QStringList{"A1", "-5 %", "B1", "-3,25"} << "-0,05;-3,25";
    // In this form the separator is ';', so only the field that contains ';' or a quote is quoted.
    QTest::newRow("semicolon quoted, comma not") << QStringList{"A1", "a;b", "B1", "a,b", "C1", "dijo \"sí\""}
                                                 << "\"a;b\";a,b;\"dijo \"\"sí\"\"\"";
    // A true comparison is written as VERDADERO, and the SI with no value for the false case
    // leaves an empty field.
    QTest::newRow("truth, error and empty results") << QStringList{"A1", "=1<2", "B1", "=1/0", "C1", "=SI(0;1)", "D1", "x"}
                                                    << "VERDADERO;#DIV/0;;x";
    QTest::newRow("code keeps its text") << QStringList{"A1", "A5"} << "A5";
    QTest::newRow("empty sheet") << QStringList{} << "";
}

void TestSheetBook::csvForSpanishSpreadsheets() {
    QFETCH(QStringList, cells);
    QFETCH(QString, csv);
    SheetData sheet;
    for (int i = 0; i + 1 < cells.size(); i += 2) sheet.set(cells[i], cells[i + 1]);
    SheetBook book(10, 50, {sheet});
    const QString text = book.toCsv(CsvStyle::SpanishSpreadsheet);
    // The text must start with the UTF-8 byte-order mark, which is a single QChar in the QString,
    // so mid(1) removes it.
    QVERIFY(text.toUtf8().startsWith("\xEF\xBB\xBF"));
    QCOMPARE(text.mid(1), csv);
    // The plain form carries no byte-order mark.
    QVERIFY(!book.toCsv().startsWith(QChar(0xFEFF)));
}

namespace {

// A reader of CSV text as a spreadsheet set to one language reads it: fields split at the
// separator outside quotes, and a field is a number only when written in that language's form.
QList<QList<QVariant>> readAs(QString text, QChar separator, QChar decimal) {
    // A leading byte-order mark is dropped so it does not become part of the first field.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QList<QList<QVariant>> rows;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Starting with one empty field means an empty line reads as a row holding one empty
        // string.
        QStringList fields{QString()};
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote stands for one literal quote; any other quote
                // opens or closes the quoted part.
                if (quoted && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) fields.last() += line.at(++i);
                else quoted = !quoted;
            } else if (c == separator && !quoted) {
                fields << QString();
            } else {
                fields.last() += c;
            }
        }
        // A number is an optional minus, digits and an optional decimal part written with the
        // given decimal mark, and nothing else: with ',' as the mark "600,5" matches while "600.5"
        // stays text.
        const QRegularExpression number(QStringLiteral("^-?\\d+(\\%1\\d+)?$").arg(decimal));
        QList<QVariant> row;
        for (const QString& f : fields) {
            if (number.match(f).hasMatch()) row << QString(f).replace(decimal, QLatin1Char('.')).toDouble();
            else row << f;
        }
        rows << row;
    }
    return rows;
}

} // namespace

void TestSheetBook::csvFormsReadBack() {
    SheetData sheet;
    // Typed with a decimal comma, this reads as 200.5, so A2 = 600.5 and B2 = 601.5.
    sheet.set(QStringLiteral("A1"), QStringLiteral("200,5"));
    // The text contains both separators, so each CSV form has to quote it.
    sheet.set(QStringLiteral("B1"), QStringLiteral("Látex; interior, blanco"));
    sheet.set(QStringLiteral("A2"), QStringLiteral("=A1+400"));
    sheet.set(QStringLiteral("B2"), QStringLiteral("=A1*3"));
    SheetBook book(10, 50, {sheet});
    const QList<QList<QVariant>> expected{{200.5, QStringLiteral("Látex; interior, blanco")}, {600.5, 601.5}};
    // Each form, read back by a reader using its own separator and decimal mark, gives the same
    // numbers and text.
    QCOMPARE(readAs(book.toCsv(), QLatin1Char(','), QLatin1Char('.')), expected);
    QCOMPARE(readAs(book.toCsv(CsvStyle::SpanishSpreadsheet), QLatin1Char(';'), QLatin1Char(',')), expected);
    // The plain form is not a Spanish-form file: there its numbers would be read as text.
    QCOMPARE(readAs(book.toCsv(), QLatin1Char(';'), QLatin1Char(','))[1][0].typeId(), QMetaType::QString);
}

// Runs the tests with a core application, without a GUI.
QTEST_GUILESS_MAIN(TestSheetBook)
#include "tst_sheet_book.moc"

// The formula language: references, operators and precedence, functions in both languages, text
// forms, and every error code a formula can produce on its own.
#include "tools/sheet_formula.h"

#include <QtTest>

using namespace corvessa;

namespace {

// "A1=5|B1=" → the value table the workbook would hand over: each raw text classified as a cell.
FormulaValues table(const QString& cells) {
    // Each entry is split at its first '=' into a cell id and a raw text, and that text goes
    // through parseCell. A result holding no value (std::monostate) is stored as an empty QString,
    // so a blank cell is still in the table as empty text. For example, "A1=5|B1=" gives A1 the
    // parsed value of "5" and gives B1 "". An entry with no '=' gets eq = -1, so the whole entry
    // serves as both the id and the text.
    FormulaValues values;
    for (const QString& entry : cells.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        const CellResult r = parseCell(entry.mid(eq + 1));
        values.insert(entry.left(eq),
                      std::holds_alternative<std::monostate>(r.value) ? CellValue(QString()) : r.value);
    }
    return values;
}

} // namespace

// Each _data slot fills a row table, and its matching slot runs once per row. Every call uses a
// grid of 10 columns and 50 rows, so K (the 11th column) and row 51 are the first places beyond
// it.
class TestSheetFormula : public QObject {
    Q_OBJECT

private slots:
    void references_data();
    void references();

    void evaluates_data();
    void evaluates();

    void deepNestingIsAnError_data();
    void deepNestingIsAnError();
    void moderateNestingEvaluates();
};

// referencias returns each cell a formula names, upper-cased, without '$' and without duplicates.
// Cells from ranges come first, row by row, and single cells follow in the order they appear.
void TestSheetFormula::references_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("refs");
    QTest::newRow("singles in order") << "=B2+A1" << QStringList{"B2", "A1"};
    // Trace: the range A1:B2 gives A1, B1, A2, B2 first. C3 is then added, and the later A1 is
    // dropped because it is already listed.
    QTest::newRow("ranges first, row by row") << "=C3+SUMA(A1:B2)+A1" << QStringList{"A1", "B1", "A2", "B2", "C3"};
    QTest::newRow("reversed corners") << "=SUMA(B2:A1)" << QStringList{"A1", "B1", "A2", "B2"};
    QTest::newRow("dollars and lower case") << "=$a$1+$B1+c$2" << QStringList{"A1", "B1", "C2"};
    QTest::newRow("distinct") << "=A1+a1+$A$1" << QStringList{"A1"};
    QTest::newRow("quoted text is not skipped") << "=SUMA('A1')" << QStringList{"A1"};
    QTest::newRow("function names are not cells") << "=LOG10(2)+ABS(1)" << QStringList{};
    QTest::newRow("four letters") << "=ABCD1" << QStringList{};
    // A cell name that touches a decimal point on either side, before or after, is not read as a
    // reference.
    QTest::newRow("number touching") << "=1.A1+A1.5" << QStringList{};
    // Only the first pair of the chain is taken as a range, so C3 after the second colon adds
    // nothing.
    QTest::newRow("corner of a cut range") << "=A1:B1:C3" << QStringList{"A1", "B1"};
    QTest::newRow("blanks around colon") << "=A1 : B2" << QStringList{"A1", "B2"};
    // K1 lies past the 10th column and A51 past row 50, so both are dropped. J50 is the last cell
    // inside the grid.
    QTest::newRow("single outside limits") << "=K1+A51+J50" << QStringList{"J50"};
    // A range with a corner outside the grid contributes no cells at all, so the result holds only
    // the single A1.
    QTest::newRow("range outside limits adds nothing") << "=SUMA(A1:K1)+A1" << QStringList{"A1"};
    QTest::newRow("no leading zero") << "=A0+A01" << QStringList{};
    QTest::newRow("semicolons") << "=SUMA(A1:A3;B1)" << QStringList{"A1", "A2", "A3", "B1"};
    QTest::newRow("without equals sign") << "A1+B1" << QStringList{"A1", "B1"};
}

void TestSheetFormula::references() {
    QFETCH(QString, formula);
    QFETCH(QStringList, refs);
    // The two numbers are the grid limits: 10 columns and 50 rows.
    QCOMPARE(referencias(formula, 10, 50), refs);
}

// kind is the text returned by CellResult::kindName and display is the shown text. Both are
// checked for every row.
void TestSheetFormula::evaluates_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("display");

    // An empty cells string makes table() return an empty value table.
    const QString none;
    // Wraps QTest::newRow so that each row fits on one line. kind is given as Latin-1 and turned
    // into a QString here.
    const auto row = [&](const char* name, const QString& formula, const QString& cells, const char* kind,
                         const QString& display) {
        QTest::newRow(name) << formula << cells << QString::fromLatin1(kind) << display;
    };

    // Precedence and grouping.
    row("product before sum", "=1+2*3", none, "number", "7");
    row("parentheses", "=(1+2)*3", none, "number", "9");
    // Powers group to the left: (2^3)^2 = 8^2 = 64, not 2^9 = 512.
    row("power groups left", "=2^3^2", none, "number", "64");
    // The sign binds before the power: (-2)^2 = 4.
    row("sign tighter than power", "=-2^2", none, "number", "4");
    row("signed exponent", "=2^-1", none, "number", "0.5");
    row("power before product", "=2*3^2", none, "number", "18");
    row("subtraction groups left", "=2-3-4", none, "number", "-5");
    row("division groups left", "=8/4/2", none, "number", "1");
    // Comparison binds loosest: (1+2)=3 is true, and a truth value has kind "text" with display
    // VERDADERO or FALSO.
    row("comparison loosest", "=1+2=3", none, "text", "VERDADERO");
    row("double sign", "=--2", none, "number", "2");
    row("decimal display", "=10/4", none, "number", "2.5");
    row("leading point", "=.5+1", none, "number", "1.5");
    row("trailing point", "=1.+1", none, "number", "2");
    // A run of two tabs counts as blank space here, while the single tab in "lone tab" below gives
    // #ERROR.
    row("blanks", "=  1 +\t\t2 ", none, "number", "3");

    // Comparisons and text operators.
    row("less", "=1<2", none, "text", "VERDADERO");
    row("equal", "=1=2", none, "text", "FALSO");
    row("not equal", "=1<>2", none, "text", "VERDADERO");
    row("less or equal", "=2<=2", none, "text", "VERDADERO");
    row("greater or equal", "=1>=2", none, "text", "FALSO");
    row("text order", "='abc'<'b'", none, "text", "VERDADERO");
    // Text is compared character by character, so '1' sorts before '9' and '10' < '9' holds.
    row("digits as text", "='10'<'9'", none, "text", "VERDADERO");
    row("text against number", "='5'=5", none, "text", "FALSO");
    // Together with the row above: text equals a number only when it reads like the "5.0" form
    // that joining a number with text produces.
    row("text against number form", "='5.0'=5", none, "text", "VERDADERO");
    row("case sensitive", "='a'='A'", none, "text", "FALSO");
    // A truth value used in a comparison behaves as zero here: (1=1)=1 is false and (1<2)<1 is
    // true.
    row("truth counts as zero", "=(1=1)=1", none, "text", "FALSO");
    row("truth counts as zero below", "=(1<2)<1", none, "text", "VERDADERO");
    // When + joins text with a number, whole floating values show with ".0", as in 10 → "10.0" and
    // 1000000 → "1000000.0". Fractions show as they are, 1e-7 and 1e21 use exponent form, and
    // truth shows as "true".
    row("text plus number", "='Total: '+10", none, "text", "Total: 10.0");
    row("text plus count", "='n='+CONTAR(1;2;3)", none, "text", "n=3");
    row("text plus text", "='a'+'b'", none, "text", "ab");
    row("text plus half", "='x'+0.5", none, "text", "x0.5");
    row("text plus big", "='x'+1000000", none, "text", "x1000000.0");
    row("text plus tiny", "='x'+1/10000000", none, "text", "x1e-7");
    row("text plus huge", "='x'+POTENCIA(10;21)", none, "text", "x1e+21");
    row("text plus truth", "='x'+(1=1)", none, "text", "xtrue");
    row("text plus empty average", "='x'+PROMEDIO()", none, "text", "x0");
    // A CONTAR result joins as a whole number ("3" above). Negating it gives floating "-1.0",
    // while unary plus keeps "1".
    row("negated count is floating", "='x'+-CONTAR(1)", none, "text", "x-1.0");
    row("plus keeps whole count", "='x'+(+CONTAR(1))", none, "text", "x1");
    // A range joined with text shows as a bracketed list. The empty B1 appears as nothing after
    // the comma.
    row("text plus range", "='x'+A1:B1", "A1=5|B1=", "text", "x[5.0, ]");
    row("double quotes hold single", "=\"it's\"", none, "text", "it's");
    row("semicolon inside quotes stays", "='a;b'", none, "text", "a;b");
    // Inside quotes, a run of blanks shrinks to one space, while a ';' is kept.
    row("blank runs inside quotes", "='a   b'", none, "text", "a b");
    row("empty text", "=''", none, "text", "");

    // References.
    row("empty cell joins as text", "=A1+B1", "A1=5|B1=", "text", "5.0");
    row("sum skips empty", "=SUMA(A1:B1)", "A1=5|B1=", "number", "5");
    row("count skips empty", "=CONTAR(A1:B1)", "A1=5|B1=", "number", "1");
    // An empty cell is not equal to 0, yet using it with * gives #ERROR in the next row.
    row("empty is not zero", "=B1=0", "A1=5|B1=", "text", "FALSO");
    row("empty in product", "=A1*B1", "A1=5|B1=", "error", "#ERROR");
    row("cell not in table reads empty", "=C1+'!'", "A1=5", "text", "!");
    row("absolute names", "=$A$1*2", "A1=4", "number", "8");
    // parseCell turns the currency text into 1250.5, so the product is 2501.
    row("typed currency cell", "=A1*2", "A1=$1,250.50", "number", "2501");
    row("text cell", "=A1+'!'", "A1=hola", "text", "hola!");

    // Functions, Spanish and English names.
    row("suma lower case", "=suma(1;2)", none, "number", "3");
    row("SUM commas", "=SUM(1,2)", none, "number", "3");
    row("empty sum", "=SUMA()", none, "number", "0");
    row("empty product", "=PRODUCTO()", none, "number", "1");
    row("PRODUCT", "=PRODUCT(2,3)", none, "number", "6");
    row("PROD", "=PROD(2;5)", none, "number", "10");
    row("empty average", "=PROMEDIO()", none, "number", "0");
    row("AVERAGE", "=AVERAGE(2;4)", none, "number", "3");
    row("MEAN", "=MEAN(1,2)", none, "number", "1.5");
    // Only 1 and the numeric text '2' count. 'x' and '' are not numbers.
    row("COUNT", "=COUNT('x';1;'2';'')", none, "number", "2");
    row("MAXIMO", "=MAXIMO(1;5;3)", none, "number", "5");
    row("MAX", "=MAX(-1;-5)", none, "number", "-1");
    row("MINIMO", "=MINIMO(4;2)", none, "number", "2");
    row("MIN", "=MIN(4;A1:B1)", "A1=9|B1=-3", "number", "-3");
    // MAX and MIN with no arguments give #DIV/0, while SUMA, PRODUCTO and PROMEDIO of nothing give
    // 0, 1 and 0.
    row("empty max", "=MAX()", none, "error", "#DIV/0");
    row("empty min", "=MIN()", none, "error", "#DIV/0");
    row("RAIZ", "=RAIZ(16)", none, "number", "4");
    row("SQRT", "=SQRT(2)", none, "number", "1.4142135623730951");
    row("negative root", "=RAIZ(-4)", none, "error", "#ERROR");
    row("root of nothing", "=SQRT('a')", none, "error", "#ERROR");
    row("POTENCIA", "=POTENCIA(2;3)", none, "number", "8");
    row("POW", "=POW(2;10)", none, "number", "1024");
    row("power of one number", "=POTENCIA(2)", none, "error", "#ERROR");
    row("ABS", "=ABS(-3)", none, "number", "3");
    row("empty abs", "=ABS()", none, "error", "#ERROR");
    // REDONDEAR rounds halves away from zero, so 2.5 → 3 and -2.5 → -3. Negative places round to
    // tens, hundreds and so on.
    row("round half up", "=REDONDEAR(2.5)", none, "number", "3");
    row("round half away from zero", "=REDONDEAR(-2.5)", none, "number", "-3");
    row("round places", "=REDONDEAR(3.14159;2)", none, "number", "3.14");
    row("round to hundreds", "=ROUND(1234;-2)", none, "number", "1200");
    // The places argument is cut toward zero first, so 1.9 acts as 1 and 2.567 → 2.6. The next row
    // shows that arguments past the second are ignored.
    row("places truncated", "=REDONDEAR(2.567;1.9)", none, "number", "2.6");
    row("round extra numbers ignored", "=ROUND(2.567;1;5)", none, "number", "2.6");
    row("round many places", "=REDONDEAR(2.5;25)", none, "number", "2.5");
    row("round huge stays", "=REDONDEAR('1e300';10)", none, "number", "1e+300");
    // Rounding to -400 places goes past every representable power of ten and gives 0.
    row("round beyond every power", "=REDONDEAR(123;-400)", none, "number", "0");
    row("text numbers count", "=SUMA('5';2)", none, "number", "7");
    row("text with exponent", "=SUMA('1e3')", none, "number", "1000");
    // '12,5' is not read as a number, so the sum is 0. The next row shows that a truth argument is
    // skipped too.
    row("decimal comma text is no number", "=SUMA('12,5')", none, "number", "0");
    row("truth is no number", "=SUMA(1=1;2)", none, "number", "2");
    row("SI true", "=SI(1;'s\u00ED';'no')", none, "text", "s\u00ED");
    row("SI false without else", "=SI(0;1)", none, "text", "");
    // Any non-empty text counts as true, even 'FALSO'. Empty text counts as false, and a range
    // counts as true even when its cells are empty.
    row("non-empty text is true", "=SI('FALSO';1;2)", none, "number", "1");
    row("empty text is false", "=IF('';1;2)", none, "number", "2");
    row("range is true", "=IF(A1:A2;1;2)", "A1=|A2=", "number", "1");
    // SI evaluates both branches, so 1/A1 still divides by zero even though the condition is true.
    row("both branches evaluated", "=SI(A1=0;0;1/A1)", "A1=0", "error", "#DIV/0");
    row("SI keeps the branch", "=IF(1>2;'a';CONTAR(1))", none, "number", "1");
    row("SI needs two", "=SI(1)", none, "error", "#ERROR");
    // Arguments are evaluated before the name is looked up, so #DIV/0 is reported instead of
    // #NOMBRE.
    row("arguments before unknown name", "=FOO(1/0)", none, "error", "#DIV/0");

    // Errors.
    row("division by zero", "=7/0", none, "error", "#DIV/0");
    row("zero to negative", "=0^-1", none, "error", "#DIV/0");
    row("fractional power of negative", "=(-8)^(1/3)", none, "error", "#ERROR");
    row("unknown function", "=FOO(1)", none, "error", "#NOMBRE");
    // VERDADERO and TRUE are only shown as results. Written as names they give #NOMBRE.
    row("no named constants", "=VERDADERO", none, "error", "#NOMBRE");
    row("TRUE is no constant", "=TRUE", none, "error", "#NOMBRE");
    row("dollar in function name", "=SUM$(1)", none, "error", "#NOMBRE");
    // A range is allowed as a function argument but not as the final result.
    row("range as result", "=A1:B2", none, "error", "#VALOR");
    row("column beyond limit", "=K1", none, "error", "#REF");
    row("row beyond limit", "=A51", none, "error", "#REF");
    row("range beyond limit", "=SUMA(A1:K1)", none, "error", "#REF");
    row("range corner not a name", "=A1:FOO", none, "error", "#NOMBRE");
    // A range corner that is a name gives #NOMBRE. A corner that is a number gives #ERROR.
    row("range corner not an id", "=A1:5", none, "error", "#ERROR");
    row("dangling operator", "=1+", none, "error", "#ERROR");
    row("missing parenthesis", "=(1", none, "error", "#ERROR");
    row("missing call parenthesis", "=SUMA(1;2", none, "error", "#ERROR");
    row("tokens left over", "=1 2", none, "error", "#ERROR");
    row("percent", "=5%", none, "error", "#ERROR");
    row("ampersand", "=1&2", none, "error", "#ERROR");
    row("unclosed quote", "='abc", none, "error", "#ERROR");
    row("two points", "=1.2.3", none, "error", "#ERROR");
    // Exponent notation fails when written directly in a formula, but '1e3' as quoted text counts
    // as 1000 in SUMA above.
    row("no exponent notation", "=1e3", none, "error", "#ERROR");
    row("accented name", "=M\u00C1XIMO(1)", none, "error", "#ERROR");
    row("lone tab", "=1\t+1", none, "error", "#ERROR");
    row("only equals", "=", none, "error", "#ERROR");
    row("minus on text", "=-'5'", none, "error", "#ERROR");
    row("plus on text", "=+'5'", none, "error", "#ERROR");
    row("minus on truth", "=1-(1=1)", none, "error", "#ERROR");
    row("sum of truth and number", "=(1=1)+1", none, "error", "#ERROR");
    // A result too large to hold is reported as #DIV/0.
    row("overflow", "=POTENCIA(10;400)", none, "error", "#DIV/0");
    // Evaluation goes left to right, and the first error found is the one reported.
    row("first failure wins", "=1/0+FOO(1)", none, "error", "#DIV/0");
}

void TestSheetFormula::evaluates() {
    QFETCH(QString, formula);
    QFETCH(QString, cells);
    QFETCH(QString, kind);
    QFETCH(QString, display);
    // Builds the value table from the row's cells and evaluates with the same 10 × 50 grid limits.
    const CellResult r = evaluateFormula(formula, table(cells), 10, 50);
    QCOMPARE(r.display, display);
    QCOMPARE(r.kindName(), kind);
}

// Each formula nests 100000 levels deep (parentheses, signs, calls, or unclosed parentheses). Each
// must end as #ERROR instead of being evaluated.
void TestSheetFormula::deepNestingIsAnError_data() {
    QTest::addColumn<QString>("formula");
    const int n = 100000;
    QTest::newRow("parentheses") << QStringLiteral("=") + QString(n, QLatin1Char('(')) + QStringLiteral("1") +
                                         QString(n, QLatin1Char(')'));
    QTest::newRow("signs") << QStringLiteral("=") + QString(n, QLatin1Char('-')) + QStringLiteral("1");
    QTest::newRow("calls") << QStringLiteral("=") + QStringLiteral("ABS(").repeated(n) + QStringLiteral("1") +
                                  QString(n, QLatin1Char(')'));
    QTest::newRow("unclosed") << QStringLiteral("=") + QString(n, QLatin1Char('('));
}

void TestSheetFormula::deepNestingIsAnError() {
    QFETCH(QString, formula);
    // An empty value table is enough here, because no formula names a cell.
    const CellResult r = evaluateFormula(formula, {}, 10, 50);
    QCOMPARE(r.display, QStringLiteral("#ERROR"));
}

// A depth of 30 must still evaluate. The signs case repeats "--" 30 times, giving 60 minus signs,
// which cancel back to 2. ABS nested 30 times turns -2 into 2.
void TestSheetFormula::moderateNestingEvaluates() {
    const int n = 30;
    const QString parens = QStringLiteral("=") + QString(n, QLatin1Char('(')) + QStringLiteral("2") + QString(n, QLatin1Char(')'));
    QCOMPARE(evaluateFormula(parens, {}, 10, 50).display, QStringLiteral("2"));
    const QString calls = QStringLiteral("=") + QStringLiteral("ABS(").repeated(n) + QStringLiteral("-2") + QString(n, QLatin1Char(')'));
    QCOMPARE(evaluateFormula(calls, {}, 10, 50).display, QStringLiteral("2"));
    const QString signs = QStringLiteral("=") + QStringLiteral("--").repeated(n) + QStringLiteral("2");
    QCOMPARE(evaluateFormula(signs, {}, 10, 50).display, QStringLiteral("2"));
}

QTEST_GUILESS_MAIN(TestSheetFormula)
#include "tst_sheet_formula.moc"

// The formula language of the function graph, the graph's ranges and curves, and how a curve is
// traced (pen lifts at asymptotes and at undefined samples). No display needed.
#include "lesson/block_fields.h"
#include "lesson/graph_fields.h"

#include <QtTest>
#include <cmath>

using namespace corvessa;

// Qt Test fixture: each private slot runs as one test, and each slot ending in _data fills the
// table of rows that the slot of the same name reads with QFETCH.
class TestGraphExpression : public QObject {
    Q_OBJECT
private slots:
    void values_data();
    void values();
    void rejected_data();
    void rejected();
    void failureMessages_data();
    void failureMessages();
    void undefinedValuesAreNotNumbers();
    void deepNestingFailsInsteadOfCrashing();
    void ranges_data();
    void ranges();
    void curvesKeepTheirColourSlots();
    void curvesListOfWrongKindThrows();
    void penLifts_data();
    void penLifts();
    void clampsToOneHeightBeyondEachEdge();
};

// Each row gives formula text, the value of x, and the exact result expected, so one row pins one
// rule of precedence, grouping, spelling or function meaning.
void TestGraphExpression::values_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("variable") << "x" << 3.0 << 3.0;
    QTest::newRow("sum left to right") << "10-4-3" << 0.0 << 3.0;
    QTest::newRow("product left to right") << "8/4/2" << 0.0 << 1.0;
    QTest::newRow("product before sum") << "1+2*3" << 0.0 << 7.0;
    QTest::newRow("power before product") << "2*x^2" << 3.0 << 18.0;
    // Power groups to the right, so the row reads as 2^(3^2) = 2^9 = 512; grouping to the left
    // would give 8^2 = 64.
    QTest::newRow("power groups right") << "2^3^2" << 0.0 << 512.0;
    QTest::newRow("negative exponent") << "2^-1" << 0.0 << 0.5;
    // A leading minus applies before the power here, so at x = 3 this is (-3)^2 = 9; the next row
    // shows that a binary minus gives 0 - 9 = -9.
    QTest::newRow("minus binds tighter than ^") << "-x^2" << 3.0 << 9.0;
    QTest::newRow("subtraction of a power") << "0-x^2" << 3.0 << -9.0;
    QTest::newRow("double sign") << "--x" << 2.0 << 2.0;
    QTest::newRow("plus sign") << "+x" << 2.0 << 2.0;
    QTest::newRow("blanks and tabs") << " \t2 *\tx + 1 " << 4.0 << 9.0;
    QTest::newRow("decimal") << "2.5*x" << 2.0 << 5.0;
    QTest::newRow("leading point") << ".5" << 0.0 << 0.5;
    QTest::newRow("trailing point") << "5." << 0.0 << 5.0;
    QTest::newRow("pi") << "pi" << 0.0 << 3.141592653589793;
    QTest::newRow("e") << "e" << 0.0 << 2.718281828459045;
    QTest::newRow("parentheses") << "(1+2)*3" << 0.0 << 9.0;
    // An unclosed parenthesis at the end of the input is accepted, both for grouping and for a
    // function call.
    QTest::newRow("missing closing parenthesis") << "(1+2" << 0.0 << 3.0;
    QTest::newRow("function without closing") << "sin(x" << 1.0 << std::sin(1.0);
    QTest::newRow("blank before call") << "abs (x)" << -2.0 << 2.0;
    QTest::newRow("abs") << "abs(x)" << -2.5 << 2.5;
    QTest::newRow("sqrt") << "sqrt(x)" << 9.0 << 3.0;
    QTest::newRow("cos") << "cos(x)" << 0.0 << 1.0;
    QTest::newRow("tan") << "tan(x)" << 1.0 << std::tan(1.0);
    QTest::newRow("ln") << "ln(x)" << 2.718281828459045 << 1.0;
    QTest::newRow("log is natural") << "log(x)" << 100.0 << std::log(100.0);
    QTest::newRow("exp") << "exp(x)" << 0.0 << 1.0;
    QTest::newRow("floor") << "floor(x)" << -2.5 << -3.0;
    QTest::newRow("ceil") << "ceil(x)" << -2.5 << -2.0;
    QTest::newRow("anything ^ 0") << "x^0" << 0.0 << 1.0;
    QTest::newRow("nested calls") << "sqrt(abs(0-x))" << -16.0 << 4.0;
}

// Parses once; on failure it prints the message from parseExpressionDetailed. QCOMPARE on doubles
// is fuzzy, so rows built from std::sin, std::tan or the π and e literals need not match bit for
// bit.
void TestGraphExpression::values() {
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(double, expected);
    const auto fn = parseExpression(text);
    QVERIFY2(fn.has_value(), qPrintable(parseExpressionDetailed(text).error));
    QCOMPARE((*fn)(x), expected);
}

// Every text here must be refused: implicit products ("2x", "2(x+1)", "x(2)"), names in the wrong
// case ("X", "PI", "Sin"), blank input, malformed numbers, a decimal comma, a newline and unknown
// names. Each row is named by its own text.
void TestGraphExpression::rejected_data() {
    QTest::addColumn<QString>("text");
    for (const char* text : {"2x", "2 x", "2(x+1)", "x(2)", "sen(x)", "X", "PI", "Sin(x)", "", "   ", "x+", "1..2",
                             ".", "1.2.3", "x*", "()", "x)", "x\n", "2,5", "x2", "foo", "x y"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestGraphExpression::rejected() {
    QFETCH(QString, text);
    // Only checks that parseExpression returns an empty optional; the wording of the error is
    // tested below.
    QVERIFY(!parseExpression(text).has_value());
}

// Messages are in Spanish and are compared by prefix only, so the message may add detail after it,
// as the unexpected-character case does with the character itself.
void TestGraphExpression::failureMessages_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "fin inesperado";
    QTest::newRow("operator at the end") << "x*" << "fin inesperado";
    QTest::newRow("unknown function") << "sen(x)" << "función desconocida";
    QTest::newRow("name without call") << "X" << "identificador desconocido";
    QTest::newRow("other character") << "x+#" << "carácter inesperado: #";
}

void TestGraphExpression::failureMessages() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    const ParsedExpression parsed = parseExpressionDetailed(text);
    // On failure the function member of ParsedExpression must be empty as well as the error being
    // set.
    QVERIFY(!parsed.function);
    QVERIFY2(parsed.error.startsWith(message), qPrintable(parsed.error));
}

// Undefined points evaluate to NaN or an infinity instead of failing, which are the values that
// traceCurve turns into gaps, as the 1/x row of penLifts shows.
void TestGraphExpression::undefinedValuesAreNotNumbers() {
    QVERIFY(std::isnan((*parseExpression("sqrt(x)"))(-1)));
    QVERIFY(std::isinf((*parseExpression("1/x"))(0)));
    QVERIFY(std::isnan((*parseExpression("x^0.5"))(-4)));
    // log(0) must be exactly negative infinity, not NaN, so it can be compared directly.
    QCOMPARE((*parseExpression("log(x)"))(0), -INFINITY);
}

// A hundred thousand nested parentheses or signs must give no function rather than exhausting the
// stack.
void TestGraphExpression::deepNestingFailsInsteadOfCrashing() {
    QVERIFY(!parseExpression(QString(100000, u'(') + QLatin1Char('x')).has_value());
    QVERIFY(!parseExpression(QString(100000, u'-') + QLatin1Char('x')).has_value());
    // Fifty unclosed parentheses still parse, because missing closing parentheses at the end are
    // tolerated; evaluating at x = 2 gives 2.
    QCOMPARE((*parseExpression(QString(50, u'(') + QLatin1Char('x')))(2), 2.0);
}

// A list whose first two entries are numbers gives the range, sorted; anything else, including
// equal bounds or a text entry, falls back to -8..8.
void TestGraphExpression::ranges_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::newRow("in order") << "[-3, 0]" << -3.0 << 0.0;
    QTest::newRow("reversed") << "[5, -5]" << -5.0 << 5.0;
    QTest::newRow("extra entries ignored") << "[0, 2, 99]" << 0.0 << 2.0;
    QTest::newRow("equal") << "[3, 3]" << -8.0 << 8.0;
    QTest::newRow("one entry") << "[1]" << -8.0 << 8.0;
    QTest::newRow("text") << "\"0 a 5\"" << -8.0 << 8.0;
    QTest::newRow("text entry") << "[\"0\", 5]" << -8.0 << 8.0;
    QTest::newRow("null") << "null" << -8.0 << 8.0;
}

void TestGraphExpression::ranges() {
    QFETCH(QString, json);
    QFETCH(double, min);
    QFETCH(double, max);
    // readRange takes a parsed JSON value, so the rows go through Json::parse first.
    const GraphRange r = readRange(Json::parse(json.toStdString()));
    QCOMPARE(r.min, min);
    QCOMPARE(r.max, max);
}

// The colour slot follows the position among object entries of "curves", not among accepted
// curves: objects 0 ("2x") and 2 ("sen(x)") fail yet use up their slots, while the plain string
// takes none. Object 4 gets slot 0, and since slot 3 exists, there are exactly four slots.
void TestGraphExpression::curvesKeepTheirColourSlots() {
    const GraphData g = readGraph(Json::parse(R"json({"type": "graph", "title": "T", "curves": [
        {"expr": "2x", "label": "mal"}, "no es un objeto", {"expr": "x^2"}, {"expr": "sen(x)"},
        {"expr": "x", "label": null}, {"expr": "1", "label": "uno"}, {"label": "sin fórmula"}],
        "x_range": [0, 4], "y_range": "nada", "x_label": "x", "y_label": 3})json"));
    QCOMPARE(g.title, QStringLiteral("T"));
    QCOMPARE(int(g.curves.size()), 3);
    QCOMPARE(g.curves[0].colorIndex, 1); // the first object failed; the second takes orange
    // A missing or null label falls back to the formula text; the object without "expr" is
    // dropped.
    QCOMPARE(g.curves[0].label, QStringLiteral("x^2"));
    QCOMPARE(g.curves[1].colorIndex, 3);
    QCOMPARE(g.curves[1].label, QStringLiteral("x"));
    QCOMPARE(g.curves[2].colorIndex, 0); // fifth object: the slots wrap
    QCOMPARE(g.curves[2].label, QStringLiteral("uno"));
    QCOMPARE(g.x, (GraphRange{0, 4}));
    QCOMPARE(g.y, (GraphRange{-8, 8}));
    // A numeric y_label is read as its text, and the text y_range "nada" falls back to -8..8.
    QCOMPARE(g.yLabel, QStringLiteral("3"));
    // No "curves" key gives an empty list rather than an error.
    QVERIFY(readGraph(Json::parse(R"({"type": "graph"})")).curves.empty());
}

// Bad entries inside the list are skipped, but a "curves" value that is not a list at all throws.
void TestGraphExpression::curvesListOfWrongKindThrows() {
    QVERIFY_THROWS_EXCEPTION(BlockFieldError, readGraph(Json::parse(R"({"type": "graph", "curves": "x^2"})")));
}

// Each row gives the number of pen-down pieces and the total of points kept; the parabola's 321
// points are samples 0..320 over a width of 16, a step of 0.05.
void TestGraphExpression::penLifts_data() {
    QTest::addColumn<QString>("expr");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("points");
    QTest::newRow("parabola is one piece") << "x^2" << 1 << 321;
    // Sample 160 is x = 0 exactly: its infinity lifts the pen between the branches.
    QTest::newRow("1/x at sample 160") << "1/x" << 2 << 320;
    // tan jumps at ±π/2, ±3π/2 and ±5π/2 inside −8..8: seven separate branches.
    QTest::newRow("tan branches") << "tan(x)" << 7 << 321;
    // Samples 160 to 320 (x = 0 to 8) are defined, 161 points; the negative side gives NaN and is
    // dropped.
    QTest::newRow("sqrt only right of the axis") << "sqrt(x)" << 1 << 161;
    // The argument is always negative, so every sample is NaN and no piece is made at all.
    QTest::newRow("nowhere defined") << "sqrt(0-1-x^2)" << 0 << 0;
}

void TestGraphExpression::penLifts() {
    QFETCH(QString, expr);
    QFETCH(int, runs);
    QFETCH(int, points);
    // Empty braces leave both ranges defaulted, which these rows take to be -8..8.
    const auto pieces = traceCurve(*parseExpression(expr), {}, {});
    QCOMPARE(int(pieces.size()), runs);
    int total = 0;
    for (const auto& p : pieces) total += int(p.size());
    QCOMPARE(total, points);
    if (expr == QLatin1String("1/x")) {
        // The last point before the gap and the first after it lie one step of 0.05 from the
        // dropped sample at x = 0.
        QCOMPARE(pieces[0].back().x(), -0.05);
        QCOMPARE(pieces[1].front().x(), 0.05);
    }
    if (expr == QLatin1String("sqrt(x)")) QCOMPARE(pieces[0].front().x(), 0.0);
}

// With y over -2..2 the height is 4, so x^3, which reaches ±512, must be clamped to -2 - 4 = -6
// and 2 + 4 = 6.
void TestGraphExpression::clampsToOneHeightBeyondEachEdge() {
    const auto pieces = traceCurve(*parseExpression("x^3"), {}, {-2, 2});
    double lowest = 1e9, highest = -1e9;
    for (const auto& p : pieces)
        for (const QPointF& pt : p) {
            lowest = std::min(lowest, pt.y());
            highest = std::max(highest, pt.y());
        }
    QCOMPARE(lowest, -6.0);
    QCOMPARE(highest, 6.0);
}

QTEST_GUILESS_MAIN(TestGraphExpression)
#include "tst_graph_expression.moc"

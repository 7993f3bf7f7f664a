// The activity rules that need no screen: blanks, accepted answers, numbers, counts, orders and
// the seeded arrangement of match drop-downs.
#include "lesson/activity_rules.h"
#include "lesson/seeded_random.h"

#include <QtTest>

using namespace corvessa;
using namespace corvessa::activity;

class TestActivityRules : public QObject {
    Q_OBJECT
private slots:
    void blanks_data();
    void blanks();
    void fillAccepted_data();
    void fillAccepted();
    void tolerance();
    void fmt_data();
    void fmt();
    void numericSentence();
    void rowLooks_data();
    void rowLooks();
    void sortAndMatchCounts();
    void matchOrderIsSeededByBlockIndex();
    void randomDrawsStayInRangeAndSpread();
    void sequenceOrder();
};

// Each row expects how a text splits at its blanks. In the rows, runs of three, four or eight
// underscores each count as one blank, but two underscores do not. A text that starts with a blank
// gives an empty first piece, so there is always one more piece than there are blanks. A null text
// still yields one empty piece.
void TestActivityRules::blanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<int>("fields");
    QTest::newRow("two blanks") << QStringLiteral("El ___ protege y el ____ decora.")
                                << QStringList{"El ", " protege y el ", " decora."} << 2;
    QTest::newRow("two underscores are no blank") << QStringLiteral("El __ protege") << QStringList{"El __ protege"} << 1;
    QTest::newRow("blank first") << QStringLiteral("___ al inicio") << QStringList{"", " al inicio"} << 1;
    QTest::newRow("long run is one blank") << QStringLiteral("a________b") << QStringList{"a", "b"} << 1;
    // The source holds a backslash followed by r or n as separate characters, and the expected
    // piece has real line breaks, so the two-character escapes must be turned into line breaks
    // before splitting. Note that \r\n collapses to a single newline.
    QTest::newRow("escaped line breaks") << QStringLiteral("uno\\r\\ndos\\n___") << QStringList{"uno\ndos\n", ""} << 1;
    QTest::newRow("no text") << QString() << QStringList{""} << 1;
}

// hasBlanks is checked to agree with pieces.size() > 1, so the two functions must stay consistent.
// fieldCount is checked on its own because it stays 1 when there is no blank at all, as in the
// two-underscore and null-text rows.
void TestActivityRules::blanks() {
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    QFETCH(int, fields);
    QCOMPARE(blankPieces(text), pieces);
    QCOMPARE(hasBlanks(text), pieces.size() > 1);
    QCOMPARE(fieldCount(text), fields);
}

// Together the rows expect that field order does not matter and that one answer may fill several
// fields. Comparison ignores case, surrounding spaces, accents and marks such as ¡ ! . but keeps
// inner spaces. An empty field passes only when some answer normalises to nothing, and an empty
// answer list acts like one empty answer.
void TestActivityRules::fillAccepted_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("accepted");
    const QStringList two{"sellador", "esmalte"};
    QTest::newRow("in order") << QStringList{"sellador", "esmalte"} << two << true;
    QTest::newRow("swapped") << QStringList{"esmalte", "sellador"} << two << true;
    QTest::newRow("same answer twice") << QStringList{"sellador", "sellador"} << two << true;
    QTest::newRow("normalised") << QStringList{"  SELLADOR.", "¡Esmalte!"} << two << true;
    QTest::newRow("one wrong") << QStringList{"sellador", "látex"} << two << false;
    QTest::newRow("one empty") << QStringList{"sellador", ""} << two << false;
    // "¿?" loses both marks when normalised and becomes empty, which is what lets the blank second
    // field through.
    QTest::newRow("empty accepted by an answer that normalises to nothing") << QStringList{"sellador", ""}
                                                                            << QStringList{"sellador", "¿?"} << true;
    QTest::newRow("beyond the list takes the last") << QStringList{"a", "b", "b"} << QStringList{"a", "b"} << true;
    QTest::newRow("single field any answer") << QStringList{"curado"} << QStringList{"curado total", "curado"} << true;
    QTest::newRow("accents do not matter") << QStringList{"perimetro"} << QStringList{"perímetro"} << true;
    QTest::newRow("inner spacing matters") << QStringList{"curadototal"} << QStringList{"curado total"} << false;
    QTest::newRow("no answers is one empty answer") << QStringList{""} << QStringList{} << true;
    QTest::newRow("no answers rejects text") << QStringList{"x"} << QStringList{} << false;
}

void TestActivityRules::fillAccepted() {
    QFETCH(QStringList, fields);
    QFETCH(QStringList, answers);
    QFETCH(bool, accepted);
    QCOMPARE(fillBlankAccepted(fields, answers), accepted);
}

// The bounds are inclusive: with tolerance 0.5 around 12, both 11.5 and 12.5 pass and 12.51 fails.
// Zero tolerance demands equality, so 2.5000001 fails. NaN and infinity are expected to be
// rejected even with a tolerance of 1e9.
void TestActivityRules::tolerance() {
    QVERIFY(withinTolerance(12.5, 12, 0.5));
    QVERIFY(withinTolerance(11.5, 12, 0.5));
    QVERIFY(!withinTolerance(12.51, 12, 0.5));
    QVERIFY(withinTolerance(2.5, 2.5, 0));
    QVERIFY(!withinTolerance(2.5000001, 2.5, 0));
    QVERIFY(!withinTolerance(std::nan(""), 0, 1e9));
    QVERIFY(!withinTolerance(HUGE_VAL, 12, 1e9));
}

// Expected text has whole numbers without a decimal point or digit grouping, negative zero shown
// as "0", and fractions in their shortest form (0.1, not a long binary expansion). Small values
// stay plain down to 0.000001. 1.5e-7 switches to an exponent written as "e-7", with no plus sign
// or padding. 1e21 is spelled out in full digits.
void TestActivityRules::fmt_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 12.0 << QStringLiteral("12");
    QTest::newRow("no grouping") << 1500.0 << QStringLiteral("1500");
    QTest::newRow("negative whole") << -3.0 << QStringLiteral("-3");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
    QTest::newRow("half") << 0.5 << QStringLiteral("0.5");
    QTest::newRow("two decimals") << 2.25 << QStringLiteral("2.25");
    QTest::newRow("shortest") << 0.1 << QStringLiteral("0.1");
    QTest::newRow("small still plain") << 0.000001 << QStringLiteral("0.000001");
    QTest::newRow("tiny in exponent") << 1.5e-7 << QStringLiteral("1.5e-7");
    QTest::newRow("huge whole in digits") << 1e21 << QStringLiteral("1000000000000000000000");
}

void TestActivityRules::fmt() {
    QFETCH(double, value);
    QFETCH(QString, text);
    // The call is qualified because inside this class the unqualified name fmt would find the slot
    // itself.
    QCOMPARE(activity::fmt(value), text);
}

// The "(±0.5)" suffix appears only for a positive tolerance; zero and negative tolerances drop it.
// Values appear as fmt writes them, so 2.5 stays "2.5" and 12 has no decimals. The call is
// qualified for the same name-hiding reason as in fmt.
void TestActivityRules::numericSentence() {
    QCOMPARE(activity::numericSentence(12, 0.5), QStringLiteral("La respuesta esperada es 12 (±0.5)."));
    QCOMPARE(activity::numericSentence(12, 0), QStringLiteral("La respuesta esperada es 12."));
    QCOMPARE(activity::numericSentence(2.5, -1), QStringLiteral("La respuesta esperada es 2.5."));
}

// Looks are stored as ints so the table column is a plain QList<int>. The rowLooks slot casts each
// result to int before comparing.
void TestActivityRules::rowLooks_data() {
    QTest::addColumn<bool>("graded");
    QTest::addColumn<int>("chosen"); // -1: no choice yet
    QTest::addColumn<int>("correct");
    QTest::addColumn<QList<int>>("looks");
    using L = RowLook;
    auto looks = [](std::initializer_list<L> l) {
        QList<int> out;
        for (L x : l) out << int(x);
        return out;
    };
    QTest::newRow("before the choice") << true << -1 << 1 << looks({L::Neutral, L::Neutral, L::Neutral});
    QTest::newRow("graded right") << true << 1 << 1 << looks({L::Neutral, L::Correct, L::Neutral});
    // A graded wrong choice marks two rows: the right option as Correct and the chosen one as
    // Wrong.
    QTest::newRow("graded wrong") << true << 2 << 1 << looks({L::Neutral, L::Correct, L::Wrong});
    // The right index 7 lies outside the three rows, so no row shows Correct and only the chosen
    // row is marked Wrong.
    QTest::newRow("graded, no right option") << true << 0 << 7 << looks({L::Wrong, L::Neutral, L::Neutral});
    // Ungraded rows never reveal the right option; the chosen row is only marked Selected.
    QTest::newRow("ungraded") << false << 2 << 0 << looks({L::Neutral, L::Neutral, L::Selected});
}

void TestActivityRules::rowLooks() {
    QFETCH(bool, graded);
    QFETCH(int, chosen);
    QFETCH(int, correct);
    QFETCH(QList<int>, looks);
    // The table's -1 sentinel becomes an empty optional, which is how choiceRowLook learns that
    // nothing has been chosen yet.
    const std::optional<int> c = chosen < 0 ? std::nullopt : std::optional<int>(chosen);
    for (int row = 0; row < looks.size(); ++row) QCOMPARE(int(choiceRowLook(graded, c, correct, row)), looks[row]);
    QCOMPARE(optionLetter(0), QStringLiteral("A"));
    QCOMPARE(optionLetter(2), QStringLiteral("C"));
}

// Each placement is compared with the first text of the item at its index. In the first call,
// indices 0 and 1 match but index 2 gives "X" against "Nada", so the count is 2. Items without a
// placement count as not placed.
void TestActivityRules::sortAndMatchCounts() {
    const QList<SortItem> items{{"X", "a"}, {"Y", "b"}, {"Nada", "c"}};
    QCOMPARE(sortCorrectCount(items, {{0, "X"}, {1, "Y"}, {2, "X"}}), 2);
    QCOMPARE(sortCorrectCount(items, {{0, "x"}, {1, "Y"}}), 1); // exact text, case included
    QCOMPARE(sortMessage(2, 3), QStringLiteral("2 de 3 en su lugar"));
    QCOMPARE(sortMessage(3, 3), QStringLiteral("¡Todo clasificado!"));

    const QList<Pair> pairs{{"a", "1"}, {"b", "2"}, {"c", "3"}};
    // Only row 0 really pairs with "1", so repeating one right-hand text in every row earns a
    // single point.
    QCOMPARE(matchCorrectCount(pairs, {{0, "1"}, {1, "1"}, {2, "1"}}), 1); // the same text in every row
    QCOMPARE(matchCorrectCount(pairs, {{0, "1"}, {1, "2"}, {2, "3"}}), 3);
    QCOMPARE(matchMessage(1, 3), QStringLiteral("1 de 3 parejas"));
    QCOMPARE(matchMessage(3, 3), QStringLiteral("¡Todas las parejas!"));
}

// Twelve block indices are tried over six pairs. Each order must repeat for the same index and be
// a permutation of r0..r5. The sorted list needs no sorting of its own because "r0" to "r5" are
// already in order.
void TestActivityRules::matchOrderIsSeededByBlockIndex() {
    QList<Pair> pairs;
    for (int i = 0; i < 6; ++i) pairs << Pair{QStringLiteral("l%1").arg(i), QStringLiteral("r%1").arg(i)};
    QStringList sorted;
    for (const auto& p : pairs) sorted << p.right;
    QSet<QString> orders;
    for (int index = 0; index < 12; ++index) {
        const QStringList a = matchRights(pairs, index);
        QCOMPARE(matchRights(pairs, index), a); // the same block index always gives the same order
        QStringList s = a;
        s.sort();
        QCOMPARE(s, sorted); // a permutation of the right texts
        // Joining with '|' turns each order into one string so that the set can count distinct
        // orders.
        orders.insert(a.join(QLatin1Char('|')));
    }
    // More than 6 distinct orders among 12 indices are required, so the index must actually steer
    // the shuffle.
    QVERIFY2(orders.size() > 6, "different block indices should give different orders");
}

// 6000 draws over 6 values expect about 1000 each, and the test accepts 851 to 1149. A bound of 1
// or 0 must both give 0. The same seed must give the same first draw. The last check compares a's
// second draw with c's first.
void TestActivityRules::randomDrawsStayInRangeAndSpread() {
    SeededRandom random(42);
    QList<int> counts(6, 0);
    for (int i = 0; i < 6000; ++i) {
        const int v = random.nextBelow(6);
        QVERIFY(v >= 0 && v < 6);
        ++counts[v];
    }
    for (int c : counts) QVERIFY2(c > 850 && c < 1150, "draws should spread evenly");
    QCOMPARE(random.nextBelow(1), 0);
    QCOMPARE(random.nextBelow(0), 0);
    SeededRandom a(7), b(7), c(8);
    QCOMPARE(a.next(), b.next());
    QVERIFY(a.next() != c.next());
}

// rotatedStart moves the first item to the end: a,b,c becomes b,c,a, and x,y becomes y,x. moveItem
// with -1 swaps an item with the one above it. Index 2 then index 1 turn b,c,a into b,a,c and then
// a,b,c. Index 0 stays put. sequenceCorrect also fails when the expected list is shorter or
// longer.
void TestActivityRules::sequenceOrder() {
    const QList<SequenceItem> items{{"a", "A"}, {"b", "B"}, {"c", "C"}};
    QList<SequenceItem> order = rotatedStart(items);
    QCOMPARE(order, (QList<SequenceItem>{{"b", "B"}, {"c", "C"}, {"a", "A"}}));
    QVERIFY(!sequenceCorrect(order, {"a", "b", "c"}));
    moveItem(order, 2, -1);
    moveItem(order, 1, -1);
    QVERIFY(sequenceCorrect(order, {"a", "b", "c"}));
    moveItem(order, 0, -1); // off the top: nothing moves
    QVERIFY(sequenceCorrect(order, {"a", "b", "c"}));
    QVERIFY(!sequenceCorrect(order, {"a", "b"}));
    QVERIFY(!sequenceCorrect(order, {"a", "b", "c", "d"}));
    QCOMPARE(rotatedStart({{"x", "X"}, {"y", "Y"}}), (QList<SequenceItem>{{"y", "Y"}, {"x", "X"}}));
}

// QTEST_GUILESS_MAIN supplies main without any widget setup. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestActivityRules)
#include "tst_activity_rules.moc"

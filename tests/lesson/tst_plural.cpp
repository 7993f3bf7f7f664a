// Counted texts take the singular exactly when the count is 1.
#include "lesson/checkpoint.h"
#include "lesson/plural.h"

#include <QtTest>

using namespace corvessa;

class TestPlural : public QObject {
    Q_OBJECT
private slots:
    void counts_data();
    void counts();
    void checkpointLines_data();
    void checkpointLines();
};

// The singular is used only for 1; 0, 11 and 21 take the plural form.
void TestPlural::counts_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero is plural") << 0 << "0 actividades";
    QTest::newRow("one is singular") << 1 << "1 actividad";
    QTest::newRow("two") << 2 << "2 actividades";
    QTest::newRow("eleven") << 11 << "11 actividades";
    QTest::newRow("twenty-one stays plural") << 21 << "21 actividades";
}

void TestPlural::counts() {
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(conteo(n, QStringLiteral("actividad"), QStringLiteral("actividades")), expected);
    // countedWord returns the word alone. section(' ', 1) keeps what follows the first space of
    // the full text, so the two functions must agree.
    QCOMPARE(countedWord(n, QStringLiteral("actividad"), QStringLiteral("actividades")), expected.section(QLatin1Char(' '), 1));
}

// When answered equals total, the progress line says "Terminaste", using "la actividad" for a
// total of 1 and "las N actividades" otherwise. Before that it reads "Llevas a de t". The correct
// count has its own plural, so 1 correcta but 0 correctas. The missing line uses "falta" for one
// left and "faltan" for more, and the none-of-one row expects no missing line.
void TestPlural::checkpointLines_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("answered");
    QTest::addColumn<int>("correct");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QString>("missing");
    QTest::newRow("one of one, right") << 1 << 1 << 1 << "Terminaste la actividad · 1 correcta" << "";
    QTest::newRow("one of one, wrong") << 1 << 1 << 0 << "Terminaste la actividad · 0 correctas" << "";
    QTest::newRow("none of one") << 1 << 0 << 0 << "Llevas 0 de 1 actividad · 0 correctas" << "";
    QTest::newRow("one left") << 3 << 2 << 1 << "Llevas 2 de 3 actividades · 1 correcta"
                              << "Te falta 1 actividad por responder.";
    QTest::newRow("two left") << 3 << 1 << 1 << "Llevas 1 de 3 actividades · 1 correcta"
                              << "Te faltan 2 actividades por responder.";
    QTest::newRow("all of many") << 4 << 4 << 3 << "Terminaste las 4 actividades · 3 correctas" << "";
}

void TestPlural::checkpointLines() {
    QFETCH(int, total);
    QFETCH(int, answered);
    QFETCH(int, correct);
    QFETCH(QString, progress);
    QFETCH(QString, missing);
    // The figures are filled in by hand, so the lines are tested without any run or document.
    CheckpointFigures f;
    f.total = total;
    f.answered = answered;
    f.correct = correct;
    QCOMPARE(f.progressLine(), progress);
    // An absent missing line compares as the empty string.
    QCOMPARE(f.missingLine().value_or(QString()), missing);
}

QTEST_GUILESS_MAIN(TestPlural)
#include "tst_plural.moc"

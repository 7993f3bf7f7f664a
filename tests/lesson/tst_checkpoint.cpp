// The checkpoint's figures and lines, and the completion score, through a real LessonRun.
#include "lesson/checkpoint.h"
#include "lesson/lesson_document.h"
#include "lesson/lesson_run.h"

#include <QtTest>

#include <limits>

using namespace corvessa;

namespace {

// A lesson document with `graded` graded blocks (each one that can be answered), then a word game
// and a text block.
LessonDocument lessonWith(int graded) {
    // The graded blocks take indices 0 to graded-1, the word game takes index graded and the text
    // block graded+1. The tests report answers by these indices.
    Json blocks = Json::array();
    for (int i = 0; i < graded; ++i) blocks.push_back({{"type", "mcq"}, {"options", {"a", "b"}}});
    blocks.push_back({{"type", "wordsearch"}});
    blocks.push_back({{"type", "text"}});
    return LessonDocument(Json{{"blocks", blocks}}, QStringLiteral("Lección"));
}

} // namespace

class TestCheckpoint : public QObject {
    Q_OBJECT
private slots:
    void figures_data();
    void figures();
    void listenersHearEveryReport();
    void percentRounding_data();
    void percentRounding();
    void completionScore_data();
    void completionScore();
};

// The progress line reads "Llevas" until every graded block is answered and "Terminaste"
// afterwards, with "correcta" in the singular for one. The missing line appears only between the
// first answer and the last. Percent and pass mark are rounded half away from zero: 2/3 gives 67,
// 1/8 gives 13, and 0.575 gives 58. 7 of 10 at 0.7 passes, so reaching the mark is enough.
void TestCheckpoint::figures_data() {
    QTest::addColumn<int>("graded");
    QTest::addColumn<QString>("answers"); // per graded block: r right, w wrong, - unanswered; then optional extra reports
    QTest::addColumn<double>("passMark");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("passLine");

    QTest::newRow("seven of ten at the default mark")
        << 10 << "rrrrrrrwww" << 0.7 << "Terminaste las 10 actividades · 7 correctas" << "" << true << "70 % de aciertos" << true
        << "Para aprobar necesitas 70 %.";
    QTest::newRow("two of three")
        << 3 << "rrw" << 0.7 << "Terminaste las 3 actividades · 2 correctas" << "" << true << "67 % de aciertos" << false
        << "Para aprobar necesitas 70 %.";
    QTest::newRow("one of four answered")
        << 4 << "r---" << 0.7 << "Llevas 1 de 4 actividades · 1 correcta" << "Te faltan 3 actividades por responder." << false
        << "" << false << "";
    QTest::newRow("nothing answered yet")
        << 4 << "----" << 0.7 << "Llevas 0 de 4 actividades · 0 correctas" << "" << false << "" << false << "";
    QTest::newRow("pass mark 1 needs all")
        << 4 << "rrrw" << 1.0 << "Terminaste las 4 actividades · 3 correctas" << "" << true << "75 % de aciertos" << false
        << "Para aprobar necesitas 100 %.";
    QTest::newRow("pass mark 1 at 100")
        << 2 << "rr" << 1.0 << "Terminaste las 2 actividades · 2 correctas" << "" << true << "100 % de aciertos" << true
        << "Para aprobar necesitas 100 %.";
    QTest::newRow("pass mark 0 passes once finished")
        << 2 << "ww" << 0.0 << "Terminaste las 2 actividades · 0 correctas" << "" << true << "0 % de aciertos" << true
        << "Para aprobar necesitas 0 %.";
    QTest::newRow("half rounds away from zero")
        << 8 << "rwwwwwww" << 0.575 << "Terminaste las 8 actividades · 1 correcta" << "" << true << "13 % de aciertos" << false
        << "Para aprobar necesitas 58 %.";
    // A pass mark from the package may be any double: held inside the whole numbers, never undefined.
    QTest::newRow("pass mark 1e300 is out of reach")
        << 2 << "rr" << 1e300 << "Terminaste las 2 actividades · 2 correctas" << "" << true << "100 % de aciertos" << false
        << "Para aprobar necesitas 2147483647 %.";
    QTest::newRow("pass mark -1e300 passes once finished")
        << 2 << "ww" << -1e300 << "Terminaste las 2 actividades · 0 correctas" << "" << true << "0 % de aciertos" << true
        << "Para aprobar necesitas -2147483648 %.";
}

void TestCheckpoint::figures() {
    QFETCH(int, graded);
    QFETCH(QString, answers);
    QFETCH(double, passMark);
    const LessonDocument doc = lessonWith(graded);
    LessonRun run;
    // String position i is reported as block i, which matches the mcq blocks of lessonWith. A '-'
    // sends no report, so that block stays unanswered.
    for (int i = 0; i < answers.size(); ++i) {
        if (answers.at(i) == QLatin1Char('-')) continue;
        run.report(i, {answers.at(i) == QLatin1Char('r')});
    }
    // The word game reports too; it enters no figure.
    run.report(graded, {true});
    // The figures see only the graded indices, so the word game's report at index graded must
    // leave them unchanged.
    const auto f = CheckpointFigures::of(run, doc.gradedIndices(), passMark);
    QTEST(f.progressLine(), "progress");
    QTEST(f.missingLine().value_or(QString()), "missing");
    QTEST(f.finished(), "finished");
    // Before the run is finished, the percent, pass and pass-mark values are not checked, which is
    // why the unfinished rows leave them empty.
    if (f.finished()) {
        QTEST(f.percentLine(), "percent");
        QTEST(f.passed(), "passed");
        QTEST(f.passMarkLine(), "passLine");
    }
}

// changed fires on every report: the word game's first report already yields a line even though
// the figures stay at 0. A second report on block 0 leaves answered at 1 but raises correct to 1.
// run.correct() ends at 3 because it also counts the word game's right report, unlike the
// checkpoint figures.
void TestCheckpoint::listenersHearEveryReport() {
    const LessonDocument doc = lessonWith(2);
    LessonRun run;
    QStringList heard;
    connect(&run, &LessonRun::changed, this, [&] {
        heard << CheckpointFigures::of(run, doc.gradedIndices(), 0.7).progressLine();
    });
    run.report(2, {true}); // the word game
    run.report(0, {false});
    run.report(0, {true}); // answered again: answered stays, correct grows
    run.report(1, {true});
    QCOMPARE(heard, (QStringList{
                        QStringLiteral("Llevas 0 de 2 actividades · 0 correctas"),
                        QStringLiteral("Llevas 1 de 2 actividades · 0 correctas"),
                        QStringLiteral("Llevas 1 de 2 actividades · 1 correcta"),
                        QStringLiteral("Terminaste las 2 actividades · 2 correctas"),
                    }));
    QCOMPARE(run.correct(), 3);
}

// Halves round away from zero on both sides (0.005 to 1, -0.005 to -1), while 0.004 gives 0.
// Fractions far outside the range saturate at the int limits instead of overflowing.
void TestCheckpoint::percentRounding_data() {
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("percent");
    QTest::newRow("0.7") << 0.7 << 70;
    QTest::newRow("0.575") << 0.575 << 58;
    QTest::newRow("0.005") << 0.005 << 1;
    QTest::newRow("0.004") << 0.004 << 0;
    QTest::newRow("1") << 1.0 << 100;
    QTest::newRow("-0.005") << -0.005 << -1;
    QTest::newRow("1e300") << 1e300 << std::numeric_limits<int>::max();
    QTest::newRow("-1e300") << -1e300 << std::numeric_limits<int>::min();
}

void TestCheckpoint::percentRounding() {
    QFETCH(double, fraction);
    QFETCH(int, percent);
    QCOMPARE(percentOf(fraction), percent);
}

// The score is right graded answers over graded blocks, with a never-answered block counting as
// wrong: three right of four gives 0.75. With no graded blocks the score is 1.0.
void TestCheckpoint::completionScore_data() {
    QTest::addColumn<int>("graded");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<double>("score");
    QTest::newRow("no graded blocks") << 0 << "" << 1.0;
    QTest::newRow("three of four, one never answered") << 4 << "rrr-" << 0.75;
    QTest::newRow("all wrong") << 2 << "ww" << 0.0;
}

void TestCheckpoint::completionScore() {
    QFETCH(int, graded);
    QFETCH(QString, answers);
    QFETCH(double, score);
    const LessonDocument doc = lessonWith(graded);
    LessonRun run;
    for (int i = 0; i < answers.size(); ++i)
        if (answers.at(i) != QLatin1Char('-')) run.report(i, {answers.at(i) == QLatin1Char('r')});
    run.report(graded, {true}); // a game's result never counts
    QCOMPARE(run.completionScore(doc.gradedIndices()), score);
}

QTEST_GUILESS_MAIN(TestCheckpoint)
#include "tst_checkpoint.moc"

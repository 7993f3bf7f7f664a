// Error-detective and highlight verdicts, which graded blocks can report, and the checkpoint
// counted over those blocks only, with pass or fail decided on the percentages shown.
#include "lesson/checkpoint.h"
#include "lesson/lesson_document.h"
#include "lesson/lesson_run.h"
#include "lesson/marking_rules.h"

#include <QtTest>

using namespace corvessa;
using namespace corvessa::activity;

namespace {

// Builds a QSet from a brace list so data rows can write set({1}) inline; duplicate numbers
// collapse into one member.
QSet<int> set(std::initializer_list<int> v) { return QSet<int>(v); }

using Assigned = QMap<int, QString>;

// The fixture's nine words are split on single spaces, so word 3 is "humedad" and word 8 is
// "desprende". Only those two are expected, under "Causa" and "Efecto". Callers choose the offered
// categories, and the rows show that an empty list or a single category is graded as plain
// marking.
Highlight highlight(const QStringList& categories) {
    Highlight h;
    h.words = QStringLiteral("La pared tiene humedad y el revoque se desprende").split(QLatin1Char(' '));
    h.expected = {{3, QStringLiteral("Causa")}, {8, QStringLiteral("Efecto")}};
    h.categories = categories;
    return h;
}

} // namespace

// Each _data slot fills rows that QtTest feeds, one at a time, to the slot of the same name, which
// reads them back with QFETCH.
class TestMarkingRules : public QObject {
    Q_OBJECT
private slots:
    void errorDetective_data();
    void errorDetective();
    void highlightVerdicts_data();
    void highlightVerdicts();
    void highlightLooks();
    void reportable_data();
    void reportable();
    void checkpointCounting_data();
    void checkpointCounting();
};

// "errors" holds one flag per line and "marked" holds zero-based line indices. A row is correct
// only when the marked set equals the set of error lines: an extra line or a missed error makes it
// false. The last row marks a line when no line is an error and expects false.
void TestMarkingRules::errorDetective_data() {
    QTest::addColumn<QList<bool>>("errors");
    QTest::addColumn<QSet<int>>("marked");
    QTest::addColumn<bool>("correct");
    QTest::newRow("only the error line") << QList<bool>{false, true, false} << set({1}) << true;
    QTest::newRow("an extra line") << QList<bool>{false, true, false} << set({0, 1}) << false;
    QTest::newRow("an error missed") << QList<bool>{true, true, false} << set({0}) << false;
    QTest::newRow("no error line can never be right") << QList<bool>{false, false} << set({0}) << false;
}

// Every line gets the same text, so only the error flag can change a result. The message is
// checked against the expected verdict, so it depends only on that bool.
void TestMarkingRules::errorDetective() {
    QFETCH(QList<bool>, errors);
    QFETCH(QSet<int>, marked);
    QFETCH(bool, correct);
    QList<ErrorLine> lines;
    for (bool e : errors) lines << ErrorLine{e, QStringLiteral("línea")};
    QCOMPARE(errorDetectiveCorrect(lines, marked), correct);
    QCOMPARE(errorDetectiveMessage(correct), correct ? QStringLiteral("¡Encontraste todos los errores!")
                                                     : QStringLiteral("Todavía hay líneas marcadas que no corresponden o faltan errores."));
    // After checking: an error found, a marked line that is no error, an error missed — three
    // looks, each with its own words; before checking a mark is only a mark.
    for (int i = 0; i < lines.size(); ++i) {
        // The expected look is worked out from two facts per line: whether it is marked and
        // whether it is an error.
        const bool m = marked.contains(i);
        // The third argument true asks for the look after checking. This gives four cases: an
        // error marked is Found, an error unmarked is Missed, a plain line marked is Wrong, and
        // anything else is Plain.
        const LineLook look = errorLineLook(lines[i], m, true);
        const LineLook expected = lines[i].isError ? (m ? LineLook::Found : LineLook::Missed) : m ? LineLook::Wrong : LineLook::Plain;
        QCOMPARE(look, expected);
        // Before checking, the error flag must not leak into the look: only Marked or Plain may
        // come back.
        QCOMPARE(errorLineLook(lines[i], m, false), m ? LineLook::Marked : LineLook::Plain);
        // The words come from the look alone. Plain has no words and must give an empty string.
        const QString words = errorLineVerdict(look);
        QCOMPARE(words, expected == LineLook::Found    ? QStringLiteral("Error encontrado")
                        : expected == LineLook::Missed ? QStringLiteral("No la marcaste")
                        : expected == LineLook::Wrong  ? QStringLiteral("No es un error")
                                                       : QString());
    }
}

// The message is either "¡Perfecto!" or "N de 2 marcadas", where N counts the expected words hit.
// With categories, a word counts only under its expected category. So marking 3 and 8 both as
// "Efecto" counts only word 8, giving 1. An extra word (row with 1) still shows 2 de 2, yet it is
// not perfect.
void TestMarkingRules::highlightVerdicts_data() {
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QSet<int>>("marked");
    QTest::addColumn<Assigned>("assigned");
    QTest::addColumn<QString>("message");
    QTest::newRow("plain, both") << QStringList{} << set({3, 8}) << QMap<int, QString>{} << "¡Perfecto!";
    QTest::newRow("plain, one extra word") << QStringList{} << set({3, 8, 1}) << QMap<int, QString>{} << "2 de 2 marcadas";
    QTest::newRow("one category is plain") << QStringList{"Causa"} << set({3, 8}) << QMap<int, QString>{} << "¡Perfecto!";
    QTest::newRow("categorised, right")
        << QStringList{"Causa", "Efecto"} << set({3, 8}) << QMap<int, QString>{{3, "Causa"}, {8, "Efecto"}} << "¡Perfecto!";
    QTest::newRow("categorised, wrong category not counted")
        << QStringList{"Causa", "Efecto"} << set({3, 8}) << QMap<int, QString>{{3, "Efecto"}, {8, "Efecto"}} << "1 de 2 marcadas";
    QTest::newRow("one missing") << QStringList{} << set({3}) << QMap<int, QString>{} << "1 de 2 marcadas";
}

// The verdict and the message are tied together: highlightCorrect must be true exactly when the
// message is the perfect one, so the two functions cannot disagree.
void TestMarkingRules::highlightVerdicts() {
    QFETCH(QStringList, categories);
    QFETCH(QSet<int>, marked);
    QFETCH(Assigned, assigned);
    QFETCH(QString, message);
    const Highlight h = highlight(categories);
    QCOMPARE(highlightMessage(h, marked, assigned), message);
    QCOMPARE(highlightCorrect(h, marked, assigned), message == QStringLiteral("¡Perfecto!"));
}

// Word 0 is marked but not expected, word 3 is expected as "Causa" but assigned "Efecto", and word
// 8 is assigned its right category. This covers each after-checking look in one fixture.
void TestMarkingRules::highlightLooks() {
    const Highlight h = highlight({"Causa", "Efecto"});
    const QSet<int> marked = set({3, 8, 0});
    const QMap<int, QString> assigned{{3, "Efecto"}, {8, "Efecto"}, {0, "Causa"}};
    // Before checking: marked under its own category, each category one colour slot.
    QCOMPARE(highlightWordLook(h, 0, marked, assigned, false), WordLook::Marked);
    QCOMPARE(highlightWordLook(h, 3, marked, assigned, false), WordLook::Marked);
    QCOMPARE(highlightWordLook(h, 1, marked, assigned, false), WordLook::Plain);
    // The colour slot is the position of the assigned category in the offered list: "Causa" is
    // slot 0 and "Efecto" is slot 1. With no categories, every word falls in slot 0.
    QCOMPARE(highlightCategoryIndex(h, 0, assigned), 0);
    QCOMPARE(highlightCategoryIndex(h, 3, assigned), 1);
    QCOMPARE(highlightCategoryIndex(highlight({}), 3, {}), 0);
    // After: expected under another category red, right green, extra red, missed amber.
    QCOMPARE(highlightWordLook(h, 3, marked, assigned, true), WordLook::WrongMark);
    QCOMPARE(highlightWordLook(h, 8, marked, assigned, true), WordLook::Correct);
    QCOMPARE(highlightWordLook(h, 0, marked, assigned, true), WordLook::Extra);
    // With nothing marked, the expected word 8 shows as Missed.
    QCOMPARE(highlightWordLook(h, 8, {}, {}, true), WordLook::Missed);
    // The prompt changes with whether categories are offered. The number passed in is shown after
    // "Llevas".
    QCOMPARE(highlightStatus(h, 3), QStringLiteral("Elige la categoría y toca las palabras. Llevas 3."));
    QCOMPARE(highlightStatus(highlight({}), 0), QStringLiteral("Toca las palabras que cumplan la consigna. Llevas 0."));
}

// "reports" is what blockReports says about the raw block. "canBeRight" is whether the activity
// read from it can be answered right at all, and it is false when reading throws. So a block can
// report yet never be right, as with correct_index 4 on two options, a sequence order naming an id
// not among the items, a category not offered, or an error detective with no error line.
void TestMarkingRules::reportable_data() {
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("reports");
    QTest::addColumn<bool>("canBeRight");
    QTest::newRow("mcq") << QByteArray(R"({"type":"mcq","options":["a","b"],"correct_index":1})") << true << true;
    QTest::newRow("mcq index outside") << QByteArray(R"({"type":"mcq","options":["a","b"],"correct_index":4})") << true << false;
    QTest::newRow("mcq one option draws nothing") << QByteArray(R"({"type":"mcq","options":["a"]})") << false << false;
    QTest::newRow("sequence without order is a reading")
        << QByteArray(R"({"type":"sequence","items":["a","b"]})") << false << false;
    QTest::newRow("sequence with order") << QByteArray(R"({"type":"sequence","items":["a","b"],"correct_order":["b","a"]})") << true << true;
    QTest::newRow("sequence naming a missing id")
        << QByteArray(R"({"type":"sequence","items":["a","b"],"correct_order":["a","c"]})") << true << false;
    QTest::newRow("highlight without marks is a reading")
        << QByteArray(R"({"type":"text_highlight","text":"a b","answer":[]})") << false << false;
    QTest::newRow("highlight with marks") << QByteArray(R"({"type":"text_highlight","text":"a b","answer":[{"matches":[1]}]})") << true << true;
    QTest::newRow("highlight category not offered")
        << QByteArray(R"({"type":"text_highlight","text":"a b","categories":["X","Y"],"answer":[{"category":"Z","matches":[1]}]})")
        << true << false;
    QTest::newRow("error detective without an error line")
        << QByteArray(R"({"type":"error_detective","lines":[{"text":"a"},{"text":"b"}]})") << true << false;
    QTest::newRow("error detective as a reveal")
        << QByteArray(R"({"type":"error_detective","error_description":"x"})") << true << true;
    // A string "true" is not a boolean: the block does not report and reading it gives no
    // answerable activity.
    QTest::newRow("true_false without a boolean") << QByteArray(R"({"type":"true_false","answer":"true"})") << false << false;
    QTest::newRow("a key of the wrong kind") << QByteArray(R"({"type":"mcq","options":"a, b"})") << false << false;
    QTest::newRow("sort with an unknown category")
        << QByteArray(R"({"type":"sort","categories":["A"],"items":[{"text":"x","category":"B"}]})") << true << false;
}

// A block whose keys are of the wrong kind makes readActivity throw ActivityKeyError. The empty
// catch leaves right at false, so such a block counts as never answerable instead of failing the
// test.
void TestMarkingRules::reportable() {
    QFETCH(QByteArray, block);
    QFETCH(bool, reports);
    QFETCH(bool, canBeRight);
    const Json b = Json::parse(block.toStdString());
    QCOMPARE(blockReports(b), reports);
    bool right = false;
    try {
        right = canBeAnsweredRight(readActivity(b));
    } catch (const ActivityKeyError&) {
    }
    QCOMPARE(right, canBeRight);
}

// "answers" holds one character per counted block, in block order. "total" is the graded count. An
// empty "percent" skips the finished, percent and pass checks, and "score" is the completion
// score.
void TestMarkingRules::checkpointCounting_data() {
    QTest::addColumn<QByteArray>("blocks");
    QTest::addColumn<QString>("answers"); // per counted block: r right, w wrong, - unanswered
    QTest::addColumn<double>("passMark");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<double>("score");

    const QByteArray mcq = R"({"type":"mcq","options":["a","b"]})";
    const QByteArray reading = R"({"type":"sequence","items":["a","b"]})";
    // Three graded blocks, one a sequence that can never report: only two count, so answering
    // both right finishes the panel at 100 % and scores 1.0.
    QTest::newRow("unreportable sequence left out") << "[" + mcq + "," + reading + "," + mcq + "]" << "rr" << 0.7 << 2
                                                  << "100 % de aciertos" << true << 1.0;
    // A highlight block with no answer is left out, so only the mcq counts; one wrong answer gives
    // 0 % and a score of 0.
    QTest::newRow("unreportable highlight left out")
        << "[" + mcq + R"(,{"type":"text_highlight","text":"a b"}])" << "w" << 0.7 << 1 << "0 % de aciertos" << false << 0.0;
    // A match block with a single pair is too thin to draw and is not counted.
    QTest::newRow("a block too thin to draw left out")
        << "[" + mcq + R"(,{"type":"match","pairs":[["a","b"]]}])" << "r" << 0.7 << 1 << "100 % de aciertos" << true << 1.0;
    // The pass mark is compared as shown: 67 % of aciertos meets "Para aprobar necesitas 67 %."
    QTest::newRow("rounded pass mark 0.67 with two of three")
        << "[" + mcq + "," + mcq + "," + mcq + "]" << "rrw" << 0.67 << 3 << "67 % de aciertos" << true << 2.0 / 3.0;
    // Two of three is 66.67 %, shown as 67, and a pass mark of 0.7 is shown as 70, so it fails.
    QTest::newRow("two of three under 70 still fails")
        << "[" + mcq + "," + mcq + "," + mcq + "]" << "rrw" << 0.7 << 3 << "67 % de aciertos" << false << 2.0 / 3.0;
    // A pass mark of 0.666 is shown as 67 as well, so 67 meets it and the row passes.
    QTest::newRow("0.666 shows 67 and passes at 67")
        << "[" + mcq + "," + mcq + "," + mcq + "]" << "rrw" << 0.666 << 3 << "67 % de aciertos" << true << 2.0 / 3.0;
    // With no counted block the total is 0 and percent is empty, so the passed column is never
    // checked. The completion score is still expected to be 1.0.
    QTest::newRow("only unreportable blocks: reading only") << "[" + reading + "]" << "" << 0.7 << 0 << "" << false << 1.0;
}

// The document is built from an object whose "blocks" key holds the row's array, with a fixed
// title.
void TestMarkingRules::checkpointCounting() {
    QFETCH(QByteArray, blocks);
    QFETCH(QString, answers);
    QFETCH(double, passMark);
    QFETCH(int, total);
    QFETCH(QString, percent);
    QFETCH(bool, passed);
    QFETCH(double, score);
    const LessonDocument doc(Json{{"blocks", Json::parse(blocks.toStdString())}}, QStringLiteral("Lección"));
    QCOMPARE(doc.gradedCount(), total);
    QList<int> counted(doc.gradedIndices().begin(), doc.gradedIndices().end());
    // The graded indices are sorted so that answers[i] goes to the i-th counted block in block
    // order. For "rr" in the first row, that reports blocks 0 and 2 and skips the reading at 1.
    std::sort(counted.begin(), counted.end());
    LessonRun run;
    for (int i = 0; i < answers.size(); ++i)
        if (answers[i] != QLatin1Char('-')) run.report(counted[i], {answers[i] == QLatin1Char('r')});
    // The figures are counted from the run over the graded indices only, with the row's pass mark.
    const auto f = CheckpointFigures::of(run, doc.gradedIndices(), passMark);
    QCOMPARE(f.total, total);
    if (!percent.isEmpty()) {
        QVERIFY(f.finished());
        QCOMPARE(f.percentLine(), percent);
        QCOMPARE(f.passed(), passed);
    }
    // The completion score is taken over the same indices: "rrw" on three mcqs gives 2.0 / 3.0.
    QCOMPARE(run.completionScore(doc.gradedIndices()), score);
}

QTEST_GUILESS_MAIN(TestMarkingRules)
#include "tst_marking_rules.moc"

// The assembled block list, the graded and static type sets, routing, the checkpoint's
// configuration and the credit line of lesson images.
#include "data/models.h"
#include "lesson/block_fields.h"
#include "lesson/checkpoint.h"
#include "lesson/lesson_document.h"

#include <QtTest>

using namespace corvessa;

namespace {

// Shorthand that parses a JSON literal for the tests below.
Json J(const char* text) { return Json::parse(text); }

// The "type" (or, for headings, the text) of every assembled block, joined by "|".
QString shape(const LessonDocument& doc) {
    QStringList out;
    for (const Json& b : doc.blocks()) {
        const QString type = textOr(b, "type");
        // A block with an "id" is named by it and others by their type, so rows give ids to the
        // blocks they need to tell apart.
        out << (b.contains("id") ? textOr(b, "id") : type);
    }
    return out.join(QLatin1Char('|'));
}

} // namespace

// Qt Test fixture for LessonDocument and the free helpers declared with it; each _data slot feeds
// the slot of the same name.
class TestLessonDocument : public QObject {
    Q_OBJECT
private slots:
    void assembled_data();
    void assembled();
    void gradedIndicesFollowTheAssembledList();
    void isGradedBlock_data();
    void isGradedBlock();
    void routing_data();
    void routing();
    void checkpointIsTheFirstOfTheMainList_data();
    void checkpointIsTheFirstOfTheMainList();
    void checkpointConfig();
    void checkpointConfigWrongKindFails();
    void creditLine_data();
    void creditLine();
    void headerTags_data();
    void headerTags();
    void lessonAccessors();
};

// Each row gives a payload, the lesson title and the expected shape. Non-object entries are
// dropped, and the first remaining main block is left out when its type is exactly "heading" and
// its text matches the title.
void TestLessonDocument::assembled_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no blocks") << R"({"meta": {}})" << "T" << "";
    QTest::newRow("blocks not a list") << R"({"blocks": {"type": "text"}})" << "T" << "";
    QTest::newRow("payload not an object") << R"([1, 2])" << "T" << "";
    QTest::newRow("non-objects dropped, next takes the index")
        << R"({"blocks": [{"id": "a"}, "texto", 3, null, [1], {"id": "b"}]})" << "T" << "a|b";
    // "¡Preparar la PARED!" matches "Preparar la pared.", so case and punctuation are ignored in
    // the comparison.
    QTest::newRow("repeated title left out")
        << R"({"blocks": [{"type": "heading", "text": "¡Preparar la PARED!"}, {"id": "b"}]})" << "Preparar la pared." << "b";
    QTest::newRow("accent kept in both")
        << R"({"blocks": [{"type": "heading", "text": "Lijado en ÁNGULO"}, {"id": "b"}]})" << "lijado en ángulo" << "b";
    // An accent on one side only makes the texts differ, so the heading stays.
    QTest::newRow("accent only on one side stays")
        << R"({"blocks": [{"type": "heading", "id": "h", "text": "Lijado en angulo"}, {"id": "b"}]})" << "Lijado en ángulo"
        << "h|b";
    // A heading whose text has no letters or digits left is never counted as a repeat, even
    // against an identical title.
    QTest::newRow("heading reducing to nothing stays")
        << R"({"blocks": [{"type": "heading", "id": "h", "text": "¿…?"}, {"id": "b"}]})" << "¿…?" << "h|b";
    QTest::newRow("title used when text absent")
        << R"({"blocks": [{"type": "heading", "title": "Rodillos"}, {"id": "b"}]})" << "Rodillos" << "b";
    QTest::newRow("title used when text null")
        << R"({"blocks": [{"type": "heading", "text": null, "title": "Rodillos"}, {"id": "b"}]})" << "Rodillos" << "b";
    // An empty "text" is used as it is instead of "title", so "" does not match "Rodillos".
    QTest::newRow("empty text does not fall back to title")
        << R"({"blocks": [{"type": "heading", "id": "h", "text": "", "title": "Rodillos"}, {"id": "b"}]})" << "Rodillos"
        << "h|b";
    QTest::newRow("only a heading is a repeat")
        << R"({"blocks": [{"type": "text", "id": "t", "text": "Rodillos"}, {"id": "b"}]})" << "Rodillos" << "t|b";
    QTest::newRow("type compared exactly")
        << R"({"blocks": [{"type": "Heading", "id": "h", "text": "Rodillos"}]})" << "Rodillos" << "h";
    QTest::newRow("only the first block is tested")
        << R"({"blocks": [{"id": "a"}, {"type": "heading", "id": "h", "text": "Rodillos"}]})" << "Rodillos" << "a|h";
    // Dropping happens before the first-block test, so the heading after the string "x" is still
    // first and is removed.
    QTest::newRow("first object after a dropped entry is the first block")
        << R"({"blocks": ["x", {"type": "heading", "text": "Rodillos"}, {"id": "b"}]})" << "Rodillos" << "b";
    QTest::newRow("numbers in titles count")
        << R"({"blocks": [{"type": "heading", "id": "h", "text": "Paso 2"}]})" << "Paso 3" << "h";
    // Blocks of each reinforcement follow the main list in order; non-object reinforcements and
    // non-object blocks inside them are skipped.
    QTest::newRow("reinforcements follow the main blocks")
        << R"({"blocks": [{"id": "a"}], "reinforcements": [{"blocks": [{"id": "r1"}, 5, {"id": "r2"}]}, "x", {"blocks": [{"id": "r3"}]}]})"
        << "T" << "a|r1|r2|r3";
    QTest::newRow("reinforcements without main blocks")
        << R"({"reinforcements": [{"blocks": [{"id": "r1"}]}]})" << "T" << "r1";
    QTest::newRow("reinforcement blocks not a list")
        << R"({"blocks": [{"id": "a"}], "reinforcements": [{"blocks": "x"}, {"blocks": null}, {}]})" << "T" << "a";
    QTest::newRow("reinforcement heading is never a repeat")
        << R"({"reinforcements": [{"blocks": [{"type": "heading", "id": "h", "text": "T"}]}]})" << "T" << "h";
}

void TestLessonDocument::assembled() {
    QFETCH(QString, payload);
    QFETCH(QString, title);
    QFETCH(QString, expected);
    const LessonDocument doc(Json::parse(payload.toStdString()), title);
    QCOMPARE(shape(doc), expected);
    // Assembling twice gives the same list.
    QCOMPARE(shape(LessonDocument(Json::parse(payload.toStdString()), title)), expected);
}

// The matching heading and the string "skip" are dropped, so mcq is at index 0; types compare
// exactly, so "MCQ" at 5 is not graded, and neither are text, confidence, checkpoint, {} or
// wordsearch.
void TestLessonDocument::gradedIndicesFollowTheAssembledList() {
    const LessonDocument doc(J(R"({
        "blocks": [{"type": "heading", "text": "Título"}, {"type": "mcq", "options": ["a", "b"]}, "skip", {"type": "text"},
                   {"type": "confidence"}, {"type": "true_false", "answer": true}, {"type": "checkpoint"}, {"type": "MCQ"}, {}],
        "reinforcements": [{"blocks": [{"type": "sort", "items": ["a", "b"]}, {"type": "wordsearch"},
                                       {"type": "text_highlight", "text": "a b", "answer": [{"matches": [1]}]}]}]
    })"), QStringLiteral("Título"));
    // mcq 0, text 1, confidence 2, true_false 3, checkpoint 4, MCQ 5, {} 6, sort 7, wordsearch 8, text_highlight 9
    QCOMPARE(doc.size(), 10);
    QCOMPARE(doc.gradedIndices(), (QSet<int>{0, 3, 7, 9}));
    QCOMPARE(doc.gradedCount(), 4);
}

// The ten graded types are listed first; all other names, including case or blank variants of
// graded ones, must be ungraded.
void TestLessonDocument::isGradedBlock_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("graded");
    for (const char* t : {"mcq", "true_false", "prediction", "fill_blank", "numeric_answer", "sort", "match", "sequence",
                          "error_detective", "text_highlight"})
        QTest::newRow(t) << QString::fromLatin1(t) << true;
    for (const char* t : {"confidence", "flashcards", "branch", "memory", "game", "hangman", "wordsearch", "checkpoint",
                          "text", "step_reveal", "", "MCQ", " mcq"})
        QTest::newRow(*t ? t : "empty") << QString::fromLatin1(t) << false;
}

void TestLessonDocument::isGradedBlock() {
    QFETCH(QString, type);
    QFETCH(bool, graded);
    QCOMPARE(corvessa::isGradedBlock(type), graded);
}

// Only checkpoint routes to None; the listed display types route to Static; everything else,
// including unknown, missing, numeric or capitalised types, routes to Activity.
void TestLessonDocument::routing_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("route");
    // The enum values are converted to int so they fit a QTest column.
    const int none = int(BlockRoute::None), stat = int(BlockRoute::Static), act = int(BlockRoute::Activity);
    QTest::newRow("checkpoint") << R"({"type": "checkpoint"})" << none;
    for (const char* t : {"heading", "text", "list", "callout", "quote", "code", "table", "link", "embed", "reading",
                          "reflection", "argument_builder", "scratchpad", "step_reveal", "chart", "timeline", "mindmap",
                          "formula", "visual_explanation", "source_compare", "image", "figure", "graph"})
        QTest::newRow(t) << QStringLiteral(R"({"type": "%1"})").arg(QLatin1String(t)) << stat;
    QTest::newRow("mcq") << R"({"type": "mcq"})" << act;
    QTest::newRow("game") << R"({"type": "game"})" << act;
    QTest::newRow("unknown") << R"({"type": "carrusel"})" << act;
    QTest::newRow("missing type") << R"({"text": "x"})" << act;
    QTest::newRow("numeric type") << R"({"type": 3})" << act;
    QTest::newRow("capitalised static") << R"({"type": "Text"})" << act;
}

void TestLessonDocument::routing() {
    QFETCH(QString, block);
    QFETCH(int, route);
    QCOMPARE(int(routeOf(Json::parse(block.toStdString()))), route);
}

// checkpoint() returns the first checkpoint of the main list only; when there is none, textOr on
// the result yields an empty title.
void TestLessonDocument::checkpointIsTheFirstOfTheMainList_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("title");
    QTest::newRow("none") << R"({"blocks": [{"type": "text"}]})" << "";
    QTest::newRow("first of two")
        << R"({"blocks": [{"type": "checkpoint", "title": "A"}, {"type": "checkpoint", "title": "B"}]})" << "A";
    QTest::newRow("only in a reinforcement")
        << R"({"blocks": [], "reinforcements": [{"blocks": [{"type": "checkpoint", "title": "R"}]}]})" << "";
    // The lesson title is "C" in every row, the same as this checkpoint's title, yet it is still
    // found, because only headings are dropped as repeats.
    QTest::newRow("first block even if it would be a repeated heading")
        << R"({"blocks": [{"type": "checkpoint", "title": "C"}]})" << "C";
}

void TestLessonDocument::checkpointIsTheFirstOfTheMainList() {
    QFETCH(QString, payload);
    QFETCH(QString, title);
    const LessonDocument doc(Json::parse(payload.toStdString()), QStringLiteral("C"));
    QCOMPARE(textOr(doc.checkpoint(), "title"), title);
}

// Absent or null keys take the defaults; a key present with an empty string keeps it, and a number
// given as a message is turned into text.
void TestLessonDocument::checkpointConfig() {
    const CheckpointConfig defaults = CheckpointConfig::from(Json::object());
    QCOMPARE(defaults.title, QStringLiteral("Comprobación de lo aprendido"));
    QCOMPARE(defaults.passingScore, 0.7);
    QCOMPARE(defaults.passMessage, QStringLiteral("¡Muy bien! Dominas este tema."));
    QCOMPARE(defaults.failMessage, QStringLiteral("Repasa la lección y vuelve a intentarlo."));

    const CheckpointConfig nulls = CheckpointConfig::from(J(R"({"title": null, "passing_score": null, "pass_message": null})"));
    QCOMPARE(nulls.title, defaults.title);
    QCOMPARE(nulls.passingScore, 0.7);
    QCOMPARE(nulls.passMessage, defaults.passMessage);

    const CheckpointConfig given = CheckpointConfig::from(
        J(R"({"title": "", "passing_score": 1, "pass_message": 10, "fail_message": "**No** todavía"})"));
    QCOMPARE(given.title, QString()); // present but empty stays empty
    QCOMPARE(given.passingScore, 1.0);
    QCOMPARE(given.passMessage, QStringLiteral("10"));
    QCOMPARE(given.failMessage, QStringLiteral("**No** todavía"));
}

// A passing score given as text throws instead of falling back to 0.7.
void TestLessonDocument::checkpointConfigWrongKindFails() {
    QVERIFY_THROWS_EXCEPTION(BlockFieldError, CheckpointConfig::from(J(R"({"passing_score": "0.8"})")));
}

// Credits are keyed by path without a leading "assets/". The line reads "Foto: author · source ·
// license"; with no author the "Foto:" part is left out, and a licence alone gives nothing.
void TestLessonDocument::creditLine_data() {
    QTest::addColumn<QString>("credits");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("line"); // "-" for nothing
    const char* credits = R"({
        "content/images/a.webp": {"author": "Ana", "src": "Banco", "license": "CC BY"},
        "content/images/b.webp": {"license": "CC0"},
        "content/images/c.webp": {"src": "Banco", "license": "CC0"},
        "content/images/d.webp": "Ana",
        "content/images/e.webp": {"author": 42, "src": null, "license": ""},
        "assets/content/images/f.webp": {"author": "Prefijo"},
        "content/images/g.webp": {"author": "20417", "src": "Banco de pictogramas libres", "license": "CC0"},
        "content/images/h.webp": {"author": "20417 b", "src": "Banco", "license": "CC0"}
    })";
    QTest::newRow("all three") << credits << "content/images/a.webp" << "Foto: Ana · Banco · CC BY";
    QTest::newRow("leading assets/ removed") << credits << "assets/content/images/a.webp" << "Foto: Ana · Banco · CC BY";
    QTest::newRow("licence alone is nothing") << credits << "content/images/b.webp" << "-";
    QTest::newRow("source without author") << credits << "content/images/c.webp" << "Banco · CC0";
    QTest::newRow("value not an object") << credits << "content/images/d.webp" << "-";
    QTest::newRow("numbers as text, empties left out") << credits << "content/images/e.webp" << "Foto: 42";
    QTest::newRow("only one prefix removed") << credits << "assets/assets/content/images/f.webp" << "Foto: Prefijo";
    // An author made only of digits moves after the source, so g reads "Banco de pictogramas
    // libres · 20417 · CC0"; h's "20417 b" is not all digits and keeps the usual order.
    QTest::newRow("account number named after its site, as on the credits screen")
        << credits << "content/images/g.webp" << "Foto: Banco de pictogramas libres · 20417 · CC0";
    QTest::newRow("digits and more are a name") << credits << "content/images/h.webp" << "Foto: 20417 b · Banco · CC0";
    QTest::newRow("unknown") << credits << "content/images/z.webp" << "-";
    QTest::newRow("prefix only at the start") << credits << "x/assets/content/images/a.webp" << "-";
}

void TestLessonDocument::creditLine() {
    QFETCH(QString, credits);
    QFETCH(QString, src);
    QFETCH(QString, line);
    const auto got = corvessa::creditLine(Json::parse(credits.toStdString()), src);
    // An absent line is shown as "-" so it can be compared against the same column as real lines.
    QCOMPARE(got.value_or(QStringLiteral("-")), line);
}

// Only the first three entries of "tags" are kept, non-text entries are turned into text, and a
// non-list gives no tags.
void TestLessonDocument::headerTags_data() {
    QTest::addColumn<QString>("meta");
    QTest::addColumn<QStringList>("tags");
    QTest::newRow("five, first three") << R"({"tags": ["a", "b", "c", "d", "e"]})" << QStringList{"a", "b", "c"};
    QTest::newRow("number as text") << R"({"tags": [7, true, "x"]})" << QStringList{"7", "true", "x"};
    QTest::newRow("absent") << R"({})" << QStringList{};
    QTest::newRow("not a list") << R"({"tags": "a, b"})" << QStringList{};
}

void TestLessonDocument::headerTags() {
    QFETCH(QString, meta);
    QFETCH(QStringList, tags);
    QCOMPARE(corvessa::headerTags(Json::parse(meta.toStdString())), tags);
}

// A null "meta" reads as an empty object; of() assembles from the lesson's payload and title, so
// the repeated heading and the number are dropped, leaving one block.
void TestLessonDocument::lessonAccessors() {
    Lesson lesson;
    lesson.title = QStringLiteral("Rodillos");
    lesson.payload = J(R"({"meta": null, "blocks": [{"type": "heading", "text": "Rodillos"}, 1, {"type": "text"}]})");
    QCOMPARE(lesson.meta(), Json::object());
    const LessonDocument doc = LessonDocument::of(lesson);
    QCOMPARE(doc.size(), 1);
    QCOMPARE(textOr(doc.block(0), "type"), QStringLiteral("text"));
}

QTEST_GUILESS_MAIN(TestLessonDocument)
#include "tst_lesson_document.moc"

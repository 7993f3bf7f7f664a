// Regional words by rule: the first use of a glossary word without its gloss is one warning at the
// line an author has to open, wherever the check runs (packing the sources, checking the package
// with its sources at hand, checking a package alone); glossed uses, answer keys and word lists
// are left alone; a glossary that is wrongly written is reported at its own line.
#include "testkit.h"

#include "package/glossary.h"
#include "package/package_check.h"
#include "package/package_pack.h"

#include <QtTest>

using namespace corvessa;
using pkg::Problem;

namespace {

QString sourcesFixture() { return testkit::fixture(QStringLiteral("glossary-sources")); }
// The trailing slash lets a lesson's file name be appended directly to form its path inside the
// sources.
const QString kModule = QStringLiteral("a1673/01-curso/01-modulo/");

// Warnings are told apart by their message prefix, so rewording that message would make every test
// here see no warnings.
bool isGlossaryWarning(const Problem& p) { return !p.isError() && p.message.startsWith(QStringLiteral("primer uso de «")); }

// "file:line word" for every glossary warning.
QStringList glossaryLines(const QList<Problem>& problems) {
    QStringList out;
    for (const Problem& p : problems) {
        if (!isGlossaryWarning(p)) continue;
        const qsizetype open = p.message.indexOf(QStringLiteral("«")) + 1;
        out << QStringLiteral("%1:%2 %3").arg(p.file).arg(p.line).arg(p.message.mid(open, p.message.indexOf(QStringLiteral("»")) - open));
    }
    return out;
}

// A glossary with one plain word, one with an exempt phrase, one phrase that starts with another
// listed form's word, and one word that often comes inside hyphenated words.
pkg::Glossary smallGlossary() {
    // The entry for depósito has no forms list, yet the matching tests expect it to match its
    // unaccented spelling. The forms of "quiebre de stock" include its own first word, which lets
    // the tests check that the longer phrase wins.
    return pkg::glossaryFromText(R"({"entradas": [
      {"palabra": "balde", "region": "rioplatense", "formas": ["balde", "baldes"], "glosas": ["cubo", "cubos"]},
      {"palabra": "depósito", "region": "rioplatense", "glosas": ["almacén"], "exentas": ["depósito del efectivo"]},
      {"palabra": "quiebre de stock", "region": "rioplatense", "formas": ["quiebre de stock", "quiebre"], "glosas": ["rotura de stock"]},
      {"palabra": "auto", "region": "rioplatense", "glosas": ["coche"]}
    ]})", QStringLiteral("glossary.json"));
}

} // namespace

class TestGlossary : public QObject {
    Q_OBJECT
private slots:
    void fixtureLessons_data();
    void fixtureLessons();
    void firstUse_data();
    void firstUse();
    void brokenGlossary_data();
    void brokenGlossary();
    void brokenGlossaryFailsTheCheckButNotThePack();
    void shippedGlossaryReadsClean();
    void documentPaths_data();
    void documentPaths();
};

void TestGlossary::fixtureLessons_data() {
    QTest::addColumn<QString>("lesson");   // file inside the fixture's module folder
    QTest::addColumn<int>("packedLine");   // its line in content.jsonl (files are packed in name order)
    QTest::addColumn<QStringList>("uses"); // "line word" of the expected warnings in the source
    QTest::newRow("first use without gloss, glossed later") << "01-sin-glosa.json" << 1 << QStringList{"11 balde"};
    QTest::newRow("first use glossed; later and exempt uses") << "02-con-glosa.json" << 2 << QStringList{};
    QTest::newRow("only in answer keys and word lists") << "03-en-clave.json" << 3 << QStringList{};
    QTest::newRow("unglossed option before a glossed explanation") << "04-glosa-tarde.json" << 4 << QStringList{"9 remito"};
}

void TestGlossary::fixtureLessons() {
    QFETCH(QString, lesson);
    QFETCH(int, packedLine);
    QFETCH(QStringList, uses);
    const QString relative = kModule + lesson;

    // Turns each "line word" row into "file:line word" for the file under test.
    auto expected = [&](const QString& file) {
        QStringList out;
        for (const QString& use : uses) out << file + QLatin1Char(':') + use.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + use.section(QLatin1Char(' '), 1);
        return out;
    };
    // Keeps only one lesson's lines, because the fixture's other lessons add warnings of their
    // own.
    auto only = [](const QStringList& lines, const QString& prefix) {
        QStringList out;
        for (const QString& l : lines)
            if (l.startsWith(prefix)) out << l;
        return out;
    };

    // Packing the sources: at the source file's line, and the pack still writes.
    QTemporaryDir out;
    // Packing succeeds despite warnings, and they point at the source file's line.
    const pkg::PackedPackage packed = pkg::packSources(sourcesFixture(), out.path());
    QVERIFY(packed.ok());
    QCOMPARE(only(glossaryLines(packed.problems), relative + QLatin1Char(':')), expected(relative));

    // Checking the packed package with its sources at hand: the same source lines.
    pkg::CheckOptions options;
    // With a glossary and the sources directory set, the check reports warnings at the source
    // file's full path and line.
    options.glossaryFile = QDir(sourcesFixture()).filePath(QStringLiteral("glossary.json"));
    options.sourcesDir = sourcesFixture();
    const QString sourceFile = QDir(sourcesFixture()).filePath(relative);
    const pkg::CheckReport withSources = pkg::checkPackage(out.path(), options);
    QCOMPARE(only(glossaryLines(withSources.problems), sourceFile + QLatin1Char(':')), expected(sourceFile));

    // A package alone: the lesson's line of content.jsonl, naming the text inside it.
    options.sourcesDir.clear();
    const pkg::CheckReport alone = pkg::checkPackage(out.path(), options);
    QStringList packedExpected;
    for (const QString& use : uses) packedExpected << QStringLiteral("content.jsonl:%1 %2").arg(packedLine).arg(use.section(QLatin1Char(' '), 1));
    QCOMPARE(only(glossaryLines(alone.problems), QStringLiteral("content.jsonl:%1 ").arg(packedLine)), packedExpected);

    // Warnings never make a check fail.
    QCOMPARE(withSources.errorCount(), alone.errorCount());
}

void TestGlossary::firstUse_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("uses"); // "path written-form" of every warning, in order

    // The text is inserted raw into the JSON, so a row's text must not contain quotes or
    // backslashes.
    auto text = [](const char* t) { return QStringLiteral(R"({"blocks": [{"type": "text", "text": "%1"}]})").arg(QString::fromUtf8(t)); };
    // How words are matched.
    QTest::newRow("plain use") << text("Trae un balde.") << QStringList{"blocks[0].text balde"};
    // Capitals and another form still match, and the warning quotes the form as written.
    QTest::newRow("capitals and another form") << text("BALDES de 20 L.") << QStringList{"blocks[0].text BALDES"};
    QTest::newRow("without its accent") << text("Deposito lleno.") << QStringList{"blocks[0].text Deposito"};
    // Only whole words count: baldeo, subbaldes and a word joined by a hyphen are not uses.
    QTest::newRow("inside a longer word") << text("El baldeo y los subbaldes.") << QStringList{};
    QTest::newRow("joined by a hyphen") << text("Un mortero auto-nivelante.") << QStringList{};
    // The longer phrase is matched first, so its first word "quiebre" is not a separate use; the
    // short form is satisfied by the entry's gloss.
    QTest::newRow("a phrase form wins over its first word") << text("Hubo un quiebre de stock (rotura de stock).") << QStringList{};
    QTest::newRow("the short form with the gloss") << text("Hubo un quiebre (rotura de stock).") << QStringList{};
    QTest::newRow("exempt phrase") << text("Hacer el depósito del efectivo.") << QStringList{};
    // An exempt phrase is neither a warning nor the first use, so the later plain use in blocks[1]
    // is the one reported.
    QTest::newRow("an exempt use is not the first use")
        << R"({"blocks": [{"type": "text", "text": "El depósito del efectivo."}, {"type": "text", "text": "Ordenar el depósito."}]})"
        << QStringList{"blocks[1].text depósito"};

    // What counts as "with its gloss".
    QTest::newRow("gloss right after") << text("Trae un balde (cubo).") << QStringList{};
    // Accepted: the gloss in a parenthesis right after the word (emphasis marks may come between
    // them), after a lead-in ending in a comma, or the reverse, with the word in parentheses right
    // after its gloss.
    QTest::newRow("gloss after emphasis") << text("Trae un **balde** (cubo).") << QStringList{};
    QTest::newRow("gloss with a lead-in") << text("Trae un balde (en España, cubo).") << QStringList{};
    QTest::newRow("word after its gloss") << text("Trae un cubo (balde).") << QStringList{};
    QTest::newRow("word after its gloss with a lead-in") << text("Un cubo (en el Río de la Plata, balde).") << QStringList{};
    // Refused: another word between the word and the parenthesis, parentheses holding no listed
    // gloss, a gloss only inside a longer word, and a gloss set off by a comma instead of
    // parentheses.
    QTest::newRow("parenthesis not right after") << text("Trae un balde grande (cubo).") << QStringList{"blocks[0].text balde"};
    QTest::newRow("parenthesis without an accepted gloss") << text("Trae un balde (recipiente).") << QStringList{"blocks[0].text balde"};
    QTest::newRow("gloss only as part of a word") << text("Trae un balde (cubito).") << QStringList{"blocks[0].text balde"};
    QTest::newRow("gloss with a comma") << text("Trae un balde, o cubo.") << QStringList{"blocks[0].text balde"};
    QTest::newRow("gloss before, but another word between") << text("Un cubo grande (balde).") << QStringList{"blocks[0].text balde"};

    // Only the first use is asked for the gloss.
    QTest::newRow("glossed first, plain later")
        << R"({"blocks": [{"type": "text", "text": "Un balde (cubo)."}, {"type": "text", "text": "Otro balde."}]})" << QStringList{};
    // Only the first use is judged, so a gloss given later does not excuse it.
    QTest::newRow("plain first, glossed later")
        << R"({"blocks": [{"type": "text", "text": "Un balde."}, {"type": "text", "text": "Un balde (cubo)."}]})"
        << QStringList{"blocks[0].text balde"};
    // Each word is reported once even though balde appears twice. The expected list puts balde
    // before depósito, although depósito comes first in the text.
    QTest::newRow("two words in one text, each once")
        << R"({"blocks": [{"type": "text", "text": "Del depósito traje un balde y otro balde."}]})"
        << QStringList{"blocks[0].text balde", "blocks[0].text depósito"};

    // Which texts are read.
    QTest::newRow("lesson title first")
        << R"({"meta": {"title": "El balde", "tags": ["depósito"]}, "blocks": [{"type": "text", "text": "Un balde (cubo)."}]})"
        << QStringList{"meta.title balde"};
    // Answer keys, the hangman word, word lists and sort categories are not read. The tags row
    // above also shows that tags are skipped while the title is read before the blocks.
    QTest::newRow("answer keys and word lists are not read")
        << R"({"blocks": [{"type": "fill_blank", "text": "Un ___", "answers": ["balde"], "answer": "balde"},
                          {"type": "hangman", "word": "balde", "clue": "Recipiente con asa"},
                          {"type": "wordsearch", "words": ["balde"]},
                          {"type": "game", "game_type": "wordsearch", "words": ["balde"]},
                          {"type": "sort", "categories": ["Envases"], "items": [{"text": "Lata", "category": "balde"}]}]})"
        << QStringList{};
    // Keys of an object are read, and the path quotes the key as written.
    QTest::newRow("pairs written as an object")
        << R"({"blocks": [{"type": "match", "pairs": {"Balde vacío": "Reciclado", "Lata": "Punto limpio"}}]})"
        << QStringList{"blocks[0].pairs[\"Balde vacío\"] Balde"};
    // Options are read, and the path gives the option's index.
    QTest::newRow("options and explanations")
        << R"({"blocks": [{"type": "mcq", "prompt": "¿Dónde?", "options": ["En el depósito", "Afuera"], "correct_index": 0}]})"
        << QStringList{"blocks[0].options[0] depósito"};
    QTest::newRow("reinforcements after the blocks")
        << R"({"blocks": [{"type": "text", "text": "Nada."}], "reinforcements": [{"blocks": [{"type": "text", "text": "Un auto."}]}]})"
        << QStringList{"reinforcements[0].blocks[0].text auto"};
}

void TestGlossary::firstUse() {
    QFETCH(QString, payload);
    QFETCH(QStringList, uses);
    const pkg::Glossary glossary = smallGlossary();
    QVERIFY(glossary.problems.isEmpty());
    // Lessons are wrapped as slug plus payload, which gives pointers starting with /payload as in
    // documentPaths.
    Json lesson = Json::object();
    lesson["slug"] = "l1";
    lesson["payload"] = Json::parse(payload.toStdString());
    QStringList found;
    for (const pkg::GlossaryUse& use : pkg::unglossedFirstUses(glossary, lesson)) found << pkg::documentPath(use.pointer) + QLatin1Char(' ') + use.written;
    QCOMPARE(found, uses);
}

void TestGlossary::brokenGlossary_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<int>("entries"); // sound entries still used

    QTest::newRow("not JSON") << "{\n  \"entradas\": [\n    {\"palabra\": \"balde\",,}\n  ]\n}\n" << 3 << "no es JSON válido" << 0;
    QTest::newRow("no list of entries") << "{\"palabras\": []}\n" << 1 << "la lista \"entradas\"" << 0;
    // Only the entry lacking glosses is dropped, at its own line, and the second entry is kept.
    QTest::newRow("entry without glosses")
        << "{\"entradas\": [\n  {\"palabra\": \"balde\", \"region\": \"rioplatense\"},\n  {\"palabra\": \"auto\", \"region\": \"rioplatense\", \"glosas\": [\"coche\"]}\n]}\n"
        << 2 << "falta \"glosas\"" << 1;
    QTest::newRow("gloss that is a form of the word")
        << "{\"entradas\": [\n  {\"palabra\": \"balde\", \"region\": \"rioplatense\",\n   \"formas\": [\"balde\", \"baldes\"], \"glosas\": [\"cubo\", \"baldes\"]}\n]}\n"
        << 3 << "no aclararía nada" << 0;
    QTest::newRow("misspelt key")
        << "{\"entradas\": [\n  {\"palabra\": \"balde\", \"region\": \"rioplatense\", \"glosas\": [\"cubo\"],\n   \"exentos\": [\"balde de obra\"]}\n]}\n"
        << 3 << "clave desconocida «exentos»" << 0;
    QTest::newRow("exempt phrase without the word")
        << "{\"entradas\": [\n  {\"palabra\": \"balde\", \"region\": \"rioplatense\", \"glosas\": [\"cubo\"],\n   \"exentas\": [\"cubo de obra\"]}\n]}\n"
        << 3 << "no eximiría nada" << 0;
    QTest::newRow("form in two entries")
        << "{\"entradas\": [\n  {\"palabra\": \"zorra\", \"region\": \"rioplatense\", \"glosas\": [\"carretilla de mano\"]},\n"
           "  {\"palabra\": \"zorra hidráulica\", \"region\": \"rioplatense\", \"formas\": [\"zorra\", \"zorra hidráulica\"], \"glosas\": [\"transpaleta\"]}\n]}\n"
        << 3 << "ya está en la entrada «zorra»" << 1;
}

void TestGlossary::brokenGlossary() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, fragment);
    QFETCH(int, entries);
    const pkg::Glossary glossary = pkg::glossaryFromText(text.toUtf8(), QStringLiteral("glossary.json"));
    // Passes only with an error in glossary.json, at the given line, whose message contains the
    // fragment; otherwise every problem is printed.
    const bool found = std::any_of(glossary.problems.begin(), glossary.problems.end(), [&](const Problem& p) {
        return p.isError() && p.file == QLatin1String("glossary.json") && p.line == line && p.message.contains(fragment);
    });
    QStringList listing;
    for (const Problem& p : glossary.problems) listing << p.text();
    QVERIFY2(found, qPrintable(listing.join(QLatin1Char('\n'))));
    QCOMPARE(glossary.entries.size(), entries);
}

void TestGlossary::brokenGlossaryFailsTheCheckButNotThePack() {
    testkit::TempPackage sources;
    sources.copyFrom(sourcesFixture());
    // The replacement glossary has an entry with no region and no glosses.
    sources.writeFile(QStringLiteral("glossary.json"), "{\"entradas\": [{\"palabra\": \"balde\"}]}\n");
    QTemporaryDir out;
    const pkg::PackedPackage packed = pkg::packSources(sources.dir(), out.path());
    // Packing still succeeds but reports a problem in glossary.json.
    QVERIFY(packed.ok());
    QVERIFY(std::any_of(packed.problems.begin(), packed.problems.end(), [](const Problem& p) { return p.file == QLatin1String("glossary.json"); }));

    pkg::CheckOptions options;
    options.glossaryFile = QDir(sources.dir()).filePath(QStringLiteral("glossary.json"));
    const pkg::CheckReport report = pkg::checkPackage(out.path(), options);
    QVERIFY(std::any_of(report.problems.begin(), report.problems.end(), [&](const Problem& p) {
        return p.isError() && p.file == options.glossaryFile && p.line == 1;
    }));
    // The package itself still seeds: the glossary is the authors' tool, not content.
    QVERIFY(!pkg::seedPackage(out.path(), out.filePath(QStringLiteral("check.db"))));
}

void TestGlossary::shippedGlossaryReadsClean() {
    // CORVESSA_SOURCE_DIR is a compile-time definition pointing at the source tree, so this reads
    // the glossary shipped with the content.
    const pkg::Glossary glossary = pkg::readGlossary(QStringLiteral(CORVESSA_SOURCE_DIR "/content/glossary.json"), QStringLiteral("glossary.json"));
    QStringList listing;
    for (const Problem& p : glossary.problems) listing << p.text();
    QVERIFY2(glossary.problems.isEmpty(), qPrintable(listing.join(QLatin1Char('\n'))));
    // The read and non-empty checks stop a missing or empty file from passing as problem-free.
    QVERIFY(glossary.read);
    QVERIFY(!glossary.isEmpty());
}

void TestGlossary::documentPaths_data() {
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<QString>("path");
    QTest::newRow("lesson title") << "/payload/meta/title" << "meta.title";
    // The leading /payload is dropped, and numeric segments become bracketed indexes, one pair of
    // brackets per level, as in rows[1][0].
    QTest::newRow("list item") << "/payload/blocks/3/items/0" << "blocks[3].items[0]";
    QTest::newRow("table cell") << "/payload/blocks/2/rows/1/0" << "blocks[2].rows[1][0]";
    QTest::newRow("reinforcement") << "/payload/reinforcements/0/blocks/1/text" << "reinforcements[0].blocks[1].text";
    // ~1 is the JSON Pointer escape for a slash, and a key that contains a space or a slash is
    // written quoted in brackets.
    QTest::newRow("key with spaces and a slash") << "/payload/blocks/0/pairs/Látex~1esmalte" << "blocks[0].pairs[\"Látex/esmalte\"]";
}

void TestGlossary::documentPaths() {
    QFETCH(QString, pointer);
    QFETCH(QString, path);
    QCOMPARE(pkg::documentPath(pointer), path);
}

QTEST_GUILESS_MAIN(TestGlossary)
#include "tst_glossary.moc"

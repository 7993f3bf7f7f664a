// The package checker: each broken fixture is caught at the right file:line (and block), the
// shipped package checks clean and seeds, and the checker never writes into the package.
#include "testkit.h"

#include "package/package_check.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QtTest>

using namespace corvessa;
using pkg::Problem;
using pkg::Severity;

namespace {

// Built by joining the CORVESSA_SOURCE_DIR macro with a literal at compile time, so the test reads
// the content in the source tree it was built from.
QString shippedDir() { return QStringLiteral(CORVESSA_SOURCE_DIR "/assets/content"); }
// One picture name per entry, read by pkg::readNameList and passed to the checker as the pictures
// allowed to be missing.
QString missingList() { return QStringLiteral(CORVESSA_SOURCE_DIR "/content/tool/intentionally-missing.txt"); }

// Used only as a failure message: each problem's text() on its own line, so a failing QVERIFY2
// shows the whole report instead of a bare false.
QString listing(const pkg::CheckReport& report) {
    QStringList lines;
    for (const Problem& p : report.problems) lines << p.text();
    return lines.join(QLatin1Char('\n'));
}

// A digest of every file of a folder, names included.
QByteArray folderDigest(const QString& dir) {
    // Collects every regular file under dir, walking subfolders too.
    QStringList files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    // Sorting makes the digest independent of the order the iterator visits entries in, so two
    // runs over an unchanged folder always match.
    files.sort();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& file : files) {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        // The path goes into the hash before the bytes, so renaming a file, or moving bytes from
        // one file to the next, also changes the digest.
        hash.addData(file.toUtf8());
        hash.addData(f.readAll());
    }
    return hash.result();
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class TestContentCheck : public QObject {
    Q_OBJECT
private slots:
    void brokenFixtures_data();
    void brokenFixtures();
    void brokenFixturesFailAndSoundOnesPass_data();
    void brokenFixturesFailAndSoundOnesPass();
    void blocksThatDrawAreNotReported_data();
    void blocksThatDrawAreNotReported();
    void shippedPackageChecksCleanAndSeeds();
    void checkingChangesNothing();
    void relativeFolderNamesFilesInsideIt();
    void seedingRefusesWhatTheCheckerCallsFatal();
    void valueLines_data();
    void valueLines();
};

void TestContentCheck::brokenFixtures_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("fragment");

    // Lines that are not objects; a blank line is skipped but still counts as a line.
    QTest::newRow("line is a list") << "broken-lines" << "content.jsonl" << 2 << -1 << true << "debe ser un objeto JSON";
    QTest::newRow("line is not JSON") << "broken-lines" << "content.jsonl" << 4 << -1 << true << "no es JSON válido";

    // Missing keys and keys of the wrong kind.
    QTest::newRow("area without name") << "broken-keys" << "manifest.json" << 7 << -1 << true << "falta \"name\"";
    QTest::newRow("course lessons as text") << "broken-keys" << "manifest.json" << 25 << -1 << true << "\"lessons\" debe ser un número";
    QTest::newRow("module lessons as text") << "broken-keys" << "manifest.json" << 36 << -1 << true << "\"lessons\" debe ser una lista";
    QTest::newRow("lesson without id") << "broken-keys" << "content.jsonl" << 1 << -1 << true << "falta \"id\"";
    QTest::newRow("position as text") << "broken-keys" << "content.jsonl" << 2 << -1 << true << "\"position\" debe ser un número entero";
    QTest::newRow("blocks as object") << "broken-keys" << "content.jsonl" << 2 << -1 << true << "\"blocks\" debe ser una lista";

    // Duplicates.
    QTest::newRow("duplicate lesson slug") << "broken-duplicates" << "content.jsonl" << 2 << -1 << true << "slug está repetido (ya está en la línea 1)";
    QTest::newRow("duplicate lesson id") << "broken-duplicates" << "content.jsonl" << 3 << -1 << true << "id 2 está repetido (ya está en la línea 2)";
    QTest::newRow("duplicate module code") << "broken-duplicates" << "manifest.json" << 55 << -1 << true << "código de módulo «m1» está repetido";
    QTest::newRow("duplicate course slug") << "broken-duplicates" << "manifest.json" << 31 << -1 << true << "slug de curso «curso-uno» está repetido";

    // Unknown types and keys of the wrong kind inside blocks.
    QTest::newRow("unknown type") << "broken-blocks" << "content.jsonl" << 1 << 1 << true << "tipo de bloque desconocido «multiple_choice»";
    QTest::newRow("type in capitals") << "broken-blocks" << "content.jsonl" << 1 << 5 << true << "«Sequence»: no se dibujaría. ¿Quisiste decir «sequence»?";
    QTest::newRow("block without type") << "broken-blocks" << "content.jsonl" << 1 << 2 << true << "no tiene \"type\"";
    QTest::newRow("table rows as text") << "broken-blocks" << "content.jsonl" << 1 << 3 << true << "\"rows\" debe ser una lista, pero es un texto: el bloque mostraría el marcador de error";
    QTest::newRow("chart value as text") << "broken-blocks" << "content.jsonl" << 1 << 4 << true << "series[0].values[]\" debe ser un número";
    // The first heading repeats the title and is left out, so the next block takes index 0.
    QTest::newRow("level as text after the title") << "broken-blocks" << "content.jsonl" << 2 << 0 << true << "\"level\" debe ser un número";
    QTest::newRow("options as text") << "broken-blocks" << "content.jsonl" << 2 << 1 << true << "\"options\" debe ser una lista";
    QTest::newRow("reinforcement block continues the index") << "broken-blocks" << "content.jsonl" << 2 << 2 << true << "\"items\" debe ser una lista";

    // Activities with too little content.
    QTest::newRow("mcq with one option") << "broken-activities" << "content.jsonl" << 1 << 0 << true << "menos de dos opciones: la actividad no dibujaría nada";
    QTest::newRow("true_false with a text answer") << "broken-activities" << "content.jsonl" << 1 << 1 << true << "no es true ni false";
    QTest::newRow("match with one full pair") << "broken-activities" << "content.jsonl" << 1 << 2 << true << "menos de dos parejas completas";
    QTest::newRow("wordsearch of blanks") << "broken-activities" << "content.jsonl" << 1 << 3 << true << "no tiene palabras";
    QTest::newRow("sequence of one step") << "broken-activities" << "content.jsonl" << 2 << 0 << true << "menos de dos pasos";
    QTest::newRow("game of an unknown kind") << "broken-activities" << "content.jsonl" << 2 << 1 << true << "\"game_type\" es «hangman»";
    QTest::newRow("flashcards without cards") << "broken-activities" << "content.jsonl" << 2 << 2 << true << "no tiene tarjetas";
    QTest::newRow("order naming an unknown step") << "broken-activities" << "content.jsonl" << 2 << 3 << true << "nombra «c»";

    // Pictures and credits.
    QTest::newRow("missing image") << "broken-pictures" << "content.jsonl" << 1 << 1 << true << "«a1673/no-existe.webp» no está en images/";
    // A warning rather than an error only because brokenFixtures passes this name in
    // expectedMissing.
    QTest::newRow("missing on purpose") << "broken-pictures" << "content.jsonl" << 1 << 2 << false << "«a1673/adrede.webp» falta a propósito";
    QTest::newRow("folder written twice") << "broken-pictures" << "content.jsonl" << 1 << 3 << true << "ya incluye la carpeta de imágenes";
    // Block -1: a credit belongs to the lesson record, not to any block, so it is placed on the
    // lesson's line alone.
    QTest::newRow("credit nobody uses") << "broken-pictures" << "content.jsonl" << 1 << -1 << false << "crédito para «content/images/a1673/otra.webp»";
    QTest::newRow("visual item image") << "broken-pictures" << "content.jsonl" << 2 << 0 << true << "«a1673/escena.webp» no está en images/";
    QTest::newRow("missing module cover") << "broken-pictures" << "manifest.json" << 31 << -1 << false << "falta la portada covers/mod-m1.webp";
    QTest::newRow("image nobody uses") << "broken-pictures" << "images/a1673/sobra.webp" << 0 << -1 << false << "ninguna lección usa esta imagen";

    // Routes and tools.
    QTest::newRow("route course not in catalogue") << "broken-routes-tools" << "manifest.json" << 56 << -1 << true << "nombra el curso «c9»";
    QTest::newRow("route key of wrong kind") << "broken-routes-tools" << "manifest.json" << 65 << -1 << true << "\"position\" debe ser un número";
    QTest::newRow("tool number of wrong kind") << "broken-routes-tools" << "manifest.json" << 74 << -1 << true << "\"max_rows\" debe ser un número";
    QTest::newRow("tool field options of wrong kind") << "broken-routes-tools" << "manifest.json" << 87 << -1 << true << "\"opciones\" debe ser una lista";

    // A manifest that does not parse: the line of the fault.
    QTest::newRow("manifest not JSON") << "broken-manifest" << "manifest.json" << 22 << -1 << true << "no es JSON válido";
}

// Every row reruns the whole check on its fixture and looks for one problem that matches file,
// line, block, severity and a message fragment at once; a near miss in any one field fails the
// row.
void TestContentCheck::brokenFixtures() {
    QFETCH(QString, fixture);
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(int, block);
    QFETCH(bool, error);
    QFETCH(QString, fragment);

    pkg::CheckOptions options;
    // Only this name is allowed to be missing, which is what turns the "missing on purpose" row
    // into a warning while no-existe.webp stays an error.
    options.expectedMissing = {QStringLiteral("a1673/adrede.webp")};
    const pkg::CheckReport report = pkg::checkPackage(testkit::fixture(fixture), options);
    const bool found = std::any_of(report.problems.begin(), report.problems.end(), [&](const Problem& p) {
        return p.file == file && p.line == line && p.block == block && p.isError() == error && p.message.contains(fragment);
    });
    // On a miss, the full report is printed before the assertion, so the actual place or wording
    // can be compared with the row.
    if (!found) qWarning().noquote() << "problems found:\n" << listing(report);
    QVERIFY2(found, qPrintable(QStringLiteral("expected %1:%2 block %3: %4").arg(file).arg(line).arg(block).arg(fragment)));
}

void TestContentCheck::brokenFixturesFailAndSoundOnesPass_data() {
    QTest::addColumn<QString>("fixture");
    for (const char* name : {"broken-lines", "broken-keys", "broken-duplicates", "broken-blocks", "broken-activities",
                             "broken-pictures", "broken-routes-tools", "broken-manifest"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Runs with default options, so nothing is expected missing, and each broken fixture must still
// leave the report not clean.
void TestContentCheck::brokenFixturesFailAndSoundOnesPass() {
    QFETCH(QString, fixture);
    const pkg::CheckReport report = pkg::checkPackage(testkit::fixture(fixture));
    QVERIFY2(!report.clean(), qPrintable(listing(report)));
    // Every problem names a file, and a line whenever it is about a line of a package file.
    for (const Problem& p : report.problems) {
        QVERIFY(!p.file.isEmpty());
        if (p.file == QLatin1String("content.jsonl") && p.block >= 0) QVERIFY(p.line > 0);
    }
}

void TestContentCheck::blocksThatDrawAreNotReported_data() {
    QTest::addColumn<QString>("block");
    // Each of these has just enough content for the dispatcher to draw something.
    QTest::newRow("prediction as a reveal") << R"({"type": "prediction", "prompt": "p", "options": ["a"], "answer": "Se ve más oscuro"})";
    QTest::newRow("error hunt as a reveal") << R"({"type": "error_detective", "lines": [{"text": "x"}], "error_description": "la línea 1"})";
    QTest::newRow("sort without categories") << R"({"type": "sort", "items": ["Lijar", "Limpiar"]})";
    QTest::newRow("match in two columns") << R"({"type": "match", "left_items": ["a", "b"], "right_items": ["1", "2"], "correct_pairs": [[0, 1], [1, 0]]})";
    QTest::newRow("match pairs as an object") << R"({"type": "match", "pairs": {"Látex": "Interior", "Esmalte": "Metal"}})";
    QTest::newRow("memory pairs as lists") << R"({"type": "game", "game_type": "memory", "pairs": [["a", "1"], ["b", "2"]]})";
    QTest::newRow("sequence with ids after a bar") << R"({"type": "sequence", "items": ["Lijar|a", "Limpiar|b"], "correct_order": ["b", "a"]})";
    QTest::newRow("sequence without order") << R"({"type": "sequence", "items": ["Lijar", "Limpiar"]})";
    QTest::newRow("true_false through correct") << R"({"type": "true_false", "answer": null, "correct": false})";
    QTest::newRow("fill_blank with one answer") << R"({"type": "fill_blank", "text": "Se lija con grano ___", "answer": "120"})";
    QTest::newRow("highlight as reading") << R"({"type": "text_highlight", "text": "Dos palabras"})";
    QTest::newRow("one flashcard") << R"({"type": "flashcards", "cards": [{"front": "a", "back": "b"}]})";
}

// Builds a throwaway package from the small manifest and one lesson whose blocks list holds just
// this block, so any problem reported can only come from that block.
void TestContentCheck::blocksThatDrawAreNotReported() {
    QFETCH(QString, block);
    testkit::TempPackage package;
    package.writeManifest(testkit::smallManifest());
    Json blocks = Json::array();
    blocks.push_back(Json::parse(block.toStdString()));
    package.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1, blocks)});
    const pkg::CheckReport report = pkg::checkPackage(package.dir());
    QVERIFY2(report.clean(), qPrintable(listing(report)));
}

// The shipped content must check clean with its list of known missing pictures, and must also seed
// a database.
void TestContentCheck::shippedPackageChecksCleanAndSeeds() {
    pkg::CheckOptions options;
    QVERIFY(QFileInfo::exists(missingList()));
    options.expectedMissing = pkg::readNameList(missingList());
    const pkg::CheckReport report = pkg::checkPackage(shippedDir(), options);
    QVERIFY2(report.clean(), qPrintable(listing(report)));
    // Guards against an empty package, which would make the clean report pass for nothing.
    QVERIFY(report.counts.lessons > 0);
    // The list names exactly the pictures still missing: a name whose picture was drawn since, or
    // that no lesson uses any more, is stale.
    QCOMPARE(report.counts.imagesMissing, int(options.expectedMissing.size()));

    QTemporaryDir dir;
    // seedPackage returns a failure message only on failure, so an empty optional means the seed
    // worked; value_or supplies text for the report.
    const auto failure = pkg::seedPackage(shippedDir(), dir.filePath(QStringLiteral("check.db")));
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

void TestContentCheck::checkingChangesNothing() {
    const QString dir = testkit::fixture(QStringLiteral("broken-pictures"));
    // Any file written, renamed, added or removed inside the fixture by the check changes the
    // digest taken afterwards.
    const QByteArray before = folderDigest(dir);
    (void)pkg::checkPackage(dir);
    QCOMPARE(folderDigest(dir), before);
}

// A relative package path is resolved against the current folder, so the test switches into the
// fixtures folder to give the checker a bare folder name.
void TestContentCheck::relativeFolderNamesFilesInsideIt() {
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(CORVESSA_FIXTURES));
    const pkg::CheckReport report = pkg::checkPackage(QStringLiteral("broken-pictures"));
    // Restored before any assertion: a failing QVERIFY returns at once, and the tests after it
    // would otherwise run from the fixtures folder.
    QDir::setCurrent(previous);
    const bool named = std::any_of(report.problems.begin(), report.problems.end(), [](const Problem& p) {
        // Problems must name files relative to the package folder, not with the relative folder
        // name or an absolute path.
        return p.file == QLatin1String("images/a1673/sobra.webp");
    });
    QVERIFY2(named, qPrintable(listing(report)));
    // Two picture files in the fixture: sobra.webp, reported as unused, and existe.webp, used by a
    // block.
    QCOMPARE(report.counts.imageFiles, 2);
    // The one picture that a block uses is not reported as unused.
    QVERIFY(std::none_of(report.problems.begin(), report.problems.end(), [](const Problem& p) {
        return p.file == QLatin1String("images/a1673/existe.webp");
    }));
}

// Seeding must refuse what the checker reports as fatal, and must leave the global content folder
// as it found it.
void TestContentCheck::seedingRefusesWhatTheCheckerCallsFatal() {
    QTemporaryDir dir;
    // A duplicate slug fails the checker and the program's own seeding alike.
    const auto failure = pkg::seedPackage(testkit::fixture(QStringLiteral("broken-duplicates")), dir.filePath(QStringLiteral("a.db")));
    QVERIFY(failure.has_value());
    // The checker restores the content folder it borrowed.
    const QString before = Assets::contentDir();
    (void)pkg::seedPackage(testkit::fixture(QStringLiteral("broken-lines")), dir.filePath(QStringLiteral("b.db")));
    QCOMPARE(Assets::contentDir(), before);
}

void TestContentCheck::valueLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<int>("line");
    const QString doc = QStringLiteral("{\n  \"a\": [\n    1,\n    {\"b/c\": \"x\\\"\\ny\",\n     \"d\": true}\n  ],\n  \"e\": {}\n}\n");
    QTest::newRow("root") << doc << "" << 1;
    QTest::newRow("list") << doc << "/a" << 2;
    QTest::newRow("entry") << doc << "/a/0" << 3;
    QTest::newRow("escaped key") << doc << "/a/1/b~1c" << 4;
    QTest::newRow("after an escaped quote") << doc << "/a/1/d" << 5;
    QTest::newRow("last key") << doc << "/e" << 7;
}

// value(pointer, -1) turns a pointer missing from the map into -1, which no row expects, so an
// unmapped pointer fails the comparison.
void TestContentCheck::valueLines() {
    QFETCH(QString, text);
    QFETCH(QString, pointer);
    QFETCH(int, line);
    QCOMPARE(pkg::jsonValueLines(text).value(pointer, -1), line);
}

QTEST_GUILESS_MAIN(TestContentCheck)
#include "tst_package_check.moc"

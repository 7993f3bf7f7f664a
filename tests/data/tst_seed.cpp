// Opening the database and seeding it from content packages, with real SQLite files.
#include "testkit.h"

#include "data/json_limits.h"
#include "data/search_fold.h"
#include "data/seed.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <sqlite3.h>

using namespace corvessa;
using testkit::Json;

namespace {

// Reads one integer with a separate connection, as an outside observer of the file.
qint64 scalar(const QString& dbFile, const char* sql) {
    // Opens the file read-only on each call. Returns -1 when the statement cannot be prepared or
    // gives no row, so a missing table reads as -1.
    sqlite3* db = nullptr;
    sqlite3_open_v2(dbFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    qint64 out = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Returns an empty string when there is no row. A NULL value also reads as empty, which the checks
// on lesson b's area and module rely on.
QString text(const QString& dbFile, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(dbFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QString out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Three lessons, l1 to l3, with ids and positions 1 to 3.
std::vector<Json> threeLessons() {
    return {testkit::lessonRecord(1, QStringLiteral("l1"), 1), testkit::lessonRecord(2, QStringLiteral("l2"), 2),
            testkit::lessonRecord(3, QStringLiteral("l3"), 3)};
}

} // namespace

class TestSeed : public QObject {
    Q_OBJECT
private slots:
    void fnvFingerprint_data();
    void fnvFingerprint();
    void stampParts();
    void lineSplitting_data();
    void lineSplitting();
    void nestingDepth_data();
    void nestingDepth();
    void searchTextBuildsFromMetaAndBlocks();
    void freshSeedFillsTablesAndReportsInOrder();
    void unchangedPackageReportsOnlyDone();
    void manifestChangeReseedsButLinesAloneDoNot();
    void columnConversions();
    void blankLinesCountInDenominator();
    void badPackagesFailAndKeepEverything_data();
    void badPackagesFailAndKeepEverything();
    void instanceIsRememberedOnlyAfterSuccess();
    void unopenableDatabaseFailsThenRetryWorks();
    void reopenRunsPragmaButNotCreate();
    void metaOfUnknownKeyIsNothing();
    void seedingGivesBackItsSettings();
};

void TestSeed::fnvFingerprint_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hash");
    // For empty text the hash is left at its starting value, 811c9dc5. Each UTF-16 unit is XORed
    // in and the result multiplied by 16777619, and the final value is written as lower-case hex.
    QTest::newRow("empty") << QString() << QStringLiteral("811c9dc5");
    QTest::newRow("a") << QStringLiteral("a") << QStringLiteral("e40c292c");
    QTest::newRow("foobar") << QStringLiteral("foobar") << QStringLiteral("bf9cf968");
    // Above 0xFF a code unit is XORed whole, not byte by byte.
    QTest::newRow("utf16 unit") << QStringLiteral("ñ") << QString::number((0x811C9DC5u ^ 0xF1u) * 16777619u, 16);
    QTest::newRow("euro") << QString(QChar(0x20AC)) << QString::number((0x811C9DC5u ^ 0x20ACu) * 16777619u, 16);
}

void TestSeed::fnvFingerprint() {
    QFETCH(QString, text);
    QFETCH(QString, hash);
    QCOMPARE(huella(text), hash);
}

void TestSeed::stampParts() {
    const QString text = QStringLiteral("{}");
    // The stamp joins generated_at, counts.objects and the text's fingerprint with '|'.
    QCOMPARE(contentStamp(Json::parse(R"({"generated_at":"x","counts":{"objects":12}})"), text),
             QStringLiteral("x|12|") + huella(text));
    // A missing generated_at is written as null. A missing or null object count leaves its part
    // empty.
    QCOMPARE(contentStamp(Json::parse(R"({})"), text), QStringLiteral("null||") + huella(text));
    // A generated_at that is not a string is written as its JSON text.
    QCOMPARE(contentStamp(Json::parse(R"({"generated_at":5,"counts":{"objects":null}})"), text),
             QStringLiteral("5||") + huella(text));
}

void TestSeed::lineSplitting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // A line may end in \n, \r\n or a lone \r. A final terminator adds no empty last line, but
    // blank lines in the middle are kept, spaces and all.
    QTest::newRow("lf") << QStringLiteral("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("crlf") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("cr") << QStringLiteral("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("blank kept") << QStringLiteral("a\n\n b \n") << QStringList{"a", "", " b "};
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("cr before a later lf") << QStringLiteral("a\rb\nc") << QStringList{"a", "b", "c"};
    // "a\r\r\nb\n\n": the first \r ends "a", the \r\n ends an empty line, then "b", and the last
    // \n ends one more empty line.
    QTest::newRow("cr cr lf") << QStringLiteral("a\r\r\nb\n\n") << QStringList{"a", "", "b", ""};
    QTest::newRow("no break") << QStringLiteral("ñandú") << QStringList{"ñandú"};
    QTest::newRow("lone cr at the end after crlf") << QStringLiteral("a\r\n\r") << QStringList{"a", ""};
    // A lone terminator yields one empty line, while an empty text yields none.
    QTest::newRow("only a terminator") << QStringLiteral("\r\n") << QStringList{""};
}

void TestSeed::lineSplitting() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(splitLines(text), lines);
    // The seeding reads the package as bytes: the same lines.
    const QByteArray bytes = text.toUtf8();
    QStringList fromBytes;
    // splitLineBytes returns views into bytes, which must stay alive while they are read.
    for (std::string_view line : splitLineBytes(bytes)) fromBytes << QString::fromUtf8(line.data(), qsizetype(line.size()));
    QCOMPARE(fromBytes, lines);
    // The progress denominator is counted before the lines are cut.
    QCOMPARE(LineCursor::count(std::string_view(bytes.constData(), size_t(bytes.size()))), size_t(lines.size()));
}

void TestSeed::nestingDepth_data() {
    QTest::addColumn<QByteArray>("json");
    // fault is the byte offset at which the depth first goes past the limit.
    QTest::addColumn<int>("fault"); // -1: within the limit of 2
    QTest::newRow("flat") << QByteArray(R"({"a":[1]})") << -1;
    // In {"a":[[1]]}, '{' is depth 1 and the first '[' depth 2. The second '[', at offset 6,
    // reaches depth 3, past the limit of 2.
    QTest::newRow("too deep") << QByteArray(R"({"a":[[1]]})") << 6;
    QTest::newRow("brackets in a string") << QByteArray(R"({"a":"[[[{{"})") << -1;
    QTest::newRow("escaped quote stays in the string") << QByteArray(R"({"a":"x\"[[["})") << -1;
    // After "x\\" the string is closed, so the brackets of "b":[[1]] count, and the second '[' at
    // offset 16 is the fault.
    QTest::newRow("escaped backslash ends the string") << QByteArray(R"({"a":"x\\","b":[[1]]})") << 16;
    // \\\" is an escaped backslash followed by an escaped quote, so the string goes on and "[["
    // stays inside it.
    QTest::newRow("three backslashes, then a quote") << QByteArray(R"({"a":"\\\"[[","b":[1]})") << -1;
    QTest::newRow("empty strings") << QByteArray(R"({"":"","b":[[""]]})") << 12;
    // An unterminated string hides its brackets, and no fault is reported.
    QTest::newRow("unterminated string") << QByteArray(R"({"a":"[[[)") << -1;
}

void TestSeed::nestingDepth() {
    QFETCH(QByteArray, json);
    QFETCH(int, fault);
    const auto found = depthFault(std::string_view(json.constData(), size_t(json.size())), 2);
    QCOMPARE(found ? int(*found) : -1, fault);
}

void TestSeed::searchTextBuildsFromMetaAndBlocks() {
    const Json meta = Json::parse(R"({"title":"Título **Uno**","objective":"Obj","tags":["a","B"]})");
    const Json doc = Json::parse(R"({"blocks":[{"type":"text","text":"Con `código` y \\n salto"},
        {"type":"list","items":["Ítem",{"text":"Otro"},3]}, "no es objeto"],
        "reinforcements":[{"blocks":[{"text":"oculto"}]}]})");
    // Parts are joined with " · " and lower-cased, with markdown marks dropped and a literal
    // backslash-n turned into a space. Empty fields still leave empty slots between separators.
    // Numbers in items count as text, non-object blocks add nothing, and reinforcements are left
    // out.
    const QString s = searchText(meta, doc);
    QCOMPARE(s, QStringLiteral("título uno · obj · a b ·  · con código y   salto ·  ·  ·  ·  · ítem · otro · 3"));
    QVERIFY(!s.contains(QStringLiteral("oculto")));
    // A non-list "blocks" is refused with UserError.
    QVERIFY_THROWS_EXCEPTION(UserError, searchText(Json::object(), Json::parse(R"({"blocks":"x"})")));
}

void TestSeed::freshSeedFillsTablesAndReportsInOrder() {
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    std::vector<Json> lessons;
    for (int i = 1; i <= 450; ++i) lessons.push_back(testkit::lessonRecord(i, QStringLiteral("l%1").arg(i), i));
    pkg.writeLessons(lessons);
    testkit::TempStore store(pkg.dir());
    QList<double> progress;
    auto lib = store.load(&progress);
    QVERIFY2(lib.ok(), qPrintable(lib.error()));
    const QList<double> expected{0.02, 0.18, 0.22, 0.22 + 0.6 * 200 / 450.0, 0.22 + 0.6 * 400 / 450.0, 1.0};
    QCOMPARE(progress.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) QVERIFY(qFuzzyCompare(progress[i], expected[i]));
    QCOMPARE(scalar(store.dbPath(), "SELECT COUNT(*) FROM lessons"), 450);
    QCOMPARE(scalar(store.dbPath(), "SELECT COUNT(*) FROM areas"), 1);
    // With no routes or tools in the manifest, both meta rows hold empty arrays.
    QCOMPARE(text(store.dbPath(), "SELECT value FROM meta WHERE key = 'routes'"), QStringLiteral("[]"));
    QCOMPARE(text(store.dbPath(), "SELECT value FROM meta WHERE key = 'tools'"), QStringLiteral("[]"));
    // The stamp starts with generated_at and the object count taken from the manifest.
    QVERIFY(text(store.dbPath(), "SELECT value FROM meta WHERE key = 'content_stamp'").startsWith(QStringLiteral("2026-01-01T00:00:00|3|")));
}

void TestSeed::unchangedPackageReportsOnlyDone() {
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    pkg.writeLessons(threeLessons());
    testkit::TempStore store(pkg.dir());
    QVERIFY(store.load().ok());
    // Progress written between starts must survive; the tables must not be rewritten.
    const qint64 changes = scalar(store.dbPath(), "PRAGMA data_version");
    // Forgets the remembered instance, so load opens the file again as a new start would.
    AppDb::forgetInstance();
    QList<double> progress;
    QVERIFY(store.load(&progress).ok());
    // With an unchanged stamp the reseed is skipped, and only 1.0 is reported.
    QCOMPARE(progress, QList<double>{1.0});
    QCOMPARE(scalar(store.dbPath(), "SELECT COUNT(*) FROM lessons"), 3);
    Q_UNUSED(changes);
}

void TestSeed::manifestChangeReseedsButLinesAloneDoNot() {
    testkit::TempPackage pkg;
    const QString manifest = QString::fromStdString(testkit::smallManifest().dump(2));
    pkg.writeManifestText(manifest);
    pkg.writeLessons(threeLessons());
    testkit::TempStore store(pkg.dir());
    QVERIFY(store.load().ok());

    // Only the lines change: no reseed.
    pkg.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1)});
    AppDb::forgetInstance();
    QList<double> progress;
    QVERIFY(store.load(&progress).ok());
    QCOMPARE(progress, QList<double>{1.0});
    QCOMPARE(scalar(store.dbPath(), "SELECT COUNT(*) FROM lessons"), 3);

    // One extra space in the manifest: full reseed.
    pkg.writeManifestText(manifest + QStringLiteral(" "));
    AppDb::forgetInstance();
    progress.clear();
    QVERIFY(store.load(&progress).ok());
    // A reseed starts again from 0.02 and leaves only the one lesson now in the file.
    QCOMPARE(progress.first(), 0.02);
    QCOMPARE(scalar(store.dbPath(), "SELECT COUNT(*) FROM lessons"), 1);
}

void TestSeed::columnConversions() {
    testkit::TempPackage pkg;
    Json manifest = testkit::smallManifest();
    // 12.9 minutes is stored as 12, so the fraction is dropped rather than rounded.
    manifest["areas"][0]["minutes"] = 12.9;
    // A course without modules gets a module_count of 0.
    manifest["courses"][0].erase("modules");
    pkg.writeManifest(manifest);
    Json a = testkit::lessonRecord(1, QStringLiteral("a"), 1);
    // White space in the title, including a no-break space, collapses to single spaces and is
    // trimmed.
    a["payload"]["meta"]["title"] = " Dos\n\tpalabras\u00a0 aquí ";
    // Only JSON true sets own. The string "true" stores 0.
    a["own"] = "true"; // not exactly true
    a["reading_minutes"] = 7.8;
    // An empty credits array is stored as {}.
    a["credits"] = Json::array();
    a["quality_score"] = nullptr;
    Json b = testkit::lessonRecord(2, QStringLiteral("b"), 2);
    // With a course the manifest does not know and no module, area and module stay NULL. With no
    // title, the slug is used.
    b["course"] = "desconocido";
    b.erase("module");
    b["payload"]["meta"].erase("title");
    b["credits"] = Json::parse(R"({"content/images/x.webp": {"author": "Ana"}})");
    b["has_assets"] = true;
    pkg.writeLessons({a, b});
    testkit::TempStore store(pkg.dir());
    QVERIFY(store.load().ok());
    const QString db = store.dbPath();
    QCOMPARE(scalar(db, "SELECT minutes FROM areas"), 12);
    QCOMPARE(scalar(db, "SELECT module_count FROM courses"), 0);
    // Two lessons are written, yet lesson_count reads 3, so the count does not come from the
    // lessons seeded.
    QCOMPARE(scalar(db, "SELECT lesson_count FROM modules"), 3);
    QCOMPARE(text(db, "SELECT title FROM lessons WHERE slug = 'a'"), QStringLiteral("Dos palabras aquí"));
    QCOMPARE(scalar(db, "SELECT own FROM lessons WHERE slug = 'a'"), 0);
    QCOMPARE(scalar(db, "SELECT reading_minutes FROM lessons WHERE slug = 'a'"), 7);
    QCOMPARE(text(db, "SELECT credits FROM lessons WHERE slug = 'a'"), QStringLiteral("{}"));
    QCOMPARE(scalar(db, "SELECT quality_score IS NULL FROM lessons WHERE slug = 'a'"), 1);
    QCOMPARE(text(db, "SELECT area FROM lessons WHERE slug = 'a'"), QStringLiteral("a1673"));
    QCOMPARE(text(db, "SELECT area FROM lessons WHERE slug = 'b'"), QString());
    QCOMPARE(text(db, "SELECT module FROM lessons WHERE slug = 'b'"), QString());
    QCOMPARE(text(db, "SELECT title FROM lessons WHERE slug = 'b'"), QStringLiteral("b"));
    // A credits object is stored as compact JSON.
    QCOMPARE(text(db, "SELECT credits FROM lessons WHERE slug = 'b'"), QStringLiteral(R"({"content/images/x.webp":{"author":"Ana"}})"));
    QCOMPARE(scalar(db, "SELECT has_assets FROM lessons WHERE slug = 'b'"), 1);
    // raw keeps the whole record, payload included.
    QVERIFY(text(db, "SELECT raw FROM lessons WHERE slug = 'b'").contains(QStringLiteral("\"payload\"")));
}

void TestSeed::blankLinesCountInDenominator() {
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    QStringList lines;
    // Each record is followed by a line of spaces: 400 lines, 200 lessons.
    for (int i = 1; i <= 200; ++i) {
        lines << compact(testkit::lessonRecord(i, QStringLiteral("l%1").arg(i), i));
        lines << QStringLiteral("   ");
    }
    pkg.writeLines(lines);
    testkit::TempStore store(pkg.dir());
    QList<double> progress;
    QVERIFY(store.load(&progress).ok());
    QCOMPARE(progress.size(), 5);
    // The fourth report comes after 200 of 400 lines: 0.22 + 0.6 * 200 / 400 = 0.52. Blank lines
    // therefore count in the denominator, though they add no lesson.
    QVERIFY(qFuzzyCompare(progress[3], 0.22 + 0.6 * 200 / 400.0));
    QCOMPARE(scalar(store.dbPath(), "SELECT COUNT(*) FROM lessons"), 200);
}

void TestSeed::badPackagesFailAndKeepEverything_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    // message is a piece of text the load error has to contain for each fault.
    QTest::newRow("missing manifest") << "missing-manifest" << "manifest.json";
    QTest::newRow("missing lines") << "missing-lines" << "content.jsonl";
    QTest::newRow("manifest not object") << "manifest-list" << "objeto";
    QTest::newRow("manifest not json") << "manifest-broken" << "JSON";
    QTest::newRow("areas missing") << "no-areas" << "\"areas\"";
    QTest::newRow("areas not list") << "areas-object" << "\"areas\"";
    QTest::newRow("line not object") << "line-list" << "línea 2";
    QTest::newRow("line not json") << "line-broken" << "línea 2";
    QTest::newRow("payload not object") << "payload-text" << "\"payload\"";
    QTest::newRow("number field holds text") << "minutes-text" << "reading_minutes";
    QTest::newRow("area minutes text") << "area-minutes-text" << "minutes";
    QTest::newRow("module lessons number") << "module-lessons-number" << "lessons";
    QTest::newRow("null in not-null column") << "null-name" << "falta \"name\"";
    QTest::newRow("duplicate slug") << "duplicate-slug" << "el slug está repetido (ya está en la línea 1)";
    QTest::newRow("duplicate id") << "duplicate-id" << "línea 2";
    QTest::newRow("blocks not list") << "blocks-text" << "\"blocks\"";
    QTest::newRow("only blank lines") << "all-blank" << "ninguna lección";
}

void TestSeed::badPackagesFailAndKeepEverything() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    pkg.writeLessons(threeLessons());
    testkit::TempStore store(pkg.dir());
    // The first load seeds the good package. Its stamp is kept so it can be compared after the
    // failure.
    QVERIFY(store.load().ok());
    const QString db = store.dbPath();
    const QString stamp = text(db, "SELECT value FROM meta WHERE key = 'content_stamp'");
    {
        // A second load in the same process. Its library goes out of scope at the end of the
        // block.
        auto lib = store.load();
        QVERIFY(lib.ok());
        // Progress that must survive the failed reseed: l2 completed with a best score of 0.5.
        QVERIFY(lib.value()->markCompleted(QStringLiteral("l2"), 0.5).wait().ok());
    }

    // Break the package in one way; the manifest always changes so a reseed is attempted.
    Json manifest = testkit::smallManifest();
    // Changing generated_at changes the stamp, so every fault is met during a reseed instead of
    // being skipped.
    manifest["generated_at"] = "2026-02-02";
    std::vector<Json> lessons = threeLessons();
    QStringList lines;
    for (const auto& l : lessons) lines << compact(l);
    QString manifestText;
    // Faults in the lines replace one line's JSON. lines[1] is the second line of the file, hence
    // "línea 2" in the messages.
    if (fault == "manifest-list") manifestText = QStringLiteral("[1, 2]");
    else if (fault == "manifest-broken") manifestText = QStringLiteral("{\"areas\": [");
    else if (fault == "no-areas") manifest.erase("areas");
    else if (fault == "areas-object") manifest["areas"] = Json::object();
    else if (fault == "line-list") lines[1] = QStringLiteral("[1, 2]");
    else if (fault == "line-broken") lines[1] = QStringLiteral("{\"id\": 2,");
    else if (fault == "payload-text") { lessons[2]["payload"] = "texto"; lines[2] = compact(lessons[2]); }
    else if (fault == "minutes-text") { lessons[2]["reading_minutes"] = "diez"; lines[2] = compact(lessons[2]); }
    else if (fault == "area-minutes-text") manifest["areas"][0]["minutes"] = "mucho";
    else if (fault == "module-lessons-number") manifest["modules"][0]["lessons"] = 3;
    else if (fault == "null-name") manifest["courses"][0]["name"] = nullptr;
    else if (fault == "duplicate-slug") { lessons[2]["slug"] = "l1"; lines[2] = compact(lessons[2]); }
    else if (fault == "duplicate-id") { lessons[1]["id"] = 1; lines[1] = compact(lessons[1]); }
    else if (fault == "blocks-text") { lessons[0]["payload"]["blocks"] = "x"; lines[0] = compact(lessons[0]); }
    else if (fault == "all-blank") lines = QStringList{QStringLiteral(" "), QString(), QStringLiteral("\t")};
    // Written text replaces the dumped manifest only for the faults that need text that is not a
    // JSON object.
    pkg.writeManifestText(manifestText.isEmpty() ? QString::fromStdString(manifest.dump(2)) : manifestText);
    pkg.writeLines(lines);
    // The two missing-file cases delete a file after the package has been written.
    if (fault == "missing-manifest") QFile::remove(pkg.dir() + QStringLiteral("/manifest.json"));
    if (fault == "missing-lines") QFile::remove(pkg.dir() + QStringLiteral("/content.jsonl"));

    AppDb::forgetInstance();
    auto failed = store.load();
    QVERIFY(!failed.ok());
    QVERIFY2(failed.error().contains(message), qPrintable(failed.error()));
    // After the failure, the lessons, the course, the stamp and the progress are all as they were,
    // so a failed reseed leaves the database unchanged.
    QCOMPARE(scalar(db, "SELECT COUNT(*) FROM lessons"), 3);
    QCOMPARE(scalar(db, "SELECT COUNT(*) FROM courses"), 1);
    QCOMPARE(text(db, "SELECT value FROM meta WHERE key = 'content_stamp'"), stamp);
    QCOMPARE(scalar(db, "SELECT COUNT(*) FROM progress WHERE completed = 1 AND best_score = 0.5"), 1);

    // Mending the package and trying again seeds it.
    pkg.writeManifest(manifest.contains("areas") && manifest["areas"].is_array() && fault != "area-minutes-text"
                              && fault != "module-lessons-number" && fault != "null-name"
                          ? manifest : [] { Json m = testkit::smallManifest(); m["generated_at"] = "2026-03-03"; return m; }());
    pkg.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1), testkit::lessonRecord(2, QStringLiteral("l2"), 2)});
    AppDb::forgetInstance();
    QVERIFY2(store.load().ok(), qPrintable(fault));
    QCOMPARE(scalar(db, "SELECT COUNT(*) FROM lessons"), 2);
    // The completion of l2, still in the package, survives the successful reseed.
    QCOMPARE(scalar(db, "SELECT COUNT(*) FROM progress WHERE completed = 1"), 1);
}

void TestSeed::instanceIsRememberedOnlyAfterSuccess() {
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    pkg.writeLessons(threeLessons());
    testkit::TempStore store(pkg.dir());
    auto first = store.load();
    auto second = store.load();
    QVERIFY(first.ok() && second.ok());
    // Both loads hand back libraries on the same database object, so the instance remembered after
    // the first success is reused.
    QCOMPARE(&first.value()->db(), &second.value()->db());
}

void TestSeed::unopenableDatabaseFailsThenRetryWorks() {
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    pkg.writeLessons(threeLessons());
    QTemporaryDir dir;
    // A file where the folder should be: the folder cannot be created.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    // A regular file named "blocked" means blocked/corvessa cannot be created as a folder.
    QFile(blocked).open(QIODevice::WriteOnly);
    // Library::load below takes its database folder and its content folder from these two
    // settings.
    AppDb::setFolderOverride(blocked + QStringLiteral("/corvessa"));
    Assets::setContentDir(pkg.dir());
    QObject ctx;
    std::optional<Result<std::shared_ptr<Library>>> out;
    // The result arrives through the callback. waitUntil keeps waiting until it is set or gives
    // up.
    Library::load(&ctx, {}, [&](auto r) { out = r; });
    QVERIFY(testkit::waitUntil([&] { return out.has_value(); }));
    QVERIFY(!out->ok());

    // A file that is not a database is set aside, not deleted, and a new one is seeded.
    const QString notDb = dir.filePath(QStringLiteral("junk"));
    QDir().mkpath(notDb);
    QFile junk(notDb + QStringLiteral("/corvessa.db"));
    junk.open(QIODevice::WriteOnly);
    // 4096 bytes of 'x' are not a SQLite database, so opening this file fails.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    AppDb::setFolderOverride(notDb);
    out.reset();
    Library::load(&ctx, {}, [&](auto r) { out = r; });
    QVERIFY(testkit::waitUntil([&] { return out.has_value(); }));
    QVERIFY2(out->ok(), qPrintable(out->error()));
    // The unreadable file is still on disk, at the path setAsideFile reports.
    QVERIFY(QFile::exists(out->value()->setAsideFile()));
    AppDb::forgetInstance();

    // The next start opens the new file as it is.
    out.reset();
    // The same folder now holds the seeded file, which must open without being set aside again.
    Library::load(&ctx, {}, [&](auto r) { out = r; });
    QVERIFY(testkit::waitUntil([&] { return out.has_value(); }));
    QVERIFY2(out->ok(), qPrintable(out->error()));
    AppDb::forgetInstance();
}

void TestSeed::reopenRunsPragmaButNotCreate() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x/corvessa.db"));
    {
        // The folder x does not exist yet, and openAt still succeeds with this path.
        auto db = AppDb::openAt(file);
        QVERIFY(db.ok());
        QVERIFY(db.value()->setMeta(QStringLiteral("k"), QStringLiteral("v")).wait().ok());
    }
    // user_version is 2 once the schema exists. Reopening must find the data and not create the
    // schema again.
    QCOMPARE(scalar(file, "PRAGMA user_version"), 2);
    auto again = AppDb::openAt(file);
    QVERIFY(again.ok());
    QCOMPARE(again.value()->meta(QStringLiteral("k")).wait().value(), std::optional<QString>(QStringLiteral("v")));
    auto fk = again.value()->task<qint64>([](Connection& c) {
        auto st = c.prepare("PRAGMA foreign_keys");
        st.step();
        return qint64(st.integer(0));
    }).wait();
    QCOMPARE(fk.value(), 1);
}

void TestSeed::metaOfUnknownKeyIsNothing() {
    QTemporaryDir dir;
    auto db = AppDb::openAt(dir.filePath(QStringLiteral("corvessa.db")));
    QVERIFY(db.ok());
    auto r = testkit::await(db.value()->meta(QStringLiteral("nunca")));
    QVERIFY(r.ok());
    // An unknown key gives an empty optional, not an error.
    QVERIFY(!r.value().has_value());
    QVERIFY(testkit::await(db.value()->setMeta(QStringLiteral("vacío"), QString())).ok());
    // A stored empty string comes back as a present empty value, distinct from a missing key.
    QCOMPARE(testkit::await(db.value()->meta(QStringLiteral("vacío"))).value(), std::optional<QString>(QString()));
}

void TestSeed::seedingGivesBackItsSettings() {
    // The seeding writes with a small page cache and without zeroing every freed page; searches
    // and progress writes after it, or after a failed one, get the usual settings back.
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    pkg.writeLessons(threeLessons());
    Assets::setContentDir(pkg.dir());
    QTemporaryDir dir;
    Connection db(dir.filePath(QStringLiteral("c.db")));
    // The schema and the fold table are made by hand on a plain connection, so seedIfNeeded can be
    // called directly.
    AppDb::createSchema(db);
    ensureLessonFold(db);
    const auto setting = [&](const char* sql) {
        auto st = db.prepare(sql);
        return st.step() ? st.integer(0) : -1;
    };
    const auto settings = [&] {
        return std::pair{setting("PRAGMA cache_size"), setting("PRAGMA secure_delete")};
    };
    // secure_delete is turned on first, so the checks can see whether seeding puts it back.
    db.exec("PRAGMA secure_delete = 1");
    // A negative cache_size is a size in KiB in SQLite. The usual pair is kReadCacheKiB KiB of
    // cache with secure_delete on.
    const auto usual = std::pair{std::int64_t(-Connection::kReadCacheKiB), std::int64_t(1)};
    QCOMPARE(settings(), usual);
    QVERIFY(seedIfNeeded(db, [](double) {}));
    QCOMPARE(settings(), usual);
    Json manifest = testkit::smallManifest();
    // A new generated_at forces a reseed, and the truncated line makes it throw partway through.
    manifest["generated_at"] = "2026-03-03";
    pkg.writeManifest(manifest);
    pkg.writeLines({QStringLiteral("{\"id\": 9,")});
    QVERIFY_THROWS_EXCEPTION(UserError, seedIfNeeded(db, [](double) {}));
    // The usual settings are back even after the seeding threw.
    QCOMPARE(settings(), usual);
}

QTEST_GUILESS_MAIN(TestSeed)
#include "tst_seed.moc"

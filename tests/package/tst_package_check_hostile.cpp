// Packages written by a careless or hostile author: every one is refused by the seeding with a
// short message naming its place, keeps the catalogue and the progress already stored, and is
// reported as an error by the checker.
#include "testkit.h"

#include "data/json_limits.h"
#include "data/package_rules.h"
#include "package/package_check.h"

#include <QFile>
#include <QtTest>

using namespace corvessa;
using testkit::Json;

namespace {

// One record as the text of a single content.jsonl line; edited() relies on this text having no
// spaces around colons.
QByteArray line(const Json& record) { return QByteArray::fromStdString(record.dump()); }

// A good lesson line whose JSON text has `replace` swapped for `with`.
QByteArray edited(const QByteArray& from, const QByteArray& with) {
    // Always starts from lesson 4 with slug "l4" and replaces only the first occurrence of from; a
    // pattern that is not present stops debug builds at the assertion.
    QByteArray text = line(testkit::lessonRecord(4, QStringLiteral("l4"), 4));
    const qsizetype at = text.indexOf(from);
    Q_ASSERT(at >= 0);
    return text.replace(at, from.size(), with);
}

// deep(3) is "[[[]]]": levels nested empty lists, opened and then closed.
QByteArray deep(qsizetype levels) { return QByteArray(levels, '[') + QByteArray(levels, ']'); }

// The value an edit puts in place: JSON text, or one of the oversized values made here.
Json editValue(const QByteArray& value) {
    // The "@" names select values built here because they are too large to write as literals in
    // the table; any other text is parsed as JSON.
    if (value == "@501 areas") {
        Json areas = Json::array();
        // Runs from 0 up to rules::kMaxAreas inclusive, so the list holds one area more than the
        // limit, each with its own code so that only the count is at fault.
        for (int i = 0; i <= rules::kMaxAreas; ++i)
            areas.push_back({{"code", "a" + std::to_string(i)}, {"name", "Área"}, {"description", "Una más"}});
        return areas;
    }
    if (value == "@2001 blocks") {
        Json blocks = Json::array();
        for (int i = 0; i <= rules::kMaxBlocks; ++i) blocks.push_back({{"type", "text"}, {"text", "x"}});
        return blocks;
    }
    // kMaxTextChars - 1 ASCII letters plus "ñé" make one character over the limit. The 100,000 row
    // ends in one "ñ" and is accepted although its UTF-8 byte count is over, so the limit counts
    // characters, not bytes.
    if (value == "@100001 characters") return std::string(std::size_t(rules::kMaxTextChars) - 1, 'a') + "ñé"; // 100,001
    if (value == "@100000 characters") return std::string(std::size_t(rules::kMaxTextChars) - 1, 'a') + "ñ";
    return Json::parse(value.toStdString());
}

// The text of line n (from 1) of a file of the package.
QByteArray lineOf(const QString& file, int n) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> lines = f.readAll().split('\n');
    return n >= 1 && n <= lines.size() ? lines.at(n - 1) : QByteArray();
}

} // namespace

class TestHostilePackages : public QObject {
    Q_OBJECT
private slots:
    void refusedKeepingCatalogueAndProgress_data();
    void refusedKeepingCatalogueAndProgress();
    void seedingAndCheckAgree_data();
    void seedingAndCheckAgree();
};

void TestHostilePackages::refusedKeepingCatalogueAndProgress_data() {
    QTest::addColumn<QByteArray>("manifest"); // empty: the good manifest, changed so a reseed runs
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("seedSays");
    QTest::addColumn<QString>("checkAt");    // file:line of the checker's error
    QTest::addColumn<QString>("checkSays");

    const QByteArray good = line(testkit::lessonRecord(1, QStringLiteral("l1"), 1)) + '\n';
    const QString tooDeep = QStringLiteral("más de 512 niveles");
    // 100,000 nested lists, far past the 512-level limit the expected message names.
    QTest::newRow("deep credits") << QByteArray()
        << good + edited("\"payload\"", "\"credits\":{\"x\":" + deep(100000) + "},\"payload\"")
        << "content.jsonl, línea 2: anida" << "content.jsonl:2" << tooDeep;
    QTest::newRow("deep block field") << QByteArray()
        << good + edited("\"blocks\":[]", "\"blocks\":[{\"type\":\"text\",\"text\":" + deep(100000) + "}]")
        << "content.jsonl, línea 2: anida" << "content.jsonl:2" << tooDeep;
    QTest::newRow("deep manifest") << QByteArray("{\"areas\": [],\n \"routes\": " + deep(100000) + "}")
        << good << "manifest.json, línea 2: anida" << "manifest.json:2" << tooDeep;
    // A string that never closes and no final newline: the parser reaches the end of the file
    // still inside the string.
    QTest::newRow("1 MB unterminated string") << QByteArray()
        << good + "{\"id\": 9, \"slug\": \"" + QByteArray(1 << 20, 'a')
        << "content.jsonl, línea 2: no es JSON válido" << "content.jsonl:2" << "no es JSON válido";
    QTest::newRow("empty content.jsonl") << QByteArray() << QByteArray()
        << "content.jsonl no contiene ninguna lección" << "content.jsonl" << "ninguna lección";
    // Spaces, a tab, a carriage return and blank lines only: whitespace lines are not lessons, so
    // this fails the same way as an empty file.
    QTest::newRow("blank-only content.jsonl") << QByteArray() << QByteArray(" \n\t\r\n\n")
        << "content.jsonl no contiene ninguna lección" << "content.jsonl" << "ninguna lección";
    // 18446744073709551615 is 2^64 - 1: it fits an unsigned 64-bit integer but no signed one.
    QTest::newRow("id beyond 64 bits") << QByteArray() << good + edited("\"id\":4", "\"id\":18446744073709551615")
        << "content.jsonl, línea 2: \"id\" = 18446744073709551615 está fuera del intervalo"
        << "content.jsonl:2" << "fuera del intervalo";
    // 1e300 is a valid double but far above any 64-bit integer, while 1e491 is beyond the largest
    // double, so the two rows give different messages.
    QTest::newRow("position beyond 64 bits") << QByteArray() << good + edited("\"position\":4", "\"position\":1e300")
        << "content.jsonl, línea 2: \"position\"" << "content.jsonl:2" << "fuera del intervalo";
    QTest::newRow("number beyond a double") << QByteArray() << good + edited("\"position\":4", "\"position\":1e491")
        << "content.jsonl, línea 2: tiene un número fuera del intervalo" << "content.jsonl:2" << "fuera del intervalo";
    // The explicit length of 7 keeps the leading NUL byte in the array instead of ending it there.
    QTest::newRow("NUL byte") << QByteArray() << good + edited("\"slug\"", QByteArray("\0\"slug\"", 7))
        << "content.jsonl, línea 2: no es JSON válido" << "content.jsonl:2" << "no es JSON válido";
    // The bytes 0xFF and 0xFE never occur in valid UTF-8.
    QTest::newRow("invalid UTF-8") << QByteArray() << good + edited("\"l4\"", "\"l\xff\xfe\"")
        << "content.jsonl, línea 2: no es JSON válido" << "content.jsonl:2" << "no es JSON válido";
    QTest::newRow("line is a list") << QByteArray() << good + "[1, 2, 3]\n"
        << "content.jsonl, línea 2: debe ser un objeto" << "content.jsonl:2" << "debe ser un objeto";
    QTest::newRow("line over the length limit") << QByteArray()
        << good + edited("\"payload\"", "\"note\":\"" + QByteArray(kMaxLineBytes, 'x') + "\",\"payload\"")
        << "content.jsonl, línea 2: la línea mide" << "content.jsonl:2" << "la línea mide";
}

// A good two-lesson package is seeded and progress on l2 is stored; then the files are replaced
// and a second load must fail while the database keeps both lessons and the progress.
void TestHostilePackages::refusedKeepingCatalogueAndProgress() {
    QFETCH(QByteArray, manifest);
    QFETCH(QByteArray, lines);
    QFETCH(QString, seedSays);
    QFETCH(QString, checkAt);
    QFETCH(QString, checkSays);

    testkit::TempPackage package;
    package.writeManifest(testkit::smallManifest());
    package.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1), testkit::lessonRecord(2, QStringLiteral("l2"), 2)});
    testkit::TempStore store(package.dir());
    {
        auto first = store.load();
        QVERIFY2(first.ok(), qPrintable(first.error()));
        QVERIFY(testkit::await(first.value()->markCompleted(QStringLiteral("l2"), 0.75)).ok());
    }
    AppDb::forgetInstance();

    Json changed = testkit::smallManifest();
    // Only generated_at changes here, so the reload sees a different manifest even in rows that
    // leave the manifest otherwise good.
    changed["generated_at"] = "otra versión";
    if (manifest.isEmpty()) package.writeManifest(changed);
    else package.writeFile(QStringLiteral("manifest.json"), manifest);
    package.writeFile(QStringLiteral("content.jsonl"), lines);

    auto again = store.load();
    QVERIFY(!again.ok());
    QVERIFY2(again.error().startsWith(seedSays), qPrintable(again.error()));
    // Short enough for a label: the offending input is quoted, never pasted whole.
    QVERIFY2(again.error().size() < 400, qPrintable(QString::number(again.error().size())));

    AppDb::forgetInstance();
    // The database file is opened directly, bypassing the store, to read what the refused reseed
    // left behind.
    auto db = AppDb::openAt(store.dbPath());
    QVERIFY(db.ok());
    Library library(db.value());
    QCOMPARE(testkit::await(library.lessonCount()).value(), 2);
    QCOMPARE(testkit::await(library.isCompleted(QStringLiteral("l2"))).value(), true);

    const pkg::CheckReport report = pkg::checkPackage(package.dir());
    QStringList errors;
    for (const pkg::Problem& p : report.problems)
        if (p.isError()) errors << p.text();
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const QString& e) {
        // checkAt + ":" matches both "content.jsonl:2:" and, for file-level rows, a bare
        // "content.jsonl:" prefix.
        return e.startsWith(checkAt + QLatin1Char(':')) && e.contains(checkSays);
    });
    QVERIFY2(found, qPrintable(errors.join(QLatin1Char('\n')).left(2000)));
    // Every error must stay under 600 characters, even when the input held a megabyte of text.
    for (const QString& e : errors) QVERIFY2(e.size() < 600, qPrintable(e.left(200)));
}

void TestHostilePackages::seedingAndCheckAgree_data() {
    QTest::addColumn<QString>("file");      // where the edit goes: the manifest, or line 2 of content.jsonl
    QTest::addColumn<QString>("pointer");   // the value replaced (or added), as a JSON pointer
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("lessons");       // lesson lines in content.jsonl
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QByteArray>("lineHolds"); // what the named line of the file must show
    QTest::addColumn<QString>("says");

    const QString m = QStringLiteral("manifest.json");
    const QString c = QStringLiteral("content.jsonl");
    // Control row: only generated_at changes, so seeding and checker must both accept.
    QTest::newRow("clean package") << m << "/generated_at" << QByteArray("\"otra\"") << 2 << false << QByteArray() << QString();
    QTest::newRow("route whose previos is a text") << m << "/routes" << QByteArray(R"([{"name": "Ruta", "previos": "Saber leer"}])")
        << 2 << true << QByteArray("\"previos\"") << "\"previos\" debe ser una lista";
    QTest::newRow("course of a route stage that is a text") << m << "/routes" << QByteArray(R"([{"name": "Ruta", "etapas": [{"n": 1, "courses": "c1"}]}])")
        << 2 << true << QByteArray("\"courses\"") << "\"courses\" debe ser una lista";
    QTest::newRow("tool whose formula_functions is a text") << m << "/tools" << QByteArray(R"([{"code": "hoja", "engine": "spreadsheet", "formula_functions": "SUMA"}])")
        << 2 << true << QByteArray("\"formula_functions\"") << "\"formula_functions\" debe ser una lista";
    QTest::newRow("tool of a billion rows") << m << "/tools" << QByteArray(R"([{"code": "hoja", "engine": "spreadsheet", "max_rows": 1e9}])")
        << 2 << true << QByteArray("\"max_rows\"") << "no puede tener más de 5000 filas";
    // A huge negative row count is accepted and read as no limit given, unlike 1e9, which exceeds
    // the allowed rows.
    QTest::newRow("tool of -1e308 rows reads as no limit given") << m << "/tools" << QByteArray(R"([{"code": "hoja", "engine": "spreadsheet", "max_rows": -1e308}])")
        << 2 << false << QByteArray() << QString();
    // A routes value that is not a list is read as no routes by both sides, not refused.
    QTest::newRow("routes that are not a list read as none") << m << "/routes" << QByteArray("\"ninguna\"") << 2 << false << QByteArray() << QString();
    // Replaces the second area with one that reuses the code "a1673"; the refusal must point at a
    // manifest line holding that code.
    QTest::newRow("duplicate area") << m << "/areas/1" << QByteArray(R"({"code": "a1673", "name": "Otra", "description": "Repetida"})")
        << 2 << true << QByteArray("\"code\": \"a1673\"") << "el código de área «a1673» está repetido";
    QTest::newRow("area name that is a number") << m << "/areas/0/name" << QByteArray("5") << 2 << true
        << QByteArray("\"name\"") << "\"name\" debe ser un texto";
    QTest::newRow("module lessons that are a text") << m << "/modules/0/lessons" << QByteArray("\"l1\"") << 2 << true
        << QByteArray("\"lessons\"") << "\"lessons\" debe ser una lista";
    QTest::newRow("501 areas") << m << "/areas" << QByteArray("@501 areas") << 2 << true
        << QByteArray("\"areas\"") << "no puede tener más de 500";
    QTest::newRow("manifest text of 100,001 characters") << m << "/areas/0/description" << QByteArray("@100001 characters") << 2 << true
        << QByteArray("\"description\"") << "ninguno puede pasar de 100.000";
    QTest::newRow("title of 100,000 characters") << c << "/payload/meta/title" << QByteArray("@100000 characters") << 2 << false
        << QByteArray() << QString();
    // The place named is the edited record, lesson 2, whose line holds its slug "l2".
    QTest::newRow("title of 100,001 characters") << c << "/payload/meta/title" << QByteArray("@100001 characters") << 2 << true
        << QByteArray("\"slug\":\"l2\"") << "ninguno puede pasar de 100.000";
    QTest::newRow("position 1.5") << c << "/position" << QByteArray("1.5") << 2 << true
        << QByteArray("\"slug\":\"l2\"") << "\"position\" debe ser un número entero";
    QTest::newRow("quality_score 2.5") << c << "/quality_score" << QByteArray("2.5") << 2 << true
        << QByteArray("\"slug\":\"l2\"") << "\"quality_score\" debe ser un número entero";
    QTest::newRow("lesson of 2,001 blocks") << c << "/payload/blocks" << QByteArray("@2001 blocks") << 2 << true
        << QByteArray("\"slug\":\"l2\"") << "ninguna puede pasar de 2000";
    // No pointer, so nothing is edited: the package is simply one lesson over rules::kMaxLessons,
    // and the refusal must name the line of the first lesson past the limit.
    QTest::newRow("20,001 lessons") << c << QString() << QByteArray() << rules::kMaxLessons + 1 << true
        << QByteArray("\"slug\":\"l20001\"") << "más de 20.000 lecciones";
}

// One table of hostile packages: the portal's seeding and the checker give the same verdict, and
// a refusal names the same file and line in both, the line that holds the fault.
void TestHostilePackages::seedingAndCheckAgree() {
    QFETCH(QString, file);
    QFETCH(QString, pointer);
    QFETCH(QByteArray, value);
    QFETCH(int, lessons);
    QFETCH(bool, refused);
    QFETCH(QByteArray, lineHolds);
    QFETCH(QString, says);

    Json manifest = testkit::smallManifest();
    std::vector<Json> records;
    for (int i = 1; i <= lessons; ++i) {
        Json record = testkit::lessonRecord(i, QStringLiteral("l%1").arg(i), i);
        // Only the oversized row has more than two lessons, so the small rows keep their full
        // payloads.
        if (lessons > 2) record["payload"] = Json::object(); // keeps 20,000 lines small
        records.push_back(record);
    }
    if (!pointer.isEmpty()) {
        Json& target = file == QLatin1String("manifest.json") ? manifest : records[1];
        // Assigning through the pointer replaces the value, or adds it if absent, as the column
        // comment on pointer says.
        target[Json::json_pointer(pointer.toStdString())] = editValue(value);
    }
    testkit::TempPackage package;
    package.writeManifest(manifest);
    package.writeLessons(records);

    testkit::TempStore store(package.dir());
    const auto seeded = store.load();
    // The checker reads the same files the store just tried to seed.
    const pkg::CheckReport report = pkg::checkPackage(package.dir());
    QStringList errors;
    for (const pkg::Problem& p : report.problems)
        if (p.isError()) errors << p.text();
    // Both verdicts must agree: seeding fails exactly when the row says refused, and the checker
    // reports errors exactly then.
    QCOMPARE(!seeded.ok(), refused);
    QVERIFY2(errors.isEmpty() == !refused, qPrintable(errors.join(QLatin1Char('\n')).left(2000)));
    if (!refused) return;

    // The seeding's message: "<file>, línea N: …", Spanish only, short enough for the panel.
    const QString seedSays = seeded.error();
    QVERIFY2(seedSays.startsWith(file + QStringLiteral(", línea ")), qPrintable(seedSays.left(300)));
    QVERIFY2(seedSays.contains(says), qPrintable(seedSays.left(300)));
    QVERIFY2(seedSays.size() < 400, qPrintable(QString::number(seedSays.size())));
    // Skips the file name and the eight characters of ", línea ", then reads up to the first
    // colon; "content.jsonl, línea 2: …" gives 2.
    const int line = seedSays.mid(file.size() + 8).section(QLatin1Char(':'), 0, 0).toInt();
    QVERIFY(line > 0);
    // The line named must hold the row's marker text, which shows the number points at the fault
    // and not at a neighbouring line.
    QVERIFY2(lineOf(package.dir() + QLatin1Char('/') + file, line).contains(lineHolds),
             qPrintable(QStringLiteral("line %1: %2").arg(line).arg(QString::fromUtf8(lineOf(package.dir() + QLatin1Char('/') + file, line).left(200)))));
    // The checker names the same place.
    const QString at = file + QLatin1Char(':') + QString::number(line) + QStringLiteral(": error: ");
    QVERIFY2(std::any_of(errors.begin(), errors.end(), [&](const QString& e) { return e.startsWith(at) && e.contains(says); }),
             qPrintable(at + QLatin1Char('\n') + errors.join(QLatin1Char('\n')).left(2000)));
}

QTEST_GUILESS_MAIN(TestHostilePackages)
#include "tst_package_check_hostile.moc"

// Packing the readable sources into the package: numbering, counts, determinism, and the shipped
// package being exactly what its sources pack to.
#include "testkit.h"

#include "package/package_check.h"
#include "package/package_pack.h"

#include <QFile>
#include <QtTest>

using namespace corvessa;

namespace {

// Creates missing parent folders, then writes the value as JSON indented by 2. A failed open
// records a failure and returns from this helper only, not from the calling test.
void writeJson(const QDir& root, const QString& relative, const Json& value) {
    const QString path = root.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(value.dump(2)));
}

// A lesson source with its slug, a reading time that may be fractional, and a minimal payload of
// one text block.
Json lessonSource(const char* slug, const Json& minutes) {
    Json l = Json::object();
    l["slug"] = slug;
    l["own"] = true;
    l["reading_minutes"] = minutes;
    l["payload"] = Json::parse(R"({"meta": {"title": "T"}, "blocks": [{"type": "text", "text": "x"}]})");
    return l;
}

// Two areas; the first with one course of two modules (2 + 1 lessons), the second with one lesson.
void writeSources(const QDir& root) {
    // The unknown "extra" key is here so the manifest can be shown to carry it along.
    writeJson(root, "a1673/area.json", Json::parse(R"({"code": "a1673", "name": "Ventas", "description": "D", "extra": 1})"));
    writeJson(root, "a1673/01-curso/course.json", Json::parse(R"({"code": "a1673-c01", "slug": "curso", "name": "Curso", "description": "D"})"));
    writeJson(root, "a1673/01-curso/01-mod/module.json", Json::parse(R"({"code": "a1673-c01-m01", "slug": "mod", "name": "M", "description": "D"})"));
    // Lesson 02 is written before 01, so the expected order can only come from the file names, not
    // from the order of writing.
    writeJson(root, "a1673/01-curso/01-mod/02-segunda.json", lessonSource("segunda", 7));
    writeJson(root, "a1673/01-curso/01-mod/01-primera.json", lessonSource("primera", 5));
    // This module has no code. The pack is expected to give it a1673-c01-m02 from its course and
    // its folder number 02.
    writeJson(root, "a1673/01-curso/02-otro/module.json", Json::parse(R"({"slug": "otro", "name": "O", "description": "D"})"));
    writeJson(root, "a1673/01-curso/02-otro/01-tercera.json", lessonSource("tercera", 12.5));
    writeJson(root, "a1678/area.json", Json::parse(R"({"code": "a1678", "name": "Técnica", "description": "D"})"));
    writeJson(root, "a1678/01-c/course.json", Json::parse(R"({"code": "a1678-c01", "slug": "c", "name": "C", "description": "D"})"));
    writeJson(root, "a1678/01-c/01-m/module.json", Json::parse(R"({"code": "a1678-c01-m01", "slug": "m", "name": "M", "description": "D"})"));
    writeJson(root, "a1678/01-c/01-m/01-cuarta.json", lessonSource("cuarta", 3));
    // The route refers to a course by its code, so packing must resolve courses across areas.
    writeJson(root, "routes.json", Json::parse(R"([{"name": "Ruta", "etapas": [{"n": 1, "courses": [{"course": "a1673-c01"}]}]}])"));
}

// The open result is not checked. A missing file gives an empty array, which then shows up as a
// failed comparison.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

class TestContentPack : public QObject {
    Q_OBJECT
private slots:
    void numbersAndCountsFollowTheFolders();
    void packingTwiceGivesTheSameFilesAndASourceChangeChangesTheStamp();
    void packedSourcesCheckAndSeed();
    void brokenSourceWritesNothing();
    void shippedPackageIsPackedFromTheSources();
};

// Builds in memory without writing files. Each line is one content record, and id, slug, module
// and position are read back as text for a compact comparison.
void TestContentPack::numbersAndCountsFollowTheFolders() {
    QTemporaryDir dir;
    writeSources(QDir(dir.path()));
    const pkg::PackedPackage built = pkg::buildPackage(dir.path());
    QVERIFY(built.ok());
    QCOMPARE(built.lessons(), 4);

    QStringList order;
    for (const QString& line : built.lines) {
        const Json l = Json::parse(line.toStdString());
        order << QStringLiteral("%1:%2:%3:%4").arg(textOr(l, "id"), textOr(l, "slug"), textOr(l, "module"), textOr(l, "position"));
    }
    // Files in name order; positions run through the course, across its modules; a module without
    // a code gets one from its folder number.
    QCOMPARE(order, QStringList({"1:primera:a1673-c01-m01:1", "2:segunda:a1673-c01-m01:2", "3:tercera:a1673-c01-m02:3",
                                 "4:cuarta:a1678-c01-m01:1"}));

    const Json& m = built.manifest;
    // With no other objects in these sources, the object count equals the four lessons.
    QCOMPARE(m["counts"]["objects"], Json(4));
    QCOMPARE(m["areas"][0]["courses"], Json(1));
    QCOMPARE(m["areas"][0]["lessons"], Json(3));
    QCOMPARE(m["areas"][0]["minutes"], Json(24)); // 5 + 7 + 12 (12.5 truncated)
    QCOMPARE(m["areas"][0]["extra"], Json(1));    // unknown keys travel along
    QCOMPARE(m["courses"][0]["area"], Json("a1673"));
    QCOMPARE(m["courses"][0]["modules"], Json::parse(R"(["a1673-c01-m01", "a1673-c01-m02"])"));
    QCOMPARE(m["courses"][0]["lessons"], Json(3));
    QCOMPARE(m["modules"][0]["lessons"], Json::parse(R"(["primera", "segunda"])"));
    QCOMPARE(m["modules"][1]["course"], Json("a1673-c01"));
    QCOMPARE(m["routes"][0]["name"], Json("Ruta"));
    QCOMPARE(m["tools"], Json::array()); // no tools.json
}

// Two packs of the same sources must match byte for byte, which includes generated_at. Changing
// one lesson's minutes from 3 to 4 is then expected to move that stamp.
void TestContentPack::packingTwiceGivesTheSameFilesAndASourceChangeChangesTheStamp() {
    QTemporaryDir sources, out1, out2;
    writeSources(QDir(sources.path()));
    QVERIFY(pkg::packSources(sources.path(), out1.path()).ok());
    QVERIFY(pkg::packSources(sources.path(), out2.path()).ok());
    QCOMPARE(readAll(out1.filePath("manifest.json")), readAll(out2.filePath("manifest.json")));
    QCOMPARE(readAll(out1.filePath("content.jsonl")), readAll(out2.filePath("content.jsonl")));

    const Json first = Json::parse(readAll(out1.filePath("manifest.json")).toStdString());
    Json changed = lessonSource("cuarta", 4);
    writeJson(QDir(sources.path()), "a1678/01-c/01-m/01-cuarta.json", changed);
    const pkg::PackedPackage again = pkg::buildPackage(sources.path());
    QVERIFY(again.manifest["generated_at"] != first["generated_at"]);
}

// A packed folder must pass the check with no errors and report 2 areas, 3 modules (two in the
// first course, one in the second) and 4 lessons. seedPackage is expected to return a false value
// when seeding check.db from it succeeds.
void TestContentPack::packedSourcesCheckAndSeed() {
    QTemporaryDir sources, out;
    writeSources(QDir(sources.path()));
    QVERIFY(pkg::packSources(sources.path(), out.path()).ok());
    const pkg::CheckReport report = pkg::checkPackage(out.path());
    QCOMPARE(report.errorCount(), 0);
    QCOMPARE(report.counts.areas, 2);
    QCOMPARE(report.counts.modules, 3);
    QCOMPARE(report.counts.lessons, 4);
    QVERIFY(!pkg::seedPackage(out.path(), out.filePath("check.db")));
}

void TestContentPack::brokenSourceWritesNothing() {
    QTemporaryDir sources, out;
    writeSources(QDir(sources.path()));
    QFile broken(QDir(sources.path()).filePath("a1673/01-curso/01-mod/02-segunda.json"));
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("{\n  \"slug\": \"segunda\",\n  \"own\": tru\n}\n");
    broken.close();
    const pkg::PackedPackage built = pkg::packSources(sources.path(), out.path());
    QVERIFY(!built.ok());
    QCOMPARE(built.problems.first().file, QStringLiteral("a1673/01-curso/01-mod/02-segunda.json"));
    QCOMPARE(built.problems.first().line, 3);
    QVERIFY(!QFile::exists(out.filePath("manifest.json")));
}

// CORVESSA_SOURCE_DIR is joined with the literal at compile time. The packed manifest and content
// lines are compared byte for byte with the files in assets/content.
void TestContentPack::shippedPackageIsPackedFromTheSources() {
    // A lesson edited in content/ must be packed before it ships.
    const pkg::PackedPackage built = pkg::buildPackage(QStringLiteral(CORVESSA_SOURCE_DIR "/content"));
    QVERIFY(built.ok());
    QVERIFY2(built.manifestText() == readAll(QStringLiteral(CORVESSA_SOURCE_DIR "/assets/content/manifest.json")),
             "assets/content/manifest.json is not what content/ packs to: run corvessa_content pack");
    QVERIFY2(built.linesText() == readAll(QStringLiteral(CORVESSA_SOURCE_DIR "/assets/content/content.jsonl")),
             "assets/content/content.jsonl is not what content/ packs to: run corvessa_content pack");
}

QTEST_GUILESS_MAIN(TestContentPack)
#include "tst_package_pack.moc"

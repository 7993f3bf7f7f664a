// Packages written by a careless or hostile author: every one is refused by the seeding with a
// short message naming its place, keeps the catalogue and the progress already stored, and is
// reported as an error by the checker.
#include "testkit.h"

#include "data/json_limits.h"
#include "package/package_check.h"

#include <QtTest>

using namespace corvessa;
using testkit::Json;

namespace {

QByteArray line(const Json& record) { return QByteArray::fromStdString(record.dump()); }

// A good lesson line whose JSON text has `replace` swapped for `with`.
QByteArray edited(const QByteArray& from, const QByteArray& with) {
    QByteArray text = line(testkit::lessonRecord(4, QStringLiteral("l4"), 4));
    const qsizetype at = text.indexOf(from);
    Q_ASSERT(at >= 0);
    return text.replace(at, from.size(), with);
}

QByteArray deep(qsizetype levels) { return QByteArray(levels, '[') + QByteArray(levels, ']'); }

} // namespace

class TestHostilePackages : public QObject {
    Q_OBJECT
private slots:
    void refusedKeepingCatalogueAndProgress_data();
    void refusedKeepingCatalogueAndProgress();
};

void TestHostilePackages::refusedKeepingCatalogueAndProgress_data() {
    QTest::addColumn<QByteArray>("manifest"); // empty: the good manifest, changed so a reseed runs
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("seedSays");
    QTest::addColumn<QString>("checkAt");    // file:line of the checker's error
    QTest::addColumn<QString>("checkSays");

    const QByteArray good = line(testkit::lessonRecord(1, QStringLiteral("l1"), 1)) + '\n';
    const QString tooDeep = QStringLiteral("más de 512 niveles");
    QTest::newRow("deep credits") << QByteArray()
        << good + edited("\"payload\"", "\"credits\":{\"x\":" + deep(100000) + "},\"payload\"")
        << "content.jsonl, línea 2: anida" << "content.jsonl:2" << tooDeep;
    QTest::newRow("deep block field") << QByteArray()
        << good + edited("\"blocks\":[]", "\"blocks\":[{\"type\":\"text\",\"text\":" + deep(100000) + "}]")
        << "content.jsonl, línea 2: anida" << "content.jsonl:2" << tooDeep;
    QTest::newRow("deep manifest") << QByteArray("{\"areas\": [],\n \"routes\": " + deep(100000) + "}")
        << good << "manifest.json, línea 2: anida" << "manifest.json:2" << tooDeep;
    QTest::newRow("1 MB unterminated string") << QByteArray()
        << good + "{\"id\": 9, \"slug\": \"" + QByteArray(1 << 20, 'a')
        << "content.jsonl, línea 2: no es JSON válido" << "content.jsonl:2" << "no es JSON válido";
    QTest::newRow("empty content.jsonl") << QByteArray() << QByteArray()
        << "content.jsonl no contiene ninguna lección" << "content.jsonl" << "ninguna lección";
    QTest::newRow("blank-only content.jsonl") << QByteArray() << QByteArray(" \n\t\r\n\n")
        << "content.jsonl no contiene ninguna lección" << "content.jsonl" << "ninguna lección";
    QTest::newRow("id beyond 64 bits") << QByteArray() << good + edited("\"id\":4", "\"id\":18446744073709551615")
        << "content.jsonl, línea 2: \"id\" = 18446744073709551615 está fuera del intervalo"
        << "content.jsonl:2" << "fuera del intervalo";
    QTest::newRow("position beyond 64 bits") << QByteArray() << good + edited("\"position\":4", "\"position\":1e300")
        << "content.jsonl, línea 2: \"position\"" << "content.jsonl:2" << "fuera del intervalo";
    QTest::newRow("number beyond a double") << QByteArray() << good + edited("\"position\":4", "\"position\":1e491")
        << "content.jsonl, línea 2: tiene un número fuera del intervalo" << "content.jsonl:2" << "fuera del intervalo";
    QTest::newRow("NUL byte") << QByteArray() << good + edited("\"slug\"", QByteArray("\0\"slug\"", 7))
        << "content.jsonl, línea 2: no es JSON válido" << "content.jsonl:2" << "no es JSON válido";
    QTest::newRow("invalid UTF-8") << QByteArray() << good + edited("\"l4\"", "\"l\xff\xfe\"")
        << "content.jsonl, línea 2: no es JSON válido" << "content.jsonl:2" << "no es JSON válido";
    QTest::newRow("line is a list") << QByteArray() << good + "[1, 2, 3]\n"
        << "content.jsonl, línea 2: debe ser un objeto" << "content.jsonl:2" << "debe ser un objeto";
    QTest::newRow("line over the length limit") << QByteArray()
        << good + edited("\"payload\"", "\"note\":\"" + QByteArray(kMaxLineBytes, 'x') + "\",\"payload\"")
        << "content.jsonl, línea 2: la línea mide" << "content.jsonl:2" << "la línea mide";
}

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
        return e.startsWith(checkAt + QLatin1Char(':')) && e.contains(checkSays);
    });
    QVERIFY2(found, qPrintable(errors.join(QLatin1Char('\n')).left(2000)));
    for (const QString& e : errors) QVERIFY2(e.size() < 600, qPrintable(e.left(200)));
}

QTEST_GUILESS_MAIN(TestHostilePackages)
#include "tst_package_check_hostile.moc"

// The Inicio figures read in one job agree with the separate operations, before and after progress.
#include "testkit.h"

#include "data/home_summary.h"

#include <QtTest>

using namespace corvessa;
using testkit::Json;

class TestHomeSummary : public QObject {
    Q_OBJECT
private slots:
    void agreesWithTheSeparateOperations();
};

// Builds a four-lesson package with one route, one tool and reading times of 5, 10, 15 and 20
// minutes, so the totals are known in advance.
void TestHomeSummary::agreesWithTheSeparateOperations() {
    testkit::TempPackage pkg;
    Json manifest = testkit::smallManifest();
    manifest["routes"] = Json::parse(R"([{"name": "Vendedor", "etapas": [{"n": 1, "title": "Inicio", "courses": []}]}])");
    manifest["tools"] = Json::parse(R"([{"code": "hoja", "engine": "spreadsheet"}])");
    pkg.writeManifest(manifest);
    std::vector<Json> lessons;
    for (int i = 1; i <= 4; ++i) {
        Json l = testkit::lessonRecord(i, QStringLiteral("l%1").arg(i), i);
        l["reading_minutes"] = 5 * i;
        lessons.push_back(l);
    }
    pkg.writeLessons(lessons);
    testkit::TempStore store(pkg.dir());
    auto lib = store.load().value();

    // Three passes: nothing done, then l1 completed, then l2 as well. In each pass every field
    // from readHomeSummary must match the corresponding Library call made separately.
    for (const QString& done : {QString(), QStringLiteral("l1"), QStringLiteral("l2")}) {
        if (!done.isEmpty()) QVERIFY(lib->markCompleted(done, 1.0).wait().ok());
        const auto r = readHomeSummary(*lib).wait();
        QVERIFY(r.ok());
        const ResumenDatos& d = r.value();
        const auto areas = lib->areas().wait().value();
        QCOMPARE(d.areas.size(), areas.size());
        // Areas are compared by index, so the summary must list them in the same order as areas().
        for (qsizetype i = 0; i < areas.size(); ++i) {
            QCOMPARE(d.areas[i].code, areas[i].code);
            QCOMPARE(d.areas[i].lessonCount, areas[i].lessonCount);
            QCOMPARE(d.areas[i].minutes, areas[i].minutes);
        }
        QCOMPARE(d.routes.size(), lib->routes().wait().value().size());
        QCOMPARE(d.routes.size(), 1);
        QCOMPARE(d.tools.size(), lib->tools().wait().value().size());
        QCOMPARE(d.tools.size(), 1);
        const auto next = lib->nextUpcoming().wait().value();
        QCOMPARE(d.next.has_value(), next.has_value());
        // Slugs are compared only when there is a next lesson, since d.next is dereferenced.
        if (next) QCOMPARE(d.next->slug, next->slug);
        QCOMPARE(d.lessonCount, lib->lessonCount().wait().value());
        QCOMPARE(d.completedCount, lib->completedCount().wait().value());
        QCOMPARE(d.totalMinutes, lib->totalMinutes().wait().value());
    }
    const auto last = readHomeSummary(*lib).wait().value();
    // After the loop: 4 lessons, 2 completed, 5+10+15+20 = 50 minutes, and l3 as the next lesson
    // once l1 and l2 are done.
    QCOMPARE(last.lessonCount, 4);
    QCOMPARE(last.completedCount, 2);
    QCOMPARE(last.totalMinutes, 50);
    QCOMPARE(last.next->slug, QStringLiteral("l3"));
}

QTEST_GUILESS_MAIN(TestHomeSummary)
#include "tst_home_summary.moc"

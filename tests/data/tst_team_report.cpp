// The team report's figures against a small catalogue with two routes and three learners (one
// archived): what a manager reads per learner and per course.
#include "testkit.h"

#include <QtTest>

using namespace corvessa;
using testkit::Json;

namespace {

// Awaits a database task and returns its value. On failure it aborts the whole test run with
// qFatal instead of failing a single check, so later comparisons never read an empty result.
template <class T>
T get(DbTask<T> task) {
    auto r = testkit::await(std::move(task));
    if (!r.ok()) qFatal("query failed: %s", qPrintable(r.error()));
    return r.value();
}

// Two courses: c1 with l1..l4 (l4 graded, pass mark 0.8), c2 with l5..l6. Route "Mostrador" covers
// c1; route "Depósito" covers c1 and c2 (six lessons).
struct Team {
    testkit::TempPackage pkg;
    std::unique_ptr<testkit::TempStore> store;
    std::shared_ptr<Library> lib;
    // Learner ids filled in by the constructor. Ana reuses kFirstLearner, while Bruno and Carla
    // are created.
    std::int64_t ana = 0, bruno = 0, carla = 0;

    Team() {
        // Route "Depósito" names c1 in both etapas. The report is expected to count it once, which
        // gives 4 + 2 = 6 lessons.
        Json manifest = Json::parse(R"({
          "generated_at": "t", "counts": {"objects": 6},
          "areas": [{"code": "a1673", "name": "Ventas", "description": "d", "courses": 2, "lessons": 6, "minutes": 60}],
          "courses": [
            {"code": "c1", "slug": "uno", "area": "a1673", "name": "Curso uno", "description": "d", "modules": ["m1"], "lessons": 4, "minutes": 40},
            {"code": "c2", "slug": "dos", "area": "a1673", "name": "Curso dos", "description": "d", "modules": ["m2"], "lessons": 2, "minutes": 20}],
          "modules": [
            {"code": "m1", "course": "c1", "slug": "m-uno", "name": "M1", "description": "d", "lessons": ["l1", "l2", "l3", "l4"]},
            {"code": "m2", "course": "c2", "slug": "m-dos", "name": "M2", "description": "d", "lessons": ["l5", "l6"]}],
          "routes": [
            {"name": "Mostrador", "etapas": [{"n": 1, "title": "Inicio", "courses": [{"course": "c1", "name": "Curso uno"}]}]},
            {"name": "Depósito", "etapas": [{"n": 1, "title": "Inicio", "courses": [{"course": "c1", "name": "Curso uno"}]},
                                           {"n": 2, "title": "Luego", "courses": [{"course": "c2", "name": "Curso dos"}, {"course": "c1", "name": "Curso uno"}]}]}],
          "tools": []
        })");
        // Only l4 gets this payload: a true/false question plus a checkpoint with passing_score
        // 0.8, which makes it graded with a pass mark of 0.8.
        Json graded = Json::array({Json{{"type", "true_false"}, {"statement", "s"}, {"answer", true}},
                                   Json{{"type", "checkpoint"}, {"passing_score", 0.8}}});
        pkg.writeManifest(manifest);
        pkg.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1), testkit::lessonRecord(2, QStringLiteral("l2"), 2),
                          testkit::lessonRecord(3, QStringLiteral("l3"), 3), testkit::lessonRecord(4, QStringLiteral("l4"), 4, graded),
                          testkit::lessonRecord(5, QStringLiteral("l5"), 1, Json::array(), QStringLiteral("c2"), QStringLiteral("m2")),
                          testkit::lessonRecord(6, QStringLiteral("l6"), 2, Json::array(), QStringLiteral("c2"), QStringLiteral("m2"))});
        store = std::make_unique<testkit::TempStore>(pkg.dir());
        lib = store->load().value();
        // The store already holds the first learner, so it is renamed rather than added.
        ana = kFirstLearner;
        get(lib->renameLearner(ana, QStringLiteral("Ana")));
        bruno = get(lib->addLearner(QStringLiteral("Bruno"))).id;
        carla = get(lib->addLearner(QStringLiteral("Carla"))).id;
        // Ana: l1 (0.5), l4 (0.9), and a lesson that left the catalogue; Bruno: l5, l6 (1.0) and
        // l2 opened only; Carla: everything, then archived.
        lib->useLearner(ana);
        get(lib->markCompleted(QStringLiteral("l1"), 0.5));
        get(lib->markCompleted(QStringLiteral("l4"), 0.9));
        get(lib->markCompleted(QStringLiteral("retirada"), 1.0));
        // useLearner picks whose progress the following mark calls write, so each block must
        // follow its own switch.
        lib->useLearner(bruno);
        get(lib->markCompleted(QStringLiteral("l5"), 1.0));
        get(lib->markCompleted(QStringLiteral("l6"), 1.0));
        get(lib->markOpened(QStringLiteral("l2")));
        lib->useLearner(carla);
        for (const char* s : {"l1", "l2", "l3", "l4", "l5", "l6"}) get(lib->markCompleted(QString::fromLatin1(s), 1.0));
        // Switching back to Ana before archiving keeps the archive call from running while Carla
        // is the current learner.
        lib->useLearner(ana);
        get(lib->archiveLearner(carla, true));
    }
};

} // namespace

class TestTeamReport : public QObject {
    Q_OBJECT
private slots:
    void figuresPerLearner();
    void detailCourseByCourse();
    void readingChangesNoProgress();
};

// For Ana, Mostrador covers c1 (4 lessons) and she did l1 and l4, giving 2/4 = 0.5. Depósito gives
// 2/6, and her average best is (0.5 + 0.9) / 2 = 0.7. For Bruno, l5 and l6 lie in c2, outside
// Mostrador, so that route is 0. The l2 he only opened adds nothing.
void TestTeamReport::figuresPerLearner() {
    Team t;
    const TeamReport report = get(t.lib->teamReport());
    QCOMPARE(int(report.lessonCount), 6);
    QCOMPARE(report.routeNames, (QStringList{QStringLiteral("Mostrador"), QStringLiteral("Depósito")}));
    QCOMPARE(report.rows.size(), 2); // Carla is archived
    QVERIFY(report.anyCompleted());

    // Rows come in the order the learners were set up, Ana then Bruno.
    const LearnerFigures& ana = report.rows.at(0);
    QCOMPARE(ana.learner.name, QStringLiteral("Ana"));
    QCOMPARE(int(ana.completed), 2); // the lesson that left the catalogue does not count
    QCOMPARE(int(ana.routes.at(0).done), 2);
    QCOMPARE(int(ana.routes.at(0).total), 4);
    QCOMPARE(ana.routes.at(0).fraction(), 0.5);
    QCOMPARE(int(ana.routes.at(1).total), 6); // c1 named twice counts once
    QCOMPARE(ana.routes.at(1).fraction(), 2.0 / 6.0);
    QCOMPARE(ana.averageBest.value_or(-1), 0.7);
    QVERIFY(!ana.lastActivity.isEmpty());

    const LearnerFigures& bruno = report.rows.at(1);
    QCOMPARE(int(bruno.completed), 2);
    QCOMPARE(bruno.routes.at(0).fraction(), 0.0);
    QCOMPARE(bruno.routes.at(1).fraction(), 2.0 / 6.0);
    QCOMPARE(bruno.averageBest.value_or(-1), 1.0);
}

// Ana's detail lists both courses, c1 then c2. Only l1 and l4 appear under c1, in that order, and
// c2 is empty. An unknown id such as 999 yields an empty optional rather than an error.
void TestTeamReport::detailCourseByCourse() {
    Team t;
    const auto detail = get(t.lib->learnerDetail(t.ana));
    QVERIFY(detail.has_value());
    QCOMPARE(detail->courses.size(), 2);
    QCOMPARE(detail->courses.at(0).course.name, QStringLiteral("Curso uno"));
    QCOMPARE(int(detail->courses.at(0).course.done), 2);
    QCOMPARE(detail->courses.at(0).lessons.size(), 2);
    // Index 1 is l4 because l1 precedes it in course order.
    const CompletedLesson& l4 = detail->courses.at(0).lessons.at(1);
    QCOMPARE(l4.slug, QStringLiteral("l4"));
    QVERIFY(l4.graded);
    QCOMPARE(l4.passMark, 0.8);
    QCOMPARE(l4.bestScore.value_or(-1), 0.9);
    QVERIFY(!l4.completedAt.isEmpty());
    QVERIFY(!detail->courses.at(0).lessons.at(0).graded);
    QCOMPARE(detail->courses.at(1).lessons.size(), 0);
    QVERIFY(!get(t.lib->learnerDetail(999)).has_value());
    // The exports read every active learner.
    QCOMPARE(get(t.lib->teamDetails()).size(), 2);
}

// Snapshots the progress table before and after the three report reads, and expects the reads to
// change nothing.
void TestTeamReport::readingChangesNoProgress() {
    Team t;
    auto rows = [&] {
        return get(t.lib->db().task<QStringList>([](Connection& c) {
            // COALESCE keeps a NULL best_score or opened_at from turning the whole SQLite
            // concatenation into NULL. ORDER BY 1 makes the two snapshots comparable row for row.
            auto st = c.prepare("SELECT learner || slug || completed || COALESCE(best_score, '') || COALESCE(opened_at, '') FROM progress ORDER BY 1");
            QStringList out;
            while (st.step()) out << st.text(0);
            return out;
        }));
    };
    const QStringList before = rows();
    get(t.lib->teamReport());
    get(t.lib->learnerDetail(t.ana));
    get(t.lib->teamDetails());
    QCOMPARE(rows(), before);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestTeamReport)
#include "tst_team_report.moc"

// Quitting while a reseed runs: the program's end stops the database thread before its globals go
// away; the reseed gives up inside its transaction and the previous catalogue stays whole.
#include "testkit.h"

#include <QtTest>

#include <atomic>
#include <future>
#include <thread>

using namespace corvessa;
using testkit::Json;

class TestExitDuringSeed : public QObject {
    Q_OBJECT
private slots:
    void closingStopsARunningReseed();
};

void TestExitDuringSeed::closingStopsARunningReseed() {
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    pkg.writeLessons({testkit::lessonRecord(1, QStringLiteral("old1"), 1), testkit::lessonRecord(2, QStringLiteral("old2"), 2)});
    Assets::setContentDir(pkg.dir());
    QTemporaryDir dbDir;
    auto db = AppDb::openAt(dbDir.filePath(QStringLiteral("corvessa.db"))).value();
    QVERIFY(Library::loadBlocking(db).ok());
    QVERIFY(Library(db).markCompleted(QStringLiteral("old1"), 1.0).wait().ok());

    // A new package big enough to report progress from inside its transaction.
    testkit::TempPackage bigger;
    Json manifest = testkit::smallManifest();
    manifest["version"] = "2";
    bigger.writeManifest(manifest);
    std::vector<Json> many;
    for (int i = 1; i <= 450; ++i) many.push_back(testkit::lessonRecord(i, QStringLiteral("new%1").arg(i), i));
    bigger.writeLessons(many);
    Assets::setContentDir(bigger.dir());

    std::promise<void> inside;
    std::atomic<bool> announced{false};
    std::optional<Result<std::shared_ptr<Library>>> outcome;
    std::thread seeding([&] {
        outcome = Library::loadBlocking(db, [&](double f) {
            if (f <= 0.22 || f >= 1.0 || announced.exchange(true)) return;
            inside.set_value();
            // Hold the reseed here, half-way through its rows, until the program is ending.
            while (!AppDb::closing()) std::this_thread::yield();
        });
    });
    QVERIFY(inside.get_future().wait_for(std::chrono::seconds(60)) == std::future_status::ready);
    AppDb::closeForExit(); // returns only once no database thread runs
    seeding.join();

    QVERIFY(outcome && !outcome->ok());
    QVERIFY(AppDb::closing());
    // The file still holds the previous catalogue and its progress.
    Connection check(dbDir.filePath(QStringLiteral("corvessa.db")));
    auto count = check.prepare("SELECT COUNT(*), SUM(slug LIKE 'old%') FROM lessons");
    QVERIFY(count.step());
    QCOMPARE(count.integer(0), 2);
    QCOMPARE(count.integer(1), 2);
    auto done = check.prepare("SELECT completed FROM progress WHERE slug = 'old1'");
    QVERIFY(done.step());
    QCOMPARE(done.integer(0), 1);
    auto ok = check.prepare("PRAGMA integrity_check");
    QVERIFY(ok.step());
    QCOMPARE(ok.text(0), QStringLiteral("ok"));
}

QTEST_GUILESS_MAIN(TestExitDuringSeed)
#include "tst_exit_during_seed.moc"

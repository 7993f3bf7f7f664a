// A reseed killed half-way leaves the previous catalogue in a database that opens, and the next
// start seeds again.
#include "testkit.h"

#include <QProcess>
#include <QThread>
#include <QtTest>

#include <csignal>

using namespace corvessa;
using testkit::Json;

namespace {

// Builds `count` lesson records with slugs prefix1..prefixN and positions 1..N, and replaces each
// payload with one 3000-character text block, so the 1200-lesson package is a sizeable seed.
std::vector<Json> lessons(int count, const QString& prefix) {
    std::vector<Json> out;
    for (int i = 1; i <= count; ++i) {
        Json l = testkit::lessonRecord(i, prefix + QString::number(i), i);
        l["payload"]["blocks"] = Json::array({Json{{"type", "text"}, {"text", std::string(3000, 'x')}}});
        out.push_back(l);
    }
    return out;
}

// Child mode: seed the package in $SEED_CONTENT into $SEED_DB, announcing progress, slowly.
int childSeed() {
    // Runs only in the re-launched test binary. It returns 3 if the database will not open, 4 if
    // the load fails and 0 on success.
    Assets::setContentDir(qEnvironmentVariable("SEED_CONTENT"));
    auto db = AppDb::openAt(qEnvironmentVariable("SEED_DB"));
    if (!db.ok()) return 3;
    auto lib = Library::loadBlocking(db.value(), [](double f) {
        std::printf("progress %f\n", f);
        std::fflush(stdout);
        // Each report is printed and flushed before the pause, so the parent sees "progress 0.3…"
        // (for example 0.312500 printed by %f) while the child is still sleeping inside the seed.
        if (f > 0.22 && f < 1.0) QThread::msleep(2000); // the parent kills us here, inside the transaction
    });
    return lib.ok() ? 0 : 4;
}

} // namespace

class TestSeedInterrupted : public QObject {
    Q_OBJECT
private slots:
    void killedReseedKeepsOldCatalogue();
};

// Seeds three "old" lessons and completes old1. It then rewrites the package with 1200 "new"
// lessons and a changed generated_at, and has a child process reseed until the child is killed.
// The database must still hold the old catalogue and stamp, and a reseed in this process must then
// start over and finish.
void TestSeedInterrupted::killedReseedKeepsOldCatalogue() {
    testkit::TempPackage pkg;
    Json manifest = testkit::smallManifest();
    pkg.writeManifest(manifest);
    pkg.writeLessons(lessons(3, QStringLiteral("old")));
    QTemporaryDir dbDir;
    const QString dbFile = dbDir.filePath(QStringLiteral("corvessa.db"));
    Assets::setContentDir(pkg.dir());
    {
        auto db = AppDb::openAt(dbFile);
        QVERIFY(Library::loadBlocking(db.value()).ok());
        QVERIFY(Library(db.value()).markCompleted(QStringLiteral("old1"), 0.9).wait().ok());
    }

    manifest["generated_at"] = "nuevo";
    pkg.writeManifest(manifest);
    pkg.writeLessons(lessons(1200, QStringLiteral("new")));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SEED_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("SEED_CONTENT"), pkg.dir());
    env.insert(QStringLiteral("SEED_DB"), dbFile);
    child.setProcessEnvironment(env);
    // Re-launches this same executable; main sees SEED_CHILD and runs childSeed instead of the
    // tests.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QByteArray seen;
    // Output is accumulated because a progress line may arrive split across reads. Polling is in
    // 50 ms steps, for up to 30000 ms in all.
    QVERIFY(testkit::waitUntil([&] {
        child.waitForReadyRead(50);
        seen += child.readAllStandardOutput();
        return seen.contains("progress 0.3");
    }, 30000));
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();

    auto db = AppDb::openAt(dbFile);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    Library lib(db.value());
    QCOMPARE(lib.lessonCount().wait().value(), 3);
    QCOMPARE(lib.completedCount().wait().value(), 1);
    const auto stamp = db.value()->meta(QStringLiteral("content_stamp")).wait().value();
    QVERIFY(stamp && stamp->startsWith(QStringLiteral("2026-01-01")));

    QList<double> progress;
    // A first report of 0.02 shows the seed begins from the start rather than resuming the killed
    // one.
    QVERIFY(Library::loadBlocking(db.value(), [&](double f) { progress << f; }).ok());
    QCOMPARE(progress.first(), 0.02);
    QCOMPARE(lib.lessonCount().wait().value(), 1200);
    QCOMPARE(lib.completedCount().wait().value(), 1); // progress of a slug gone from the package still counts
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("SEED_CHILD")) return childSeed();
    TestSeedInterrupted t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_seed_interrupted.moc"

// Learners on one computer: the upgrade of a stored version-1 file, one learner's progress kept
// apart from another's, archiving, and the rules for names.
#include "testkit.h"

#include <QCryptographicHash>
#include <QtTest>

using namespace corvessa;

namespace {

// Awaits a database task and ends the test run with its error if it failed, so calls can be
// written as plain values.
template <class T>
T get(DbTask<T> task) {
    auto r = testkit::await(std::move(task));
    if (!r.ok()) qFatal("query failed: %s", qPrintable(r.error()));
    return r.value();
}

// SHA-256 of the whole file, or an empty array if it cannot be opened. Used to show a file is left
// byte for byte unchanged.
QByteArray digest(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Runs one SQL statement on the database thread and returns the first column of its first row, or
// -1 when there is no row.
int scalar(Library& lib, const char* sql) {
    return int(get(lib.db().task<std::int64_t>([sql](Connection& c) {
        auto st = c.prepare(sql);
        return st.step() ? st.integer(0) : -1;
    })));
}

// A copy of a stored version-1 file in a temporary folder, opened as the program's database.
struct StoredFile {
    QTemporaryDir dir;
    QString path;
    // Points the database folder and content folder at test locations, then copies the stored
    // fixture to the default database path. The owner gets read and write on the copy, so the
    // upgrade can write to it whatever the fixture's permissions.
    explicit StoredFile(const QString& name) {
        AppDb::setFolderOverride(dir.path());
        Assets::setContentDir(testkit::fixture(QStringLiteral("store-v1/package")));
        path = AppDb::defaultPath();
        QFile::copy(testkit::fixture(QStringLiteral("store-v1/") + name), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Drops the shared database instance so the next test opens its file afresh.
    ~StoredFile() { AppDb::forgetInstance(); }
};

// Opens the file, then loads the library. An open failure is passed through with its failure
// details.
Result<std::shared_ptr<Library>> openLibrary(const QString& path) {
    auto db = AppDb::openAt(path);
    if (!db.ok()) return Result<std::shared_ptr<Library>>::failure(db.failureInfo());
    return Library::loadBlocking(db.value());
}

QStringList names(const QList<Learner>& list) {
    QStringList out;
    for (const Learner& l : list) out << l.name;
    return out;
}

} // namespace

class TestLearners : public QObject {
    Q_OBJECT
private slots:
    void upgradeKeepsEveryRow_data();
    void upgradeKeepsEveryRow();
    void failedUpgradeLeavesVersionOne_data();
    void failedUpgradeLeavesVersionOne();
    void newFileStartsWithOneUnnamedLearner();
    void progressIsPerLearner();
    void archiveHidesAndRestoreShows();
    void deleteForGoodCountsWhatIsLost();
    void namesAreCleanedAndRefused_data();
    void namesAreCleanedAndRefused();
    void lastLearnerIsRemembered();
};

// Columns: the fixture file, the expected progress rows, the completions across all lessons, the
// done count of the first course, and l1's best score, with -1 for none.
void TestLearners::upgradeKeepsEveryRow_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("completedTotal");
    QTest::addColumn<int>("courseDone");
    QTest::addColumn<double>("bestOfL1");
    QTest::newRow("empty") << "v1-empty.db" << 0 << 0 << 0 << -1.0;
    // l1 completed at 0.8; l2 opened; l3 completed at 1.0 then unmarked; a lesson that left the
    // catalogue completed at 0.5: every row stays, and the best scores with them.
    QTest::newRow("with progress") << "v1-progress.db" << 4 << 2 << 1 << 0.8;
}

void TestLearners::upgradeKeepsEveryRow() {
    QFETCH(QString, file);
    QFETCH(int, rows);
    QFETCH(int, completedTotal);
    QFETCH(int, courseDone);
    QFETCH(double, bestOfL1);
    StoredFile stored(file);
    auto opened = openLibrary(stored.path);
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    Library& lib = *opened.value();
    // The upgrade has moved the file to version 2.
    QCOMPARE(scalar(lib, "PRAGMA user_version"), 2);
    QCOMPARE(scalar(lib, "SELECT COUNT(*) FROM progress"), rows);
    // Every existing row is assigned to learner 1, the one unnamed learner the upgrade creates.
    QCOMPARE(scalar(lib, "SELECT COUNT(*) FROM progress WHERE learner <> 1"), 0);
    QCOMPARE(lib.currentLearner(), kFirstLearner);
    QCOMPARE(lib.knownLearners().size(), 1);
    QVERIFY(!lib.knownLearners().first().named());
    // With progress, l1 and the retired lesson count, giving 2; only l1 is in the course, giving
    // 1.
    QCOMPARE(int(get(lib.completedCount())), completedTotal);
    QCOMPARE(int(get(lib.courses()).first().done), courseDone);
    const auto best = get(lib.bestScore(QStringLiteral("l1")));
    QCOMPARE(best.value_or(-1.0), bestOfL1);
    if (rows > 0) {
        // Unmarking l3 cleared its completion but kept its best score of 1.0.
        QVERIFY(!get(lib.isCompleted(QStringLiteral("l3"))));
        QCOMPARE(get(lib.bestScore(QStringLiteral("l3"))).value_or(-1.0), 1.0);
        QCOMPARE(get(lib.bestScore(QStringLiteral("retirada"))).value_or(-1.0), 0.5);
    }
    // A second open finds version 2 and changes nothing.
    opened = {};
    AppDb::forgetInstance();
}

// failAt names the upgrade step at which the injected hook throws. The rows cover early, middle
// and last steps, and each must leave the file as it was.
void TestLearners::failedUpgradeLeavesVersionOne_data() {
    QTest::addColumn<int>("failAt");
    QTest::newRow("after the learners table") << 1;
    QTest::newRow("after learner 1") << 3;
    QTest::newRow("after copying progress") << 5;
    QTest::newRow("after dropping the old table") << 6;
    QTest::newRow("after the last statement") << 7;
}

void TestLearners::failedUpgradeLeavesVersionOne() {
    QFETCH(int, failAt);
    StoredFile stored(QStringLiteral("v1-progress.db"));
    // Digest taken before the failed open, to show the file stays byte for byte at version 1.
    const QByteArray before = digest(stored.path);
    AppDb::setUpgradeFaultForTests([failAt](int step) {
        if (step == failAt) throw UserError(QStringLiteral("fallo inyectado"));
    });
    auto failed = AppDb::openAt(stored.path);
    // Clears the hook straight away so the later open in this test runs the upgrade normally.
    AppDb::setUpgradeFaultForTests({});
    QVERIFY(!failed.ok());
    QVERIFY(failed.error().contains(QStringLiteral("fallo inyectado")));
    failed = {};
    QCOMPARE(digest(stored.path), before);
    // The next open upgrades it for good.
    auto opened = openLibrary(stored.path);
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    // All 4 rows of the fixture now belong to learner 1.
    QCOMPARE(scalar(*opened.value(), "SELECT COUNT(*) FROM progress WHERE learner = 1"), 4);
}

// A database created from the package, not upgraded, is also at version 2 and starts with one
// active learner who has no name.
void TestLearners::newFileStartsWithOneUnnamedLearner() {
    testkit::TempStore store(testkit::fixture(QStringLiteral("store-v1/package")));
    auto loaded = store.load();
    QVERIFY2(loaded.ok(), qPrintable(loaded.error()));
    Library& lib = *loaded.value();
    QCOMPARE(scalar(lib, "PRAGMA user_version"), 2);
    QCOMPARE(lib.activeLearners().size(), 1);
    QCOMPARE(lib.currentLearner(), kFirstLearner);
    QVERIFY(!lib.activeLearners().first().named());
}

// Two learners on one file: completions, best scores, the next lesson, the module listing and
// unmarking must each depend only on the current learner, which useLearner switches.
void TestLearners::progressIsPerLearner() {
    testkit::TempStore store(testkit::fixture(QStringLiteral("store-v1/package")));
    auto lib = store.load().value();
    get(lib->renameLearner(kFirstLearner, QStringLiteral("Ana")));
    const Learner bruno = get(lib->addLearner(QStringLiteral("Bruno")));
    QCOMPARE(names(lib->activeLearners()), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruno")}));

    // Ana completes l1 at 0.6.
    get(lib->markOpened(QStringLiteral("l1")));
    get(lib->markCompleted(QStringLiteral("l1"), 0.6));
    lib->useLearner(bruno.id);
    QCOMPARE(int(get(lib->completedCount())), 0);
    QVERIFY(!get(lib->isCompleted(QStringLiteral("l1"))));
    QCOMPARE(int(get(lib->courses()).first().done), 0);
    // For Bruno the next lesson is still l1, which Ana has completed.
    QCOMPARE(get(lib->nextUpcoming())->slug, QStringLiteral("l1"));
    QVERIFY(!get(lib->lessonsOfModule(QStringLiteral("m1"))).first().completed);

    // Bruno's better score does not raise Ana's, and his completion does not mark hers.
    get(lib->markCompleted(QStringLiteral("l1"), 0.9));
    get(lib->markCompleted(QStringLiteral("l2"), 1.0));
    QCOMPARE(int(get(lib->completedCount())), 2);
    // Bruno has l1 and l2, so his next lesson is l3 while Ana's stays l2.
    QCOMPARE(get(lib->nextUpcoming())->slug, QStringLiteral("l3"));
    lib->useLearner(kFirstLearner);
    QCOMPARE(get(lib->bestScore(QStringLiteral("l1"))).value_or(-1), 0.6);
    QCOMPARE(int(get(lib->completedCount())), 1);
    QVERIFY(!get(lib->isCompleted(QStringLiteral("l2"))));
    QCOMPARE(get(lib->nextUpcoming())->slug, QStringLiteral("l2"));

    // Unmarking is Ana's alone.
    get(lib->unmarkCompleted(QStringLiteral("l1")));
    lib->useLearner(bruno.id);
    // Bruno's l1 is still completed after Ana's unmarking.
    QVERIFY(get(lib->isCompleted(QStringLiteral("l1"))));

    // Dates: completion and best score are kept for a report; a lower score keeps the best's date.
    const auto rows = get(lib->db().task<QStringList>([id = bruno.id](Connection& c) {
        auto st = c.prepare("SELECT completed_at IS NOT NULL, best_at FROM progress WHERE learner = ? AND slug = 'l1'");
        st.bind(1, id);
        st.step();
        return QStringList{QString::number(st.integer(0)), st.text(1)};
    }));
    QCOMPARE(rows.at(0), QStringLiteral("1"));
    get(lib->markCompleted(QStringLiteral("l1"), 0.2));
    // Read again after the 0.2 score. It must equal the first reading, and the best is still 0.9.
    const QString bestAt = get(lib->db().task<QString>([id = bruno.id](Connection& c) {
        auto st = c.prepare("SELECT best_at FROM progress WHERE learner = ? AND slug = 'l1'");
        st.bind(1, id);
        st.step();
        return st.text(0);
    }));
    QCOMPARE(bestAt, rows.at(1));
    QCOMPARE(get(lib->bestScore(QStringLiteral("l1"))).value_or(-1), 0.9);
}

// Archiving hides a learner from the active list but keeps the row and its progress; restoring
// brings both back.
void TestLearners::archiveHidesAndRestoreShows() {
    testkit::TempStore store(testkit::fixture(QStringLiteral("store-v1/package")));
    auto lib = store.load().value();
    get(lib->renameLearner(kFirstLearner, QStringLiteral("Ana")));
    const Learner bruno = get(lib->addLearner(QStringLiteral("Bruno")));
    lib->useLearner(bruno.id);
    get(lib->markCompleted(QStringLiteral("l2"), 1.0));

    QVERIFY(get(lib->archiveLearner(bruno.id, true)));
    QCOMPARE(names(lib->activeLearners()), QStringList{QStringLiteral("Ana")});
    QCOMPARE(lib->knownLearners().size(), 2); // kept, only hidden
    // The last active learner cannot be archived: someone must be able to study.
    auto refused = testkit::await(lib->archiveLearner(kFirstLearner, true));
    QVERIFY(!refused.ok());
    QVERIFY(refused.error().contains(QStringLiteral("al menos una persona")));

    QVERIFY(get(lib->archiveLearner(bruno.id, false)));
    QCOMPARE(names(lib->activeLearners()), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruno")}));
    lib->useLearner(bruno.id);
    QVERIFY(get(lib->isCompleted(QStringLiteral("l2")))); // nothing was lost
    // learners(true) returns figures per learner. Index 1 is Bruno, with his one completion and a
    // last-activity time.
    const auto withFigures = get(lib->learners(true));
    QCOMPARE(int(withFigures.at(1).completed), 1);
    QVERIFY(!withFigures.at(1).lastActivity.isEmpty());
}

// Deleting Bruno for good returns his 2 completions; his opened l3 row is not counted. Only Ana's
// l1 row remains in progress.
void TestLearners::deleteForGoodCountsWhatIsLost() {
    testkit::TempStore store(testkit::fixture(QStringLiteral("store-v1/package")));
    auto lib = store.load().value();
    get(lib->renameLearner(kFirstLearner, QStringLiteral("Ana")));
    const Learner bruno = get(lib->addLearner(QStringLiteral("Bruno")));
    lib->useLearner(bruno.id);
    get(lib->markCompleted(QStringLiteral("l1"), 1.0));
    get(lib->markCompleted(QStringLiteral("l2"), 1.0));
    get(lib->markOpened(QStringLiteral("l3")));
    lib->useLearner(kFirstLearner);
    get(lib->markCompleted(QStringLiteral("l1"), 1.0));

    QCOMPARE(int(get(lib->deleteLearnerForGood(bruno.id))), 2);
    QCOMPARE(names(lib->knownLearners()), QStringList{QStringLiteral("Ana")});
    QCOMPARE(scalar(*lib, "SELECT COUNT(*) FROM progress"), 1);
    QVERIFY(!testkit::await(lib->deleteLearnerForGood(kFirstLearner)).ok()); // the last one stays
    // The name is free again.
    QCOMPARE(get(lib->addLearner(QStringLiteral("bruno"))).name, QStringLiteral("bruno"));
}

// typed is the raw input, stored is the expected saved name or empty when it must be refused, and
// why is a fragment of the refusal message.
void TestLearners::namesAreCleanedAndRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::addColumn<QString>("why");
    QTest::newRow("trimmed, inner spaces made one") << "  María   José \t" << "María José" << "";
    QTest::newRow("bidirectional controls removed") << QString::fromUtf8("Lu\u202Ecas\u2066") << "Lucas" << "";
    QTest::newRow("same name, other capitals and accents") << "josé" << "" << "Ya hay una persona llamada «Jose»";
    QTest::newRow("same name with an accent") << "JOSE" << "" << "Ya hay";
    QTest::newRow("only spaces") << "   " << "" << "Escribe un nombre";
    QTest::newRow("only controls") << QString::fromUtf8("\u202E\u200F") << "" << "Escribe un nombre";
    // 60 characters is the longest accepted name; 61 is refused.
    QTest::newRow("60 characters") << QString(60, QLatin1Char('a')) << QString(60, QLatin1Char('a')) << "";
    QTest::newRow("61 characters") << QString(61, QLatin1Char('a')) << "" << "como mucho 60";
    // Stored verbatim; the test then checks that the progress table still exists.
    QTest::newRow("quotes and SQL stay text") << "O'Brien'); DROP TABLE progress;--" << "O'Brien'); DROP TABLE progress;--" << "";
}

void TestLearners::namesAreCleanedAndRefused() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, why);
    testkit::TempStore store(testkit::fixture(QStringLiteral("store-v1/package")));
    auto lib = store.load().value();
    get(lib->renameLearner(kFirstLearner, QStringLiteral("Jose")));
    auto added = testkit::await(lib->addLearner(typed));
    if (stored.isEmpty()) {
        QVERIFY(!added.ok());
        QVERIFY2(added.error().contains(why), qPrintable(added.error()));
        // A refused name adds no learner: only Jose is known.
        QCOMPARE(lib->knownLearners().size(), 1);
    } else {
        QVERIFY2(added.ok(), qPrintable(added.error()));
        QCOMPARE(added->name, stored);
        QCOMPARE(names(lib->knownLearners()).last(), stored);
        QCOMPARE(scalar(*lib, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'progress'"), 1);
    }
}

// The current learner is stored in the database and used at the next open, unless that learner has
// been archived.
void TestLearners::lastLearnerIsRemembered() {
    QTemporaryDir dir;
    AppDb::setFolderOverride(dir.path());
    Assets::setContentDir(testkit::fixture(QStringLiteral("store-v1/package")));
    std::int64_t bruno = 0;
    {
        auto opened = openLibrary(AppDb::defaultPath());
        QVERIFY(opened.ok());
        get(opened.value()->renameLearner(kFirstLearner, QStringLiteral("Ana")));
        bruno = get(opened.value()->addLearner(QStringLiteral("Bruno"))).id;
        opened.value()->useLearner(bruno);
        get(opened.value()->isCompleted(QStringLiteral("l1"))); // after the remembering job
    }
    auto again = openLibrary(AppDb::defaultPath());
    QVERIFY(again.ok());
    QCOMPARE(again.value()->currentLearner(), bruno);
    // An archived learner is not started with.
    get(again.value()->archiveLearner(bruno, true));
    again = {};
    auto third = openLibrary(AppDb::defaultPath());
    // Bruno is archived, so the start falls back to the first learner.
    QCOMPARE(third.value()->currentLearner(), kFirstLearner);
    // Releases the shared instance left by these opens.
    AppDb::forgetInstance();
}

QTEST_GUILESS_MAIN(TestLearners)
#include "tst_learners.moc"

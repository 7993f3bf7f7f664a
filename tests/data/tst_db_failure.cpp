// Database trouble at start-up, with real SQLite files: each kind is told apart in Spanish with
// the folder, SQLite's own text stays as the detail, and a damaged file is set aside (never
// deleted) and replaced by a new database seeded from the package.
#include "testkit.h"

#include "data/db_failure.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sqlite3.h>

using namespace corvessa;
using testkit::Json;

namespace {

std::vector<Json> lessons(int count, int textSize = 10) {
    std::vector<Json> out;
    for (int i = 1; i <= count; ++i) {
        Json blocks = Json::array();
        blocks.push_back({{"type", "text"}, {"text", std::string(std::size_t(textSize), 'x')}});
        out.push_back(testkit::lessonRecord(i, QStringLiteral("l%1").arg(i), i, blocks));
    }
    return out;
}

// Changes the package so the next start reseeds.
void bumpManifest(testkit::TempPackage& package, const char* version) {
    Json m = testkit::smallManifest();
    m["generated_at"] = version;
    package.writeManifest(m);
}

} // namespace

class TestDbTrouble : public QObject {
    Q_OBJECT
private slots:
    void damagedFileIsSetAsideAndReplaced_data();
    void damagedFileIsSetAsideAndReplaced();
    void readableProgressIsRecovered();
    void removedFileIsSaidSo();
    void fullDiskIsNotBlamedOnContent();
    void readOnlyDatabase();
    void lockedDatabase();
    void unopenableFolder();
};

void TestDbTrouble::damagedFileIsSetAsideAndReplaced_data() {
    QTest::addColumn<bool>("garbage"); // the whole file, or pages inside a real database
    QTest::newRow("not a database") << true;
    QTest::newRow("damaged pages") << false;
}

void TestDbTrouble::damagedFileIsSetAsideAndReplaced() {
    QFETCH(bool, garbage);
    testkit::TempPackage package;
    package.writeManifest(testkit::smallManifest());
    package.writeLessons(lessons(40, 3000));
    testkit::TempStore store(package.dir());
    {
        auto first = store.load();
        QVERIFY2(first.ok(), qPrintable(first.error()));
        QVERIFY(testkit::await(first.value()->markCompleted(QStringLiteral("l3"), 1.0)).ok());
    }
    AppDb::forgetInstance();

    QFile file(store.dbPath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    if (garbage) {
        file.resize(0);
        file.write(QByteArray(8192, 'Z'));
    } else {
        // Keep the header page, scribble over the pages that hold tables and rows.
        QVERIFY(file.size() > 16 * 4096);
        file.seek(4096);
        file.write(QByteArray(int(file.size() - 4096), '\xA5'));
    }
    file.close();
    QFile damaged(store.dbPath());
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    const QByteArray damagedBytes = damaged.readAll();
    damaged.close();

    auto again = store.load();
    QVERIFY2(again.ok(), qPrintable(again.error()));
    const QString aside = again.value()->setAsideFile();
    QVERIFY(!aside.isEmpty());
    QVERIFY2(QFileInfo(aside).fileName().startsWith(QStringLiteral("corvessa-dañada-")), qPrintable(aside));
    QCOMPARE(QFileInfo(aside).absolutePath(), QFileInfo(store.dbPath()).absolutePath());
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), damagedBytes);
    // A fresh database, seeded from the package; the progress stays in the set-aside file.
    QCOMPARE(testkit::await(again.value()->lessonCount()).value(), 40);
    QCOMPARE(testkit::await(again.value()->isCompleted(QStringLiteral("l3"))).value(), false);

    // The next start finds a sound file and sets nothing aside.
    AppDb::forgetInstance();
    auto third = store.load();
    QVERIFY(third.ok());
    QVERIFY(third.value()->setAsideFile().isEmpty());
}

// A file whose catalogue pages are damaged but whose progress pages are sound: every progress row,
// of every learner, comes back in the new database, and the set-aside file is left as it was.
void TestDbTrouble::readableProgressIsRecovered() {
    testkit::TempPackage package;
    package.writeManifest(testkit::smallManifest());
    package.writeLessons(lessons(40, 3000));
    testkit::TempStore store(package.dir());
    {
        auto first = store.load();
        QVERIFY2(first.ok(), qPrintable(first.error()));
        const auto& library = first.value();
        QVERIFY(testkit::await(library->markCompleted(QStringLiteral("l3"), 0.75)).ok());
        QVERIFY(testkit::await(library->markOpened(QStringLiteral("l4"))).ok());
        auto ana = testkit::await(library->addLearner(QStringLiteral("Ana")));
        QVERIFY(ana.ok());
        library->useLearner(ana.value().id);
        QVERIFY(testkit::await(library->markCompleted(QStringLiteral("l5"), 1.0)).ok());
        QVERIFY(testkit::await(library->setStoreName(QStringLiteral("Tienda Centro"))).ok());
    }
    AppDb::forgetInstance();

    // Scribble over the root page of the lessons table only.
    sqlite3* raw = nullptr;
    QCOMPARE(sqlite3_open_v2(store.dbPath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema WHERE name = 'lessons'", -1, &st, nullptr);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    const qint64 root = sqlite3_column_int64(st, 0);
    const qint64 pageSize = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(raw);
    QFile file(store.dbPath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    file.seek((root - 1) * pageSize);
    file.write(QByteArray(int(pageSize), '\xA5'));
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray damagedBytes = file.readAll();
    file.close();

    auto again = store.load();
    QVERIFY2(again.ok(), qPrintable(again.error()));
    const auto& library = again.value();
    QVERIFY(!library->setAsideFile().isEmpty());
    QCOMPARE(library->rescued().lessons, 3);
    QCOMPARE(library->rescued().learners, 2);
    QCOMPARE(testkit::await(library->lessonCount()).value(), 40);
    QCOMPARE(library->knownLearners().size(), 2);
    QCOMPARE(library->currentLearner(), library->knownLearners().at(1).id); // the one used last
    QCOMPARE(testkit::await(library->isCompleted(QStringLiteral("l5"))).value(), true);
    library->useLearner(kFirstLearner);
    QCOMPARE(testkit::await(library->isCompleted(QStringLiteral("l3"))).value(), true);
    QCOMPARE(testkit::await(library->bestScore(QStringLiteral("l3"))).value(), std::optional<double>(0.75));
    QCOMPARE(testkit::await(library->isCompleted(QStringLiteral("l4"))).value(), false);
    QCOMPARE(testkit::await(library->managerSettings()).value().storeName, QStringLiteral("Tienda Centro"));
    QFile kept(library->setAsideFile());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), damagedBytes);
}

// The file deleted while the program runs: said as such, not as a read-only database.
void TestDbTrouble::removedFileIsSaidSo() {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("corvessa.db"));
    auto db = AppDb::openAt(path);
    QVERIFY(db.ok());
    QVERIFY(db.value()->setMeta(QStringLiteral("k"), QStringLiteral("1")).wait().ok());
    QVERIFY(QFile::remove(path));
    auto written = db.value()->setMeta(QStringLiteral("k"), QStringLiteral("2")).wait();
    QVERIFY(!written.ok());
    QVERIFY2(written.error().startsWith(QStringLiteral("La base de datos ya no está en su carpeta")), qPrintable(written.error()));
    QVERIFY(written.error().contains(QDir::toNativeSeparators(folder.path())));
    QVERIFY(!written.error().contains(QStringLiteral("solo lectura")));
}

void TestDbTrouble::fullDiskIsNotBlamedOnContent() {
    testkit::TempPackage package;
    package.writeManifest(testkit::smallManifest());
    package.writeLessons(lessons(60, 4000));
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("corvessa.db"));
    auto db = AppDb::openAt(path);
    QVERIFY(db.ok());
    // A size-limited file: SQLite answers exactly as on a full disk.
    QVERIFY(db.value()->task<bool>([](Connection& c) { c.exec("PRAGMA max_page_count = 40"); return true; }).wait().ok());
    const QString before = Assets::contentDir();
    Assets::setContentDir(package.dir());
    auto seeded = Library::loadBlocking(db.value());
    Assets::setContentDir(before);
    QVERIFY(!seeded.ok());
    QVERIFY2(seeded.error().startsWith(QStringLiteral("El disco está lleno")), qPrintable(seeded.error()));
    QVERIFY(seeded.error().contains(QDir::toNativeSeparators(folder.path())));
    QVERIFY(!seeded.error().contains(QStringLiteral("content.jsonl")));
    QCOMPARE(seeded.failureInfo().detail, QStringLiteral("database or disk is full"));
}

void TestDbTrouble::readOnlyDatabase() {
    testkit::TempPackage package;
    package.writeManifest(testkit::smallManifest());
    package.writeLessons(lessons(3));
    QTemporaryDir folder;
    auto db = AppDb::openAt(QDir(folder.path()).filePath(QStringLiteral("corvessa.db")));
    QVERIFY(db.ok());
    // File permissions do not bind the root user the tests may run as; the connection's own
    // read-only switch gives SQLite's read-only answer everywhere.
    QVERIFY(db.value()->task<bool>([](Connection& c) { c.exec("PRAGMA query_only = ON"); return true; }).wait().ok());
    const QString before = Assets::contentDir();
    Assets::setContentDir(package.dir());
    auto seeded = Library::loadBlocking(db.value());
    Assets::setContentDir(before);
    QVERIFY(!seeded.ok());
    QVERIFY2(seeded.error().contains(QStringLiteral("es de solo lectura")), qPrintable(seeded.error()));
    QVERIFY(seeded.error().contains(QDir::toNativeSeparators(folder.path())));
    QVERIFY(seeded.failureInfo().detail.contains(QStringLiteral("readonly")));
}

void TestDbTrouble::lockedDatabase() {
    testkit::TempPackage package;
    package.writeManifest(testkit::smallManifest());
    package.writeLessons(lessons(3));
    testkit::TempStore store(package.dir());
    QVERIFY(store.load().ok());
    AppDb::forgetInstance();
    bumpManifest(package, "otra");

    // Another program holds the file: its exclusive lock outlasts our wait for it.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(store.dbPath().toUtf8().constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto locked = store.load();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QVERIFY(!locked.ok());
    QVERIFY2(locked.error().contains(QStringLiteral("está bloqueada por otro programa")), qPrintable(locked.error()));
    QVERIFY(locked.failureInfo().detail.contains(QStringLiteral("locked")));
    // Locked is not damaged: nothing was set aside.
    QCOMPARE(QDir(QFileInfo(store.dbPath()).absolutePath()).entryList({QStringLiteral("*dañada*")}).size(), 0);

    AppDb::forgetInstance();
    auto free = store.load();
    QVERIFY2(free.ok(), qPrintable(free.error()));
}

void TestDbTrouble::unopenableFolder() {
    QTemporaryDir folder;
    // A file where the database file should be a file inside a folder.
    const QString blocker = QDir(folder.path()).filePath(QStringLiteral("no-carpeta"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    auto db = AppDb::openAt(QDir(blocker).filePath(QStringLiteral("corvessa.db")));
    QVERIFY(!db.ok());
    QVERIFY2(db.error().startsWith(QStringLiteral("No se pudo crear la carpeta")), qPrintable(db.error()));
}

QTEST_GUILESS_MAIN(TestDbTrouble)
#include "tst_db_failure.moc"

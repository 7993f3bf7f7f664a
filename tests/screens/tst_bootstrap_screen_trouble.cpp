// The bootstrap screen when the package or the database is in trouble: long failures are cut
// before they reach a label, and a damaged database is set aside with a panel that says so.
#include "testkit.h"

#include "screens/bootstrap_screen.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <sqlite3.h>

using namespace corvessa;
using testkit::Json;

// Each slot builds a temporary package and store, then creates a BootstrapScreen with true as its
// second argument and polls its state with testkit::waitUntil; the second test never calls show
// and still reaches Recovered, so with true the load starts on its own.
class TestBootstrapTrouble : public QObject {
    Q_OBJECT
private slots:
    void hugeFailureIsCut();
    void damagedDatabaseIsSetAsideAndSaid();
    void recoveredProgressIsSaid();
};

void TestBootstrapTrouble::hugeFailureIsCut() {
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    // A 1 MB unterminated string: the parser's own message would quote all of it.
    pkg.writeFile(QStringLiteral("content.jsonl"), "{\"id\": 1, \"slug\": \"" + QByteArray(1 << 20, 'a'));
    testkit::TempStore store(pkg.dir());
    BootstrapScreen boot(nullptr, true);
    boot.resize(1000, 700);
    boot.show();
    // The screen must end in Failed rather than hang on the broken line.
    QVERIFY(testkit::waitUntil([&] { return boot.state() == BootstrapScreen::State::Failed; }));
    QVERIFY2(boot.errorText().startsWith(QStringLiteral("content.jsonl, línea 1: no es JSON válido")), qPrintable(boot.errorText()));
    // The + 1 leaves room for the ellipsis appended after maxShownChars characters, as the direct
    // call below shows exactly.
    QVERIFY(boot.errorText().size() <= BootstrapScreen::maxShownChars + 1);

    // Both texts are far beyond the limit: the error text is cut to maxShownChars characters plus
    // one ellipsis, giving exactly maxShownChars + 1.
    boot.showFailure(QString(5'000'000, QLatin1Char('x')), QString(5'000'000, QLatin1Char('y')));
    QCOMPARE(boot.errorText().size(), BootstrapScreen::maxShownChars + 1);
    QVERIFY(boot.errorText().endsWith(QStringLiteral("…")));
    // The detail text gets no extra character, so its bound is maxShownChars itself.
    QVERIFY(boot.detailText().size() <= BootstrapScreen::maxShownChars);
}

void TestBootstrapTrouble::damagedDatabaseIsSetAsideAndSaid() {
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    pkg.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1)});
    testkit::TempStore store(pkg.dir());
    QFile file(store.dbPath());
    // QFile does not create missing directories, so the database's parent directory is made before
    // the file is written.
    QVERIFY(QDir().mkpath(QFileInfo(store.dbPath()).absolutePath()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 4096 bytes of '#' do not begin with an SQLite header, so the store cannot open the file as a
    // database.
    file.write(QByteArray(4096, '#'));
    file.close();

    BootstrapScreen boot(nullptr, true);
    // The spy is attached before the wait so a ready emitted at any moment is counted.
    QSignalSpy ready(&boot, &BootstrapScreen::ready);
    QVERIFY(testkit::waitUntil([&] { return boot.state() == BootstrapScreen::State::Recovered; }));
    QVERIFY(boot.recoveredText().contains(QStringLiteral("dañada")));
    QVERIFY(boot.recoveredText().contains(QStringLiteral("corvessa-dañada-")));
    QCOMPARE(ready.count(), 0); // the user reads the panel first
    auto* proceed = boot.findChild<QPushButton*>(QStringLiteral("ContinueButton"));
    QVERIFY(proceed);
    // Clicking the continue button is what moves the screen from Recovered to Done and emits ready
    // once.
    proceed->click();
    QCOMPARE(ready.count(), 1);
    QCOMPARE(boot.state(), BootstrapScreen::State::Done);
}

// A damaged file whose progress can still be read: the panel says how much came back.
void TestBootstrapTrouble::recoveredProgressIsSaid() {
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    // Thirty lessons of 3000 characters each, about 90,000 characters in all, make the lessons
    // table span more than its root page.
    std::vector<Json> lessons;
    for (int i = 1; i <= 30; ++i) {
        Json blocks = Json::array();
        blocks.push_back({{"type", "text"}, {"text", std::string(3000, 'x')}});
        lessons.push_back(testkit::lessonRecord(i, QStringLiteral("l%1").arg(i), i, blocks));
    }
    pkg.writeLessons(lessons);
    testkit::TempStore store(pkg.dir());
    {
        auto first = store.load();
        QVERIFY(first.ok());
        // Two lessons get progress, l2 at 1.0 and l7 at 0.5; the panel below must report both as
        // "2 lecciones".
        QVERIFY(testkit::await(first.value()->markCompleted(QStringLiteral("l2"), 1.0)).ok());
        QVERIFY(testkit::await(first.value()->markCompleted(QStringLiteral("l7"), 0.5)).ok());
    }
    AppDb::forgetInstance();
    // The catalogue's pages are damaged, the progress pages are not.
    sqlite3* raw = nullptr;
    // The file is opened read-only only to learn the lessons table's root page and the page size,
    // then closed before the raw write.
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
    // SQLite numbers pages from 1, so page root starts at byte (root - 1) * pageSize; for example
    // root 3 with 4096-byte pages starts at byte 8192.
    file.seek((root - 1) * pageSize);
    // A full page of one filler byte replaces the table's root, leaving the other pages as they
    // were.
    file.write(QByteArray(int(pageSize), '\xA5'));
    file.close();

    BootstrapScreen boot(nullptr, true);
    QVERIFY(testkit::waitUntil([&] { return boot.state() == BootstrapScreen::State::Recovered; }));
    QVERIFY2(boot.recoveredText().contains(QStringLiteral("Recuperamos el progreso de 2 lecciones")), qPrintable(boot.recoveredText()));
    // Progress that came back must not be described as reset.
    QVERIFY(!boot.recoveredText().contains(QStringLiteral("a cero")));
}

QTEST_MAIN(TestBootstrapTrouble)
#include "tst_bootstrap_screen_trouble.moc"

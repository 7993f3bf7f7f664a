// Search for how people type: queries without accents or with other capitals find the accented
// texts, while everything a query found before keeps its place at the top of the list.
#include "testkit.h"

#include "data/search_fold.h"

#include <QtTest>

#include <sqlite3.h>

using namespace corvessa;
using testkit::Json;

namespace {

// Builds a lesson record with the given title. When text is given, the payload's blocks are
// replaced by a single text block that holds it.
Json lesson(int id, const char* slug, const char* title, const char* text = nullptr) {
    Json l = testkit::lessonRecord(id, QString::fromUtf8(slug), id);
    l["payload"]["meta"]["title"] = title;
    if (text) l["payload"]["blocks"] = Json::array({Json::object({{"type", "text"}, {"text", text}})});
    return l;
}

std::vector<Json> catalogue() {
    // Seven lessons chosen so that a query matches some of them as typed and others only after
    // accents and case are folded. For example, "Latex" in a title against "látex" and "LÁTEX".
    return {lesson(1, "rodillos", "Rodillos", "Ideal para **LÁTEX** interior"),
            lesson(2, "latex-titulo", "Pintura al látex"),
            lesson(3, "latex-llano", "Latex en exteriores"),
            lesson(4, "sintetico", "Esmalte sintético", "Secado lento"),
            lesson(5, "cano", "Caño de desagüe"),
            lesson(6, "canoa", "Una canoa de madera", "Barniz marino con rodillo"),
            lesson(7, "acido", "Limpieza", "ÁCIDO muriático diluido")};
}

// Keeps only the slugs, in result order, so whole rankings can be compared as lists.
QStringList slugs(const QList<LessonSummary>& list) {
    QStringList out;
    for (const auto& s : list) out << s.slug;
    return out;
}

// What the search statement found before folding existed, asked of the file directly.
QStringList foundBefore(const QString& dbFile, const QString& query) {
    // Cleans the query the same way the search does: trimmed, lower-cased, and with '%' removed. A
    // typed '%' therefore never becomes a wildcard, while '_' still is one. For example, "
    // Rodillo " becomes the pattern "%rodillo%".
    QString text = query.trimmed().toLower();
    text.remove(QLatin1Char('%'));
    const QByteArray pattern = (QLatin1Char('%') + text + QLatin1Char('%')).toUtf8();
    sqlite3* db = nullptr;
    // Opens the library's file read-only on a plain connection of its own, outside the library's
    // connection.
    sqlite3_open_v2(dbFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // Title matches rank above matches found only in the search text, then lessons follow course
    // and position order. At most 80 rows come back.
    sqlite3_prepare_v2(db, "SELECT slug FROM lessons l WHERE l.title LIKE ?1 OR l.search_text LIKE ?1"
                           " ORDER BY (l.title LIKE ?1) DESC, l.course, l.position LIMIT 80", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
    QStringList out;
    while (sqlite3_step(st) == SQLITE_ROW) out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The whole ranking as one plain statement over both tables: slow, but plainly right.
QStringList rankedPlainly(const QString& dbFile, const QString& query) {
    QString text = query.trimmed().toLower();
    text.remove(QLatin1Char('%'));
    const QByteArray pattern = (QLatin1Char('%') + text + QLatin1Char('%')).toUtf8();
    // The folded pattern is built from the query after it has been lowered, so it is compared with
    // the folded columns of lesson_fold on the same terms.
    const QByteArray folded = (QLatin1Char('%') + foldForSearch(text) + QLatin1Char('%')).toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(dbFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // Ranks in four bands: title matches as typed, then text matches as typed, then lessons found
    // only through the folded title, then those found only through the folded text. Ties go by
    // course and position, capped at 80. For "latex", latex-llano's title matches as typed,
    // latex-titulo's title matches only once folded, and rodillos matches only in its folded text,
    // which gives that order.
    sqlite3_prepare_v2(db, "SELECT l.slug FROM lessons l JOIN lesson_fold f ON f.id = l.id"
                           " WHERE l.title LIKE ?1 OR l.search_text LIKE ?1 OR f.folded_title LIKE ?2 OR f.folded_text LIKE ?2"
                           " ORDER BY l.title LIKE ?1 DESC, (l.title LIKE ?1 OR l.search_text LIKE ?1) DESC,"
                           " (NOT (l.title LIKE ?1 OR l.search_text LIKE ?1) AND f.folded_title LIKE ?2) DESC,"
                           " l.course, l.position LIMIT 80", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
    QStringList out;
    while (sqlite3_step(st) == SQLITE_ROW) out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Runs one statement on a separate read-write connection and does not check its result.
void execOn(const QString& dbFile, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(dbFile.toUtf8().constData(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

class TestSearchFold : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void queriesAsPeopleType_data();
    void queriesAsPeopleType();
    void olderDatabaseGetsTheSideTableAndKeepsProgress();
    void largeCatalogueRanksLikeThePlainStatement_data();
    void largeCatalogueRanksLikeThePlainStatement();

private:
    // The seven-lesson package, store and library are set up once for the whole class and shared
    // by its test functions.
    std::unique_ptr<testkit::TempPackage> m_pkg;
    std::unique_ptr<testkit::TempStore> m_store;
    std::shared_ptr<Library> m_lib;
};

void TestSearchFold::initTestCase() {
    m_pkg = std::make_unique<testkit::TempPackage>();
    m_pkg->writeManifest(testkit::smallManifest());
    m_pkg->writeLessons(catalogue());
    m_store = std::make_unique<testkit::TempStore>(m_pkg->dir());
    auto loaded = m_store->load();
    // Reports the load error text when loading fails.
    QVERIFY2(loaded.ok(), qPrintable(loaded.ok() ? QString() : loaded.error()));
    m_lib = loaded.value();
}

void TestSearchFold::cleanupTestCase() {
    // The library is released before the store it was loaded from.
    m_lib.reset();
    m_store.reset();
}

void TestSearchFold::queriesAsPeopleType_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    // Found only through folding: the lessons the accented texts hold.
    QTest::newRow("latex finds látex") << "latex" << QStringList{"latex-llano", "latex-titulo", "rodillos"};
    QTest::newRow("sintetico finds sintético") << "sintetico" << QStringList{"sintetico"};
    QTest::newRow("acido finds ÁCIDO") << "acido" << QStringList{"acido"};
    QTest::newRow("other capitals") << "SINTETICO" << QStringList{"sintetico"};
    // Queries that already matched: the earlier results first, in their order, then the rest.
    QTest::newRow("CAÑO finds caño first") << "CAÑO" << QStringList{"cano", "canoa"};
    QTest::newRow("látex as typed") << "LÁTEX" << QStringList{"latex-titulo", "rodillos", "latex-llano"};
    QTest::newRow("rodillo") << "  rodillo " << QStringList{"rodillos", "canoa"};
    // "%c_no%" matches "canoa" as typed, but reaches "Caño" only after ñ folds to n.
    QTest::newRow("underscore still a wildcard") << "c_no" << QStringList{"canoa", "cano"};
    // A one-letter query finds nothing. The comparisons below skip queries shorter than two
    // characters.
    QTest::newRow("one letter") << "á" << QStringList{};
    QTest::newRow("miss") << "zafiro" << QStringList{};
}

void TestSearchFold::queriesAsPeopleType() {
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    // testkit::await blocks until the asynchronous search delivers its result.
    auto found = testkit::await(m_lib->search(query));
    QVERIFY(found.ok());
    const QStringList now = slugs(found.value());
    if (now != expected) qWarning() << now;
    QCOMPARE(now, expected);
    if (query.trimmed().size() >= 2) {
        const QStringList before = foundBefore(m_store->dbPath(), query);
        // Every result of the plain statement must come first, in the same order. Folding may only
        // add lessons below them.
        QCOMPARE(now.mid(0, before.size()), before);
        // The whole list must also equal the four-band statement.
        QCOMPARE(now, rankedPlainly(m_store->dbPath(), query));
    }
}

void TestSearchFold::largeCatalogueRanksLikeThePlainStatement_data() {
    QTest::addColumn<QString>("query");
    QTest::newRow("most match only folded") << "oxido";
    QTest::newRow("most match as typed") << "óxido";
    QTest::newRow("titles") << "pared";
    QTest::newRow("few") << "zafiro";
}

void TestSearchFold::largeCatalogueRanksLikeThePlainStatement() {
    // Enough lessons that the ranking takes its one-pass way, and courses out of line order.
    QFETCH(QString, query);
    // Static, so the 700-lesson library is built on the first data row and reused by the other
    // rows.
    static std::unique_ptr<testkit::TempPackage> pkg;
    static std::unique_ptr<testkit::TempStore> store;
    static std::shared_ptr<Library> lib;
    if (!lib) {
        pkg = std::make_unique<testkit::TempPackage>();
        pkg->writeManifest(testkit::smallManifest());
        std::vector<Json> lessons;
        for (int i = 1; i <= 700; ++i) {
            const std::string n = std::to_string(i);
            // Multiples of 97 get the unaccented text, other multiples of 5 get neither word, and
            // the rest get "óxido". 485 is a multiple of both and gets the unaccented text,
            // because that test comes first.
            const char* text = i % 97 == 0 ? "Quitar el oxido" : i % 5 == 0 ? "Sin nada" : "Quitar el óxido";
            // Multiples of 50 get the title "Óxido en la pared" and other multiples of 7 get
            // "Pared".
            Json l = lesson(i, ("l" + n).c_str(), i % 50 == 0 ? "Óxido en la pared" : i % 7 == 0 ? "Pared" : "Otra", text);
            // The course from i % 13 and falling positions make course-and-position order differ
            // from line order, so the ranking has to use those columns.
            l["course"] = "c" + std::to_string(i % 13);
            l["position"] = 1000 - i;
            // Lesson 350 is the only one that holds "zafiro".
            if (i == 350) l["payload"]["blocks"][0]["text"] = "Un zafiro";
            lessons.push_back(l);
        }
        pkg->writeLessons(lessons);
        // The shared fixture's library and store are released before this store loads.
        m_lib.reset();
        m_store.reset();
        store = std::make_unique<testkit::TempStore>(pkg->dir());
        auto loaded = store->load();
        QVERIFY(loaded.ok());
        lib = loaded.value();
    }
    auto found = testkit::await(lib->search(query));
    QVERIFY(found.ok());
    const QStringList now = slugs(found.value());
    QVERIFY(!now.isEmpty());
    // More than 80 lessons match "oxido" or "óxido", so LIMIT 80 decides where the list ends, and
    // both sides must cut at the same place.
    QCOMPARE(now, rankedPlainly(store->dbPath(), query));
    const QStringList before = foundBefore(store->dbPath(), query);
    QCOMPARE(now.mid(0, before.size()), before);
}

void TestSearchFold::olderDatabaseGetsTheSideTableAndKeepsProgress() {
    // A completion recorded before the side table is dropped has to survive the reload.
    QVERIFY(testkit::await(m_lib->markCompleted(QStringLiteral("sintetico"), 0.9)).ok());
    m_lib.reset();
    // Forgets the remembered database, so the next load opens the file anew.
    AppDb::forgetInstance();
    // A database written before the side table existed: same package, same stamp, no table.
    execOn(m_store->dbPath(), "DROP TABLE lesson_fold");
    auto loaded = m_store->load();
    QVERIFY(loaded.ok());
    m_lib = loaded.value();
    // "sintetico" reaches "Esmalte sintético" only through folding. Finding it shows the side
    // table was built again at load, even though the unchanged stamp means no reseed.
    const auto found = testkit::await(m_lib->search(QStringLiteral("sintetico")));
    QVERIFY(found.ok());
    QCOMPARE(slugs(found.value()), QStringList{"sintetico"});
    // The completion comes back with the search result.
    QVERIFY(found.value().first().completed);
}

QTEST_GUILESS_MAIN(TestSearchFold)
#include "tst_search_fold.moc"

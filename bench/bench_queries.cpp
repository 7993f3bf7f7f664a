// Catalogue query figures on a 10,000-lesson synthetic package, with the plans SQLite chooses.
#include "benchkit.h"
#include "synth.h"

#include "data/app_db.h"
#include "data/assets.h"
#include "data/library.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace corvessa;

namespace {

// Runs EXPLAIN QUERY PLAN on the database's task thread and keeps column 3, the detail text, of
// each row. It prints the rows joined by " | ", or the error if the task failed.
void plan(AppDb& db, const char* label, const std::string& sql) {
    auto rows = db.task<QStringList>([sql](Connection& c) {
        auto st = c.prepare(("EXPLAIN QUERY PLAN " + sql).c_str());
        QStringList out;
        while (st.step()) out << st.text(3);
        return out;
    }).wait();
    std::printf("  plan %-22s %s\n", label, qPrintable(rows.ok() ? rows->join(QStringLiteral(" | ")) : rows.error()));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir pkg, dbDir;
    synth::writePackage(pkg.path(), 10000);
    Assets::setContentDir(pkg.path());
    // The database lives in a temporary folder, so each run starts empty and seeds from the
    // synthetic package.
    auto db = AppDb::openAt(dbDir.filePath(QStringLiteral("corvessa.db"))).value();
    auto lib = Library::loadBlocking(db).value();
    // Some progress, as a user would have.
    for (int i = 1; i <= 300; ++i) (void)lib->markCompleted(QStringLiteral("leccion-%1").arg(i), 0.8).wait();

    // Each figure below is the median of 25 timed runs.
    std::printf("Query benchmark, 10,000 lessons (median of 25 runs)\n");
    // makeTask is called once per run, so each run builds a fresh task and waits for it. Only its
    // completion is timed; the result is discarded.
    auto time = [&](const char* name, auto makeTask) {
        const double ms = benchkit::medianMs(25, [&] { (void)makeTask().wait(); });
        benchkit::figure(name, ms, "ms");
    };
    // Hit counts come first so the search timings can be read against how many rows each query
    // returns: common, rare, none, and an accentless spelling.
    auto count = [&](const QString& q) { return lib->search(q).wait().value().size(); };
    std::printf("search hits: common %lld, rare %lld, miss %lld, unaccented %lld\n", (long long)count(QStringLiteral("pintura")),
                (long long)count(QStringLiteral("zafiro")), (long long)count(QStringLiteral("xyzzy")),
                (long long)count(QStringLiteral("oxido")));
    time("search common word (pintura)", [&] { return lib->search(QStringLiteral("pintura")); });
    time("search rare word (zafiro)", [&] { return lib->search(QStringLiteral("zafiro")); });
    time("search typed without accents (oxido)", [&] { return lib->search(QStringLiteral("oxido")); });
    time("search miss (xyzzy)", [&] { return lib->search(QStringLiteral("xyzzy")); });
    time("areas()", [&] { return lib->areas(); });
    time("coursesOfArea(a1673)", [&] { return lib->coursesOfArea(QStringLiteral("a1673")); });
    time("lessonsOfModule(m500)", [&] { return lib->lessonsOfModule(QStringLiteral("m500")); });
    time("nextUpcoming()", [&] { return lib->nextUpcoming(); });
    // A lesson from the middle of the 10,000 is used as the starting point for finding its
    // neighbour.
    time("nextLessonId (neighbour)", [&] { return lib->nextLessonId(QStringLiteral("leccion-5000")); });

    std::printf("\nQuery plans\n");
    // These plans are for the statements exactly as written here, with literal values such as
    // '%a%', 'a1673' and 'm1'. The leading-wildcard LIKE on the folded columns shows how the
    // search is planned.
    plan(*db, "search", "SELECT id, title LIKE '%a%', folded_title LIKE '%a%' FROM lesson_fold WHERE folded_title LIKE '%a%' OR folded_text LIKE '%a%' ORDER BY title LIKE '%a%' DESC, course, position");
    plan(*db, "areas", "SELECT a.code, (SELECT COUNT(*) FROM lessons l WHERE l.area = a.code), (SELECT COALESCE(SUM(l.reading_minutes), 0) FROM lessons l WHERE l.area = a.code) FROM areas a ORDER BY a.position");
    plan(*db, "coursesOfArea", "SELECT c.code, (SELECT COUNT(*) FROM lessons l JOIN progress p ON p.slug = l.slug WHERE l.course = c.code AND p.completed = 1) FROM courses c WHERE c.area = 'a1673' ORDER BY c.position");
    plan(*db, "lessonsOfModule", "SELECT l.id FROM lessons l LEFT JOIN progress p ON p.slug = l.slug WHERE l.module = 'm1' ORDER BY l.position");
    plan(*db, "nextUpcoming", "SELECT l.id FROM lessons l LEFT JOIN progress p ON p.slug = l.slug LEFT JOIN courses c ON c.code = l.course WHERE COALESCE(p.completed, 0) = 0 ORDER BY c.position, l.position LIMIT 1");
    // Finds the next lesson in a course by position: the first one after position 3, LIMIT 1.
    plan(*db, "neighbour", "SELECT id FROM lessons WHERE course = 'c1' AND position > 3 ORDER BY position ASC LIMIT 1");
    return 0;
}

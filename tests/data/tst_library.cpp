// Catalogue queries, progress, search, credits, routes and tools on real seeded SQLite files.
#include "testkit.h"

#include <QtTest>

using namespace corvessa;
using testkit::Json;

namespace {

// Two areas, three courses (one in no manifest), lessons spread over modules.
struct Catalogue {
    // Temporary package directory that receives the manifest and the lesson records before any
    // store reads it.
    testkit::TempPackage pkg;
    // Created only after both files are in the directory, which is why it is a pointer filled in
    // by the constructor rather than a plain member.
    std::unique_ptr<testkit::TempStore> store;
    // Library handle returned by store->load(); every test issues its queries and progress calls
    // through it.
    std::shared_ptr<Library> lib;

    // A null manifest selects the default catalogue below, so tests that only change lessons pass
    // one argument. routesReadingRules passes a manifest with no routes or tools keys instead.
    explicit Catalogue(const std::vector<Json>& lessons, Json manifest = Json()) {
        if (manifest.is_null()) {
            // Figures here deliberately disagree with the lessons: a1673 claims 99 lessons and
            // a1702 claims 7. Courses list c2 before c1, and modules list m2 before m1. The route
            // and tool entries carry odd kinds (a fractional n, a bare string among courses, a
            // blank tone, a string "true") that the reading tests check.
            manifest = Json::parse(R"({
              "generated_at": "t", "counts": {"objects": 1},
              "areas": [
                {"code": "a1673", "name": "Ventas", "description": "d", "courses": 2, "lessons": 99, "minutes": 999},
                {"code": "a1678", "name": "Técnica", "description": "d", "courses": 1, "lessons": 5, "minutes": 50},
                {"code": "a1702", "name": "Seguridad", "description": "d", "courses": 0, "lessons": 7, "minutes": 70}],
              "courses": [
                {"code": "c2", "slug": "dos", "area": "a1673", "name": "Dos", "description": "d", "modules": ["m3"], "lessons": 1, "minutes": 10},
                {"code": "c1", "slug": "uno", "area": "a1673", "name": "Uno", "description": "d", "modules": ["m1", "m2"], "lessons": 9, "minutes": 40},
                {"code": "c3", "slug": "tres", "area": "a1678", "name": "Tres", "description": "d", "modules": [], "lessons": 0, "minutes": 0}],
              "modules": [
                {"code": "m2", "course": "c1", "slug": "m-dos", "name": "M2", "description": "d", "lessons": ["x"]},
                {"code": "m1", "course": "c1", "slug": "m-uno", "name": "M1", "description": "d", "lessons": ["x", "y"]},
                {"code": "m3", "course": "c2", "slug": "m-tres", "name": "M3", "description": "d", "lessons": []}],
              "routes": [{"name": "Vendedor", "etapas": [{"n": 2.7, "title": "Inicio", "courses": [{"course": "c1", "name": "Uno"}, "texto"]}], "previos": ["a", " ", "b"]}],
              "tools": [{"code": "hoja", "engine": "spreadsheet", "max_rows": -3, "est_minutes": 12.9,
                         "example": {"sheets": [{"cells": {"A1": 3, "B1": "=A1*2"}}]}},
                        {"code": "doc", "engine": "Spreadsheet", "tones": ["formal", " ", "cercano"],
                         "templates": ["texto", {"slug": "t", "campos": [{"id": "f", "requerido": "true"}, {"id": "g", "requerido": true, "opciones": ["a", "", " "]}]}]}]
            })");
        }
        // The package is complete on disk before the store is pointed at its directory and loaded.
        pkg.writeManifest(manifest);
        pkg.writeLessons(lessons);
        store = std::make_unique<testkit::TempStore>(pkg.dir());
        auto loaded = store->load();
        // qFatal ends the whole test run, not just the current case. A seed failure therefore
        // cannot leave later checks running against a half-built catalogue.
        if (!loaded.ok()) qFatal("seed failed: %s", qPrintable(loaded.error()));
        lib = loaded.value();
    }
};

// Builds one stored lesson through testkit with the given id, slug, position, course and module.
// Only reading_minutes is always overridden. Without a title the record keeps testkit's own, which
// lessonRecordAndLookups expects to be "Lección l1" for slug l1.
Json lesson(int id, const char* slug, const char* course, const char* module, int position, int minutes = 10,
            const char* title = nullptr) {
    Json l = testkit::lessonRecord(id, QString::fromUtf8(slug), position, Json::array(), QString::fromUtf8(course),
                                   QString::fromUtf8(module));
    l["reading_minutes"] = minutes;
    // The title sits under payload.meta, the place searchRules relies on for title matches.
    if (title) l["payload"]["meta"]["title"] = title;
    return l;
}

// Six lessons. c1 has l1 and l2 in m1 and l3 in m2 at positions 1 to 3; c2 has l4; c3 has l5 with
// no module. l6 belongs to "otro", a course in no manifest. Minutes sum to 5+7+11+13+17+19 = 72,
// and area a1673 (c1 and c2) gets 36.
std::vector<Json> standardLessons() {
    return {lesson(1, "l1", "c1", "m1", 1, 5), lesson(2, "l2", "c1", "m1", 2, 7), lesson(3, "l3", "c1", "m2", 3, 11),
            lesson(4, "l4", "c2", "m3", 1, 13), lesson(5, "l5", "c3", "", 1, 17), lesson(6, "l6", "otro", "", 1, 19)};
}

// Awaits a database task and returns its value, aborting the run on failure. Tests can then read
// results inline; tests that expect a failure call testkit::await directly.
template <class T>
T get(DbTask<T> task) {
    auto r = testkit::await(std::move(task));
    if (!r.ok()) qFatal("query failed: %s", qPrintable(r.error()));
    return r.value();
}

// Reduces summaries to their slugs in list order, so orderings compare as one QStringList.
QStringList slugs(const QList<LessonSummary>& list) {
    QStringList out;
    for (const auto& s : list) out << s.slug;
    return out;
}

} // namespace

class TestLibrary : public QObject {
    Q_OBJECT
private slots:
    void areasCountStoredLessons();
    void coursesAndDone();
    void modulesAndLessons();
    void lessonRecordAndLookups();
    void neighboursRunAcrossModules_data();
    void neighboursRunAcrossModules();
    void nextUpcomingOrder();
    void emptyCatalogueFigures();
    void progressRules();
    void openedAtFormat_data();
    void openedAtFormat();
    void operationsRunInIssueOrder();
    void searchRules_data();
    void searchRules();
    void creditsIndexGroupsByAuthor();
    void parseCreditsCases_data();
    void parseCreditsCases();
    void routesReadingRules();
    void toolsReadingRules();
    void wrongKindFailsWholeListAndRetryReadsAgain_data();
    void wrongKindFailsWholeListAndRetryReadsAgain();
    void listsAreCachedAfterSuccess();
    void queryFailsOnWrongColumnKind();
};

// Area lesson and minute figures come from stored lessons, not the manifest. a1673 holds l1 to l4
// (4 lessons, 36 minutes), while a1702 has no stored lessons despite its manifest 7.
void TestLibrary::areasCountStoredLessons() {
    Catalogue c(standardLessons());
    const auto areas = get(c.lib->areas());
    QCOMPARE(areas.size(), 3);
    QCOMPARE(areas[0].code, QStringLiteral("a1673"));
    QCOMPARE(areas[0].lessonCount, 4);       // not the manifest's 99
    QCOMPARE(areas[0].minutes, 5 + 7 + 11 + 13);
    QCOMPARE(areas[0].courseCount, 2);
    QCOMPARE(areas[2].lessonCount, 0);       // manifest said 7
    QCOMPARE(areas[2].minutes, 0);
    // The cover path is built from the area code alone.
    QCOMPARE(areas[1].cover(), QStringLiteral("assets/content/covers/area-a1678.webp"));
}

// l1 completed at full score and l3 at 0.5 both count as done, while l2 was only opened, so c1
// reports done = 2.
void TestLibrary::coursesAndDone() {
    Catalogue c(standardLessons());
    QVERIFY(get(c.lib->markCompleted(QStringLiteral("l1"), 1.0)));
    QVERIFY(get(c.lib->markCompleted(QStringLiteral("l3"), 0.5)));
    QVERIFY(get(c.lib->markOpened(QStringLiteral("l2"))));
    const auto courses = get(c.lib->courses());
    QCOMPARE(courses.size(), 3);
    QCOMPARE(courses[0].code, QStringLiteral("c2")); // manifest order
    QCOMPARE(courses[1].done, 2);
    // lessonCount keeps the manifest's 9 for c1, although only three c1 lessons are stored.
    QCOMPARE(courses[1].lessonCount, 9);             // manifest's number, even if it disagrees
    QCOMPARE(courses[1].moduleCount, 2);
    const auto ofArea = get(c.lib->coursesOfArea(QStringLiteral("a1673")));
    QCOMPARE(ofArea.size(), 2);
    QCOMPARE(ofArea[1].done, 2);
    // An unknown area yields an empty list, not a failure.
    QVERIFY(get(c.lib->coursesOfArea(QStringLiteral("nada"))).isEmpty());
    const auto single = get(c.lib->course(QStringLiteral("c1")));
    QVERIFY(single.has_value());
    // The single lookup reports 0 even though c1 has two completions.
    QCOMPARE(single->done, 0); // this lookup never counts
    QVERIFY(!get(c.lib->course(QStringLiteral("zz"))).has_value());
    const auto byCode = get(c.lib->coursesByCode());
    // Keys come back as c1, c2, c3, unlike the manifest order c2, c1, c3 used by courses().
    QCOMPARE(byCode.keys(), (QList<QString>{"c1", "c2", "c3"}));
    QCOMPARE(byCode[QStringLiteral("c1")].done, 2);
}

// Module order follows the manifest array (m2 before m1), not the code.
void TestLibrary::modulesAndLessons() {
    Catalogue c(standardLessons());
    const auto modules = get(c.lib->modulesOfCourse(QStringLiteral("c1")));
    QCOMPARE(modules.size(), 2);
    QCOMPARE(modules[0].code, QStringLiteral("m2")); // by position in the manifest
    QCOMPARE(modules[1].lessonCount, 2);
    QCOMPARE(modules[1].cover(), QStringLiteral("assets/content/covers/mod-m1.webp"));
    QVERIFY(get(c.lib->module(QStringLiteral("m1"))).has_value());
    QVERIFY(!get(c.lib->module(QStringLiteral("mx"))).has_value());
    // A score of 0.3 still marks l2 completed; the score does not gate completion.
    QVERIFY(get(c.lib->markCompleted(QStringLiteral("l2"), 0.3)));
    const auto lessons = get(c.lib->lessonsOfModule(QStringLiteral("m1")));
    QCOMPARE(slugs(lessons), (QStringList{"l1", "l2"}));
    QVERIFY(!lessons[0].completed);
    QVERIFY(lessons[1].completed);
    // l2 names no area itself; a1673 comes from its course c1.
    QCOMPARE(lessons[1].area, QStringLiteral("a1673"));
    QCOMPARE(lessons[1].readingMinutes, 7);
    QVERIFY(lessons[1].own);
}

void TestLibrary::lessonRecordAndLookups() {
    Json l = lesson(1, "l1", "c1", "m1", 1);
    // Two of the four block entries are objects; the number and the bare string are dropped by
    // blocks().
    l["payload"]["blocks"] = Json::parse(R"([{"type":"text","text":"a"}, 3, "x", {"type":"list"}])");
    l["credits"] = Json::parse(R"({"content/images/a.webp": {"author": "Ana"}})");
    l["has_assets"] = true;
    Catalogue c(std::vector<Json>{l, lesson(2, "l2", "c1", "m1", 2)});
    const auto found = get(c.lib->lesson(QStringLiteral("l1")));
    QVERIFY(found.has_value());
    QCOMPARE(found->title, QStringLiteral("Lección l1"));
    QCOMPARE(found->module, QStringLiteral("m1"));
    QVERIFY(found->hasAssets);
    QCOMPARE(found->blocks().size(), size_t(2)); // non-objects dropped
    QCOMPARE(found->meta().value("title", ""), std::string("Lección l1"));
    // One image key in the credits object gives one entry.
    QCOMPARE(found->credits.size(), size_t(1));
    QVERIFY(!get(c.lib->lesson(QStringLiteral("nope"))).has_value());
    const auto byId = get(c.lib->summaryOfId(2));
    QVERIFY(byId.has_value());
    QCOMPARE(byId->slug, QStringLiteral("l2"));
    // An unknown numeric id gives an empty optional, like an unknown slug.
    QVERIFY(!get(c.lib->summaryOfId(99)).has_value());
    // coverOf is static and builds the path from the slug alone, with no database call.
    QCOMPARE(Library::coverOf(QStringLiteral("l2")), QStringLiteral("assets/content/covers/l2.webp"));
}

// Each row names a slug and its expected neighbour ids, where 0 stands for an empty optional
// through value_or(0). l2 sits at position 2 in m1, and its next is l3 at position 3 in m2, so
// neighbours follow course position across module borders.
void TestLibrary::neighboursRunAcrossModules_data() {
    QTest::addColumn<QString>("slug");
    QTest::addColumn<int>("previous"); // 0: nothing
    QTest::addColumn<int>("next");
    QTest::newRow("first of course") << "l1" << 0 << 2;
    QTest::newRow("into next module") << "l2" << 1 << 3;
    QTest::newRow("last of course") << "l3" << 2 << 0;
    QTest::newRow("alone in course") << "l4" << 0 << 0;
    QTest::newRow("same position is never a neighbour") << "t1" << 0 << 0;
    QTest::newRow("unknown") << "zz" << 0 << 0;
}

void TestLibrary::neighboursRunAcrossModules() {
    QFETCH(QString, slug);
    QFETCH(int, previous);
    QFETCH(int, next);
    auto lessons = standardLessons();
    // t1 and t2 share course "tie" and position 4. The row for t1 expects neither to count as the
    // other's neighbour.
    lessons.push_back(lesson(10, "t1", "tie", "", 4));
    lessons.push_back(lesson(11, "t2", "tie", "", 4));
    Catalogue c(lessons);
    // An unknown slug answers with empty optionals rather than failing the task.
    const auto p = get(c.lib->previousLessonId(slug));
    const auto n = get(c.lib->nextLessonId(slug));
    QCOMPARE(p.value_or(0), previous);
    QCOMPARE(n.value_or(0), next);
}

// The first upcoming lesson is the first one not completed. After l6, l4 leads because c2 precedes
// c1 in the manifest. Once all six are completed nothing is upcoming, and the totals are 6 lessons
// and 72 minutes.
void TestLibrary::nextUpcomingOrder() {
    Catalogue c(standardLessons());
    // l6's course is not in the catalogue: no course position, so it sorts first.
    QCOMPARE(get(c.lib->nextUpcoming())->slug, QStringLiteral("l6"));
    QVERIFY(get(c.lib->markCompleted(QStringLiteral("l6"), 1)));
    QCOMPARE(get(c.lib->nextUpcoming())->slug, QStringLiteral("l4")); // c2 comes first in the manifest
    for (const char* s : {"l1", "l2", "l3", "l4", "l5"}) QVERIFY(get(c.lib->markCompleted(QString::fromUtf8(s), 1)));
    QVERIFY(!get(c.lib->nextUpcoming()).has_value());
    QCOMPARE(get(c.lib->completedCount()), 6);
    QCOMPARE(get(c.lib->lessonCount()), 6);
    QCOMPARE(get(c.lib->totalMinutes()), 5 + 7 + 11 + 13 + 17 + 19);
}

void TestLibrary::emptyCatalogueFigures() {
    // A package without lessons is refused by the seeding, so the rows go after a good seed.
    Catalogue c(standardLessons());
    // db().task runs the lambda on the library's connection. Rows are removed directly, bypassing
    // any library call.
    QVERIFY(testkit::await(c.lib->db().task<bool>([](Connection& db) { db.exec("DELETE FROM lessons"); return true; })).ok());
    QCOMPARE(get(c.lib->totalMinutes()), 0);
    QCOMPARE(get(c.lib->lessonCount()), 0);
    QVERIFY(!get(c.lib->nextUpcoming()).has_value());
}

// Walks one slug through open, complete, reopen, lower score, unmark and higher score. Checks are
// made after each step on the completed flag and on best_score as read straight from the progress
// table.
void TestLibrary::progressRules() {
    Catalogue c(standardLessons());
    auto& lib = *c.lib;
    const QString s = QStringLiteral("l1");
    QVERIFY(!get(lib.isCompleted(s)));
    QVERIFY(!get(lib.isCompleted(QStringLiteral("nunca"))));
    // Unmarking a slug with no progress row still reports success.
    QVERIFY(get(lib.unmarkCompleted(QStringLiteral("sin-fila"))));
    auto best = [&](const QString& slug) {
        return get(lib.db().task<double>([slug](Connection& db) {
            auto st = db.prepare("SELECT best_score FROM progress WHERE slug = ?");
            st.bind(1, slug);
            // -2 means no progress row and -1 means a row with a NULL best_score. Otherwise the
            // stored score is returned.
            return st.step() ? (st.isNull(0) ? -1.0 : st.real(0)) : -2.0;
        }));
    };
    QCOMPARE(best(QStringLiteral("sin-fila")), -2.0); // unmark created nothing
    QVERIFY(get(lib.markOpened(s)));
    // Opening creates the row but leaves the score NULL.
    QCOMPARE(best(s), -1.0);
    QVERIFY(get(lib.markCompleted(s, 0.8)));
    QVERIFY(get(lib.isCompleted(s)));
    QVERIFY(get(lib.markOpened(s))); // opening again keeps it completed
    QVERIFY(get(lib.isCompleted(s)));
    QVERIFY(get(lib.markCompleted(s, 0.5)));
    // A lower score does not replace the best one: 0.5 after 0.8 leaves 0.8.
    QCOMPARE(best(s), 0.8);
    QVERIFY(get(lib.unmarkCompleted(s)));
    QVERIFY(!get(lib.isCompleted(s)));
    // Unmarking clears completion but keeps the best score.
    QCOMPARE(best(s), 0.8);
    QVERIFY(get(lib.markCompleted(s, 0.6)));
    QCOMPARE(best(s), 0.8);
    QVERIFY(get(lib.markCompleted(s, 0.9)));
    // Only a higher score replaces the best: 0.9 beats 0.8.
    QCOMPARE(best(s), 0.9);
    // A first completion without opening stores the score itself.
    QVERIFY(get(lib.markCompleted(QStringLiteral("l2"), 0.25)));
    QCOMPARE(best(QStringLiteral("l2")), 0.25);
    // Progress of a slug that left the catalogue still counts.
    QVERIFY(get(lib.markCompleted(QStringLiteral("retirada"), 1.0)));
    // l1, l2 and "retirada" are completed, so the count is 3 even though "retirada" is in no
    // lesson record.
    QCOMPARE(get(lib.completedCount()), 3);
}

// Milliseconds always print as three digits. A nonzero micro value adds three more, zero-padded,
// so 250 ms with 7 gives ".250007" and 0 adds nothing.
void TestLibrary::openedAtFormat_data() {
    QTest::addColumn<int>("micro");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no microseconds") << 0 << QStringLiteral("2025-03-07T09:05:03.250");
    QTest::newRow("microseconds") << 417 << QStringLiteral("2025-03-07T09:05:03.250417");
    QTest::newRow("leading zeros") << 7 << QStringLiteral("2025-03-07T09:05:03.250007");
}

void TestLibrary::openedAtFormat() {
    QFETCH(int, micro);
    QFETCH(QString, expected);
    const QDateTime when(QDate(2025, 3, 7), QTime(9, 5, 3, 250));
    QCOMPARE(progressTimestamp(when, micro), expected);
    // The current time cannot be fixed, so only the shape is checked: three or six fraction
    // digits.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(\\d{3})?$"));
    QVERIFY(form.match(progressTimestampNow()).hasMatch());
}

// Three calls are issued without waiting. Their callbacks arrive in issue order, and the check
// sees the lesson completed because the open that follows the completion keeps it completed.
void TestLibrary::operationsRunInIssueOrder() {
    Catalogue c(standardLessons());
    QObject ctx;
    QStringList order;
    std::optional<bool> completed;
    // then() ties each callback to ctx, so answers are delivered only while ctx exists.
    c.lib->markCompleted(QStringLiteral("l1"), 1).then(&ctx, [&](Result<bool>) { order << "complete"; });
    c.lib->markOpened(QStringLiteral("l1")).then(&ctx, [&](Result<bool>) { order << "open"; });
    c.lib->isCompleted(QStringLiteral("l1")).then(&ctx, [&](Result<bool> r) { order << "check"; completed = r.value(); });
    // Spins the event loop until the last callback has set completed, so all three answers have
    // arrived.
    QVERIFY(testkit::waitUntil([&] { return completed.has_value(); }));
    QCOMPARE(order, (QStringList{"complete", "open", "check"}));
    QVERIFY(*completed);

    // A receiver destroyed before the answer hears nothing.
    bool heard = false;
    {
        QObject gone;
        // gone is destroyed at the end of this block, before the areas answer can arrive.
        c.lib->areas().then(&gone, [&](auto) { heard = true; });
    }
    QVERIFY(get(c.lib->lessonCount()) > 0); // drains the queue
    // Delivers any callback still queued before heard is checked.
    QCoreApplication::processEvents();
    QVERIFY(!heard);
}

// A query of one letter, after trimming, returns nothing. Matches in a title come before text
// matches, then course code and position decide: b-texto (course ca) precedes a-texto (course cb).
// The length check sees the percent sign, so "%x" is searched as "x" and misses every lesson,
// while "%í" is searched as one letter.
void TestLibrary::searchRules_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one letter") << "a" << QStringList{};
    QTest::newRow("one letter spaced") << "  r  " << QStringList{};
    QTest::newRow("title first, then course and position") << "rodillo" << QStringList{"z-rodillo", "b-texto", "a-texto"};
    QTest::newRow("capitals and spaces") << "  RODILLO " << QStringList{"z-rodillo", "b-texto", "a-texto"};
    QTest::newRow("accented capital found through text") << "ácido" << QStringList{"acento"};
    QTest::newRow("underscore is a wildcard") << "r_dillo" << QStringList{"z-rodillo", "b-texto", "a-texto"};
    QTest::newRow("percent stripped") << "%x" << QStringList{};
    // The lesson with "í" comes first; folded, the letter is "i", which every other title holds.
    QTest::newRow("percent stripped, letter matches") << "%í" << QStringList{"marcas", "acento", "b-texto", "a-texto", "z-rodillo"};
    QTest::newRow("markup removed") << "negrita cursiva" << QStringList{"marcas"};
    QTest::newRow("backslash-n is a space") << "línea siguiente" << QStringList{"marcas"};
    QTest::newRow("reinforcements not searched") << "escondido" << QStringList{};
    QTest::newRow("miss") << "zzzz" << QStringList{};
}

void TestLibrary::searchRules() {
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    // z-rodillo matches by title, a-texto in a text block and b-texto in a list item. This gives
    // the three kinds of match the ordering rows rely on.
    Json rodillo = lesson(1, "z-rodillo", "zz", "", 1, 5, "El Rodillo correcto");
    Json texto1 = lesson(2, "a-texto", "cb", "", 2, 5, "Herramientas");
    texto1["payload"]["blocks"] = Json::parse(R"([{"type":"text","text":"Usá un rodillo de lana."}])");
    Json texto2 = lesson(3, "b-texto", "ca", "", 1, 5, "Otra herramienta");
    texto2["payload"]["blocks"] = Json::parse(R"([{"type":"list","items":[{"text":"rodillo"}]}])");
    Json acento = lesson(4, "acento", "aa", "", 1, 5, "ÁCIDO muriático");
    Json marcas = lesson(5, "marcas", "zz", "", 9, 5, "Marcas");
    // In the raw JSON "\\n" stores a backslash and n, not a newline, which the search treats as a
    // space.
    marcas["payload"]["blocks"] = Json::parse(R"([{"type":"text","text":"**negrita** *cursiva* línea\\nsiguiente"}])");
    // Reinforcement blocks hold "escondido" only to show they are left out of the search.
    marcas["payload"]["reinforcements"] = Json::parse(R"([{"type":"text","text":"escondido"}])");
    Catalogue c({rodillo, texto1, texto2, acento, marcas});
    const QStringList found = slugs(get(c.lib->search(query)));
    // Prints the actual list before the comparison, so a wrong order is visible in the log.
    if (found != expected) qWarning() << found;
    QCOMPARE(found, expected);
}

// Credits are grouped by author. A credit without an author goes under "Sin autor", and a numeric
// author becomes its text "12345". The non-object entry z and lesson l3's array of credits add
// nothing. Ana collects x from l1 and w from l2.
void TestLibrary::creditsIndexGroupsByAuthor() {
    Json a = lesson(1, "l1", "c1", "m1", 1);
    a["credits"] = Json::parse(R"({"content/images/x.webp": {"author": "Ana", "title": "Rodillo", "license": "CC BY", "src": "Foto", "page": "p"},
                                   "content/images/y.webp": {"title": "Sin firma"},
                                   "content/images/z.webp": "no es objeto"})");
    Json b = lesson(2, "l2", "c1", "m1", 2);
    b["credits"] = Json::parse(R"({"content/images/x.webp": {"author": 12345}, "content/images/w.webp": {"author": "Ana"}})");
    Json d = lesson(3, "l3", "c1", "m1", 3);
    d["credits"] = Json::parse(R"([1, 2])");
    Catalogue c({a, b, d});
    const auto index = get(c.lib->creditsIndex());
    QCOMPARE(index.size(), 3);
    QCOMPARE(index[0].first, QStringLiteral("Ana"));
    QCOMPARE(index[1].first, QStringLiteral("Sin autor"));
    QCOMPARE(index[2].first, QStringLiteral("12345"));
    QCOMPARE(index[0].second.size(), 2);
    const auto& first = index[0].second[0];
    QCOMPARE(first.value("file"), QStringLiteral("content/images/x.webp"));
    QCOMPARE(first.value("lesson"), QStringLiteral("l1"));
    QCOMPARE(first.value("license"), QStringLiteral("CC BY"));
    QCOMPARE(index[0].second[1].value("lesson"), QStringLiteral("l2"));
    // A field the credit does not have reads as a null QString.
    QCOMPARE(index[1].second[0].value("page"), QString());
    // The same image file shows up twice when two lessons credit it, once per author group.
    QCOMPARE(index[2].second[0].value("file"), QStringLiteral("content/images/x.webp")); // same image, second lesson

    // A catalogue whose lessons carry no credits gives an empty index.
    Catalogue none(std::vector<Json>{lesson(1, "l1", "c1", "m1", 1)});
    QVERIFY(get(none.lib->creditsIndex()).isEmpty());
}

// parseCredits always yields an object. Empty, list or broken text gives an empty one, while an
// object keeps every key, including "b" whose value is not an object.
void TestLibrary::parseCreditsCases_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("entries");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("list") << "[1]" << 0;
    QTest::newRow("broken") << "{" << 0;
    QTest::newRow("object") << R"({"a": {}, "b": 1})" << 2;
}

void TestLibrary::parseCreditsCases() {
    QFETCH(QString, text);
    QFETCH(int, entries);
    const Json j = parseCredits(text);
    QVERIFY(j.is_object());
    QCOMPARE(int(j.size()), entries);
}

// Blank entries in previos are dropped, the fractional stage number 2.7 becomes 2, and a stage's
// non-object course entry is skipped.
void TestLibrary::routesReadingRules() {
    Catalogue c(standardLessons());
    const auto routes = get(c.lib->routes());
    QCOMPARE(routes.size(), 1);
    QCOMPARE(routes[0].previos, (QStringList{"a", "b"}));
    QCOMPARE(routes[0].etapas.size(), 1);
    QCOMPARE(routes[0].etapas[0].n, 2);                 // 2.7 truncated
    QCOMPARE(routes[0].etapas[0].courses.size(), 1);    // the text entry is skipped
    QCOMPARE(routes[0].etapas[0].courses[0].course, QStringLiteral("c1"));

    Json noLists = Json::parse(R"({"generated_at": "n", "areas": [], "courses": [], "modules": []})");
    // The seeding refuses a package without lessons, so one lesson goes in even though only the
    // lists are checked.
    Catalogue bare({lesson(1, "l1", "c1", "m1", 1)}, noLists); // a package needs at least one lesson
    QVERIFY(get(bare.lib->routes()).isEmpty());
    // A manifest without routes or tools keys gives empty lists, not failures.
    QVERIFY(get(bare.lib->tools()).isEmpty());
}

// The engine must be exactly "spreadsheet": "Spreadsheet" is not a sheet. est_minutes 12.9 reads
// as 12, and max_rows -3 still yields a row limit of 50. A sheet with no name is called "Hoja",
// and the numeric cell 3 becomes the text "3".
void TestLibrary::toolsReadingRules() {
    Catalogue c(standardLessons());
    const auto tools = get(c.lib->tools());
    QCOMPARE(tools.size(), 2);
    const ToolSpec& sheet = tools[0];
    QVERIFY(sheet.esHoja());
    QCOMPARE(sheet.estMinutes, 12);
    QCOMPARE(sheet.rowLimit(), 50);
    QCOMPARE(sheet.colLimit(), 10);
    QCOMPARE(sheet.outputExt, QStringLiteral("txt"));
    QCOMPARE(sheet.sheets.size(), 1);
    QCOMPARE(sheet.sheets[0].name, QStringLiteral("Hoja"));
    QCOMPARE(sheet.sheets[0].cells[0], (std::pair<QString, QString>{"A1", "3"}));
    const ToolSpec& doc = tools[1];
    QVERIFY(!doc.esHoja()); // capital S
    // The blank tone " " is dropped.
    QCOMPARE(doc.tones, (QStringList{"formal", "cercano"}));
    // The bare string "texto" among templates is skipped, leaving one template.
    QCOMPARE(doc.templates.size(), 1);
    QCOMPARE(doc.templates[0].campos.size(), 2);
    // requerido given as the string "true" reads as false; only the boolean true sets it.
    QVERIFY(!doc.templates[0].campos[0].requerido);
    QVERIFY(doc.templates[0].campos[1].requerido);
    // Options drop the empty string but keep " ", unlike tones, where " " is dropped.
    QCOMPARE(doc.templates[0].campos[1].opciones, (QStringList{"a", " "}));
    QCOMPARE(doc.templates[0].campos[0].tipo, QStringLiteral("text"));
}

// Each row stores a value with one field of the wrong kind or broken JSON. Reading the whole list
// must then fail, not return the entries that parsed.
void TestLibrary::wrongKindFailsWholeListAndRetryReadsAgain_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::newRow("route position text") << "routes" << R"([{"name": "a"}, {"position": "uno"}])";
    QTest::newRow("route previos not list") << "routes" << R"([{"previos": "a"}])";
    QTest::newRow("stage n text") << "routes" << R"([{"etapas": [{"n": "2"}]}])";
    QTest::newRow("route json broken") << "routes" << R"([{)";
    QTest::newRow("tool max_fields text") << "tools" << R"([{"max_fields": "diez"}])";
    QTest::newRow("tool cells not object") << "tools" << R"([{"example": {"sheets": [{"cells": [1]}]}}])";
    QTest::newRow("tool tags not list") << "tools" << R"([{"tags": "x"}])";
    QTest::newRow("field filas text") << "tools" << R"([{"templates": [{"campos": [{"filas": "3"}]}]}])";
}

void TestLibrary::wrongKindFailsWholeListAndRetryReadsAgain() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    Catalogue c(standardLessons());
    // setMeta replaces the seeded routes or tools text under the same key before the first read.
    QVERIFY(get(c.lib->db().setMeta(key, stored)));
    auto read = [&] {
        return key == QLatin1String("routes") ? testkit::await(c.lib->routes()).ok() : testkit::await(c.lib->tools()).ok();
    };
    QVERIFY(!read());
    // Writing a valid list afterwards makes the next read succeed, showing that the failed read
    // left nothing cached.
    QVERIFY(get(c.lib->db().setMeta(key, QStringLiteral("[{\"name\": \"ok\"}]"))));
    QVERIFY(read()); // nothing was kept from the failure
}

// After one successful read, later changes to the stored text are ignored, including broken JSON,
// for both routes and tools.
void TestLibrary::listsAreCachedAfterSuccess() {
    Catalogue c(standardLessons());
    QCOMPARE(get(c.lib->routes()).size(), 1);
    QVERIFY(get(c.lib->db().setMeta(QStringLiteral("routes"), QStringLiteral("[]"))));
    QCOMPARE(get(c.lib->routes()).size(), 1); // read once per run
    QCOMPARE(get(c.lib->tools()).size(), 2);
    QVERIFY(get(c.lib->db().setMeta(QStringLiteral("tools"), QStringLiteral("{"))));
    QCOMPARE(get(c.lib->tools()).size(), 2);
}

// The courses query fails as a whole when one column holds a value of the wrong kind. The failure
// keeps a user-facing message, while the detail names the column.
void TestLibrary::queryFailsOnWrongColumnKind() {
    Catalogue c(standardLessons());
    QVERIFY(get(c.lib->db().task<bool>([](Connection& db) {
        db.exec("UPDATE courses SET name = 42 WHERE code = 'c1'");       // TEXT affinity turns it into '42'
        // minutes becomes text that cannot read as a number; this is the change that breaks the
        // query.
        db.exec("UPDATE courses SET minutes = 'mucho' WHERE code = 'c1'");
        return true;
    })));
    auto r = testkit::await(c.lib->courses());
    QVERIFY(!r.ok());
    QVERIFY(r.error().startsWith(QStringLiteral("La base de datos de la carpeta ")));
    QVERIFY(r.failureInfo().detail.contains(QStringLiteral("minutes")));
}

// Runs the slots with a QCoreApplication and no GUI; the event loop still delivers the then()
// callbacks.
QTEST_GUILESS_MAIN(TestLibrary)
#include "tst_library.moc"

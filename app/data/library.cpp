/*
 * Gives the GUI its view of the lesson database. Each query is wrapped as a DbTask run on the
 * database connection's thread. A task captures the current learner when it is created, so it uses
 * that learner even if another is chosen before it runs. load opens the database, then on its
 * thread runs the seeding check and reads the learners. On a corrupt database it sets the file
 * aside once and retries, rescuing what progress it can from the old file. The learner list is
 * cached in m_people under a mutex and refreshed by learnerJob after each learner change. Routes
 * and tools are decoded from meta once per Library.
 */
#include "data/library.h"
#include "data/search_fold.h"

#include "data/json_limits.h"
#include "data/manager_pin.h"
#include "data/home_summary.h"
#include "data/progress_rescue.h"

#include <QRegularExpression>
#include <QUuid>

#include <QDateTime>
#include <QHash>
#include <atomic>
#include <chrono>
#include <exception>

namespace corvessa {

namespace {

// ?1 is the learner, and callers append a WHERE that uses ?2. The LEFT JOIN keeps lessons without
// a progress row, and COALESCE reads them as not completed.
constexpr const char* kSummarySelect =
    "SELECT l.id, l.slug, l.course, l.area, l.position, l.title, l.objective, l.reading_minutes, l.own,"
    " COALESCE(p.completed, 0) AS completed FROM lessons l LEFT JOIN progress p ON p.learner = ?1 AND p.slug = l.slug";

constexpr const char* kCourseSelect =
    "SELECT c.code, c.area, c.name, c.description, c.module_count, c.lesson_count, c.minutes,"
    " (SELECT COUNT(*) FROM lessons l JOIN progress p ON p.learner = ?1 AND p.slug = l.slug"
    "  WHERE l.course = c.code AND p.completed = 1) AS done FROM courses c";

LessonSummary summaryRow(const Statement& st) {
    LessonSummary s;
    s.id = st.integer(0);
    s.slug = st.text(1);
    s.course = st.text(2);
    s.area = st.text(3);
    s.position = st.integer(4);
    s.title = st.text(5);
    s.objective = st.text(6);
    s.readingMinutes = st.integer(7);
    // Compared with 1, so any other stored value reads as false.
    s.own = st.integer(8) == 1;
    s.completed = st.integer(9) == 1;
    return s;
}

Course courseRow(const Statement& st, bool withDone) {
    Course c;
    c.code = st.text(0);
    c.area = st.text(1);
    c.name = st.text(2);
    c.description = st.text(3);
    c.moduleCount = st.integer(4);
    c.lessonCount = st.integer(5);
    c.minutes = st.integer(6);
    // Queries without the done column pass false, and done stays 0.
    c.done = withDone ? st.integer(7) : 0;
    return c;
}

CourseModule moduleRow(const Statement& st) {
    CourseModule m;
    m.code = st.text(0);
    m.course = st.text(1);
    m.name = st.text(2);
    m.description = st.text(3);
    m.lessonCount = st.integer(4);
    return m;
}

QList<LessonSummary> summaries(Statement& st) {
    QList<LessonSummary> out;
    while (st.step()) out << summaryRow(st);
    return out;
}

QList<Course> courseList(Connection& db, std::int64_t learner, const QString* area) {
    std::string sql = kCourseSelect;
    // A null area lists every course. The area form binds ?2 and keeps the same position order.
    sql += area ? " WHERE c.area = ?2 ORDER BY c.position" : " ORDER BY c.position";
    auto st = db.prepare(sql.c_str());
    st.bind(1, learner);
    if (area) st.bind(2, *area);
    QList<Course> out;
    while (st.step()) out << courseRow(st, true);
    return out;
}

QList<Area> areaList(Connection& db) {
    auto st = db.prepare(
        "SELECT a.code, a.name, a.description, a.course_count,"
        " (SELECT COUNT(*) FROM lessons l WHERE l.area = a.code) AS lesson_count,"
        " (SELECT COALESCE(SUM(l.reading_minutes), 0) FROM lessons l WHERE l.area = a.code) AS minutes"
        " FROM areas a ORDER BY a.position");
    QList<Area> out;
    while (st.step()) {
        Area a;
        a.code = st.text(0);
        a.name = st.text(1);
        a.description = st.text(2);
        a.courseCount = st.integer(3);
        a.lessonCount = st.integer(4);
        a.minutes = st.integer(5);
        out << a;
    }
    return out;
}

std::optional<LessonSummary> nextUpcomingRow(Connection& db, std::int64_t learner) {
    // Orders by course position, then lesson position. Because of the LEFT JOIN, a lesson whose
    // course row is missing has a NULL course position, which SQLite's ascending order puts first.
    auto st = db.prepare((std::string(kSummarySelect) +
                          " LEFT JOIN courses c ON c.code = l.course WHERE COALESCE(p.completed, 0) = 0"
                          " ORDER BY c.position, l.position LIMIT 1").c_str());
    st.bind(1, learner);
    if (!st.step()) return std::nullopt;
    return summaryRow(st);
}

// The lesson the continue card offers: the one last opened when it is unfinished; else the next
// unfinished one of its course (after it, then from the course's start); else the catalogue's next.
// Openings of lessons that have left the catalogue are passed over.
std::optional<LessonSummary> continueRow(Connection& db, std::int64_t learner) {
    auto last = db.prepare(
        "SELECT l.slug, l.course, l.position, COALESCE(p.completed, 0) FROM progress p JOIN lessons l ON l.slug = p.slug"
        " WHERE p.learner = ? AND p.opened_at IS NOT NULL ORDER BY p.opened_at DESC, p.rowid DESC LIMIT 1");
    last.bind(1, learner);
    if (last.step()) {
        const QString slug = last.text(0);
        const QString course = last.text(1);
        const std::int64_t position = last.integer(2);
        const bool completed = last.integer(3) == 1;
        if (!completed) {
            // An unfinished last lesson is read again through the summary select, to get every
            // column the card shows.
            auto st = db.prepare((std::string(kSummarySelect) + " WHERE l.slug = ?2 LIMIT 1").c_str());
            st.bind(1, learner).bind(2, slug);
            if (st.step()) return summaryRow(st);
        }
        auto st = db.prepare((std::string(kSummarySelect) +
                              " WHERE l.course = ?2 AND COALESCE(p.completed, 0) = 0"
                              " ORDER BY l.position <= ?3, l.position LIMIT 1").c_str());
        st.bind(1, learner).bind(2, course).bind(3, position);
        if (st.step()) return summaryRow(st);
    }
    return nextUpcomingRow(db, learner);
}

std::int64_t scalarOf(Connection& db, const char* sql, std::optional<std::int64_t> learner = std::nullopt) {
    auto st = db.prepare(sql);
    // Only the per-learner query has a ?1 to bind. Without a result row the value is 0.
    if (learner) st.bind(1, *learner);
    return st.step() ? st.integer(0) : 0;
}

template <class T, class Read>
QList<T> cachedList(std::optional<QList<T>>& cache, Connection& db, const char* key, Read read) {
    // The first call decodes the meta value, or empty text when the key is absent, into the shared
    // cache. Later calls return copies of it without reading meta again.
    if (!cache) cache = read(AppDb::readMeta(db, QString::fromLatin1(key)).value_or(QString()));
    return *cache;
}

std::optional<std::int64_t> neighbour(Connection& db, const QString& slug, bool forward) {
    auto me = db.prepare("SELECT id, course, position FROM lessons WHERE slug = ? LIMIT 1");
    me.bind(1, slug);
    if (!me.step()) return std::nullopt;
    const QString course = me.text(1);
    const std::int64_t position = me.integer(2);
    // Neighbours are found by position within the same course only. At either end of the course,
    // or for an unknown slug, there is none.
    auto st = db.prepare(forward
        ? "SELECT id FROM lessons WHERE course = ? AND position > ? ORDER BY position ASC LIMIT 1"
        : "SELECT id FROM lessons WHERE course = ? AND position < ? ORDER BY position DESC LIMIT 1");
    st.bind(1, course).bind(2, position);
    if (!st.step()) return std::nullopt;
    return st.integer(0);
}

// Progress reports are where a reseed can stop: once the program is ending, the next report
// gives up and the transaction rolls back, so the database thread ends soon after the window.
void reportOrStop(const ProgressFn& progress, double fraction) {
    // The closing check comes before the report, so even a caller without a progress function can
    // be stopped.
    if (AppDb::closing()) throw UserError(QStringLiteral("El programa se cerró mientras se preparaban las lecciones."));
    if (progress) progress(fraction);
}

} // namespace

QString progressTimestamp(const QDateTime& when, int microseconds) {
    QString text = when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // The three extra digits are the microseconds below the millisecond, so .123 with 45 gives
    // ".123045". A zero remainder adds nothing, and ".123" still sorts before every ".123xxx" as
    // text.
    if (microseconds != 0) text += QStringLiteral("%1").arg(microseconds, 3, 10, QLatin1Char('0'));
    return text;
}

QString progressTimestampNow() {
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    // Example: since = 1000123456 µs gives 1000123 ms and 456 left over.
    return progressTimestamp(QDateTime::fromMSecsSinceEpoch(since / 1000), int(since % 1000));
}

void Library::load(QObject* ctx, std::function<void(double)> progress,
                   std::function<void(Result<std::shared_ptr<Library>>)> done) {
    // An empty setAside marks the first attempt, the only one allowed to recover.
    loadAttempt(QPointer<QObject>(ctx), std::move(progress), std::move(done), QString());
}

// One attempt; a damaged database is set aside once and the attempt repeated on a new file.
void Library::loadAttempt(QPointer<QObject> guard, std::function<void(double)> progress,
                          std::function<void(Result<std::shared_ptr<Library>>)> done, QString setAside) {
    using LoadResult = Result<std::shared_ptr<Library>>;
    // Only the first attempt may recover. A retry carries the set-aside path, so a second
    // corruption is reported, not looped on.
    const bool mayRecover = setAside.isEmpty();
    // The package check runs on the database's thread straight after the open. Its outcome is read
    // at once when it is ready, or else by a job that the queue runs after it.
    struct Seeding {
        bool seeded = false;
        RescuedProgress rescued;
        QList<Learner> learners;
        std::int64_t current = kFirstLearner;
        std::exception_ptr error;
        // The seed job writes the fields above and then stores finished with release. A reader
        // that sees true with acquire also sees those fields.
        std::atomic<bool> finished{false}; // set last, after the outcome above

        Result<bool> outcome(const QString& path) const {
            if (!error) return Result<bool>::success(seeded);
            try {
                // Rethrowing is how a stored exception_ptr is turned back into failure details
                // that name the database path.
                std::rethrow_exception(error);
            } catch (...) {
                return Result<bool>::failure(describeFailure(std::current_exception(), path));
            }
        }
    };
    auto seeding = std::make_shared<Seeding>();
    auto report = [guard, progress](double fraction) {
        // Progress reports from the database thread are handed to the guarded object's thread
        // before the caller's function runs.
        deliver(guard, [progress, fraction] { if (progress) progress(fraction); });
    };
    // Runs on the database thread. Every exception is captured in seeding, not thrown, and
    // finished is set whether it succeeded or not.
    auto seed = [seeding, report, setAside](Connection& c) {
        try {
            // A new file in place of a damaged one: first what can still be read of the old one.
            if (!setAside.isEmpty()) seeding->rescued = rescueProgress(c, setAside);
            seeding->seeded = seedIfNeeded(c, [report](double f) { reportOrStop(report, f); });
            // Read here so that the start can choose between the picker and home without a round trip.
            seeding->learners = learners::readAll(c, false);
            // lastUsed runs after readAll and falls back to the first active learner, so the
            // chosen id comes from the same moment as the list.
            seeding->current = learners::lastUsed(c);
        } catch (...) {
            seeding->error = std::current_exception();
        }
        seeding->finished.store(true, std::memory_order_release);
    };
    AppDb::instance(guard.data(), [guard, progress, done, setAside, mayRecover, seeding](Result<std::shared_ptr<AppDb>> opened) {
        if (!opened.ok()) {
            // A failed open leads to a retry only on the first attempt and only for a corruption
            // code. Other failures go straight to done.
            if (!mayRecover || !isCorrupt(opened.failureInfo().sqliteCode)) {
                done(LoadResult::failure(opened.failureInfo()));
                return;
            }
            try {
                const QString aside = AppDb::setAside(AppDb::defaultPath());
                // The retry sets up its own Seeding, and its seed job rescues progress from the
                // file just set aside.
                loadAttempt(guard, progress, done, aside);
            } catch (...) {
                done(LoadResult::failure(describeFailure(std::current_exception(), AppDb::defaultPath())));
            }
            return;
        }
        auto db = opened.value();
        auto library = std::make_shared<Library>(db);
        library->m_setAsideFile = setAside;
        // On success, copies the seeding results into the new Library before handing it over. A
        // corrupt-database failure during seeding closes this connection, forgets the shared
        // instance so the retry opens a new one, sets the file aside and tries again.
        auto settle = [guard, progress, library, db, done, mayRecover, seeding](Result<bool> seeded) {
            if (seeded.ok()) {
                library->m_rescued = seeding->rescued;
                library->m_people->known = seeding->learners;
                library->m_people->current = seeding->current;
                done(LoadResult::success(library));
                return;
            }
            if (!mayRecover || !isCorrupt(seeded.failureInfo().sqliteCode)) {
                done(LoadResult::failure(seeded.failureInfo()));
                return;
            }
            AppDb::forgetInstance();
            db->closeAndSetAside(guard.data(), [guard, progress, done](Result<QString> aside) {
                if (!aside.ok()) done(LoadResult::failure(aside.failureInfo()));
                else loadAttempt(guard, progress, done, aside.value());
            });
        };
        // Usually the check has finished by the time the GUI thread gets here: no need to ask the
        // database's thread for its outcome, which would wait for a core to run it.
        if (seeding->finished.load(std::memory_order_acquire)) {
            settle(seeding->outcome(db->path()));
            return;
        }
        // The seed job has not finished yet: a job posted behind it on the database queue reads
        // its outcome there and delivers it to the GUI thread.
        db->post([guard, settle, seeding, path = db->path()](Connection&) {
            deliver(guard, [settle, result = seeding->outcome(path)] { settle(result); });
        });
    }, seed);
}

// Does the same steps synchronously by waiting on the task. There is no corruption recovery here:
// any failure is returned as it is.
Result<std::shared_ptr<Library>> Library::loadBlocking(std::shared_ptr<AppDb> db, const ProgressFn& progress) {
    auto library = std::make_shared<Library>(db);
    auto people = library->m_people;
    auto seeded = library->db().task<bool>([progress, people](Connection& c) {
        const bool out = seedIfNeeded(c, [progress](double f) { reportOrStop(progress, f); });
        QList<Learner> known = learners::readAll(c, false);
        // The list and the current id are stored under the people mutex, on the database thread,
        // before wait returns.
        std::lock_guard lock(people->mutex);
        people->known = std::move(known);
        people->current = learners::lastUsed(c);
        return out;
    }).wait();
    if (!seeded.ok()) return Result<std::shared_ptr<Library>>::failure(seeded.failureInfo());
    return Result<std::shared_ptr<Library>>::success(library);
}

DbTask<QList<Area>> Library::areas() const { return m_db->task<QList<Area>>(areaList); }

DbTask<QList<Course>> Library::courses() const {
    // The learner is read now, on the calling thread, not when the task runs.
    return m_db->task<QList<Course>>([learner = currentLearner()](Connection& db) { return courseList(db, learner, nullptr); });
}

DbTask<QList<Course>> Library::coursesOfArea(const QString& area) const {
    return m_db->task<QList<Course>>([area, learner = currentLearner()](Connection& db) { return courseList(db, learner, &area); });
}

DbTask<QMap<QString, Course>> Library::coursesByCode() const {
    return m_db->task<QMap<QString, Course>>([learner = currentLearner()](Connection& db) {
        QMap<QString, Course> out;
        // The map orders courses by code, so the course position order of courseList is not kept.
        for (const Course& c : courseList(db, learner, nullptr)) out.insert(c.code, c);
        return out;
    });
}

DbTask<std::optional<Course>> Library::course(const QString& code) const {
    return m_db->task<std::optional<Course>>([code](Connection& db) -> std::optional<Course> {
        auto st = db.prepare(
            "SELECT code, area, name, description, module_count, lesson_count, minutes FROM courses"
            " WHERE code = ? LIMIT 1");
        st.bind(1, code);
        if (!st.step()) return std::nullopt;
        // No done column is selected here, so done is 0.
        return courseRow(st, false);
    });
}

DbTask<QList<CourseModule>> Library::modulesOfCourse(const QString& course) const {
    return m_db->task<QList<CourseModule>>([course](Connection& db) {
        auto st = db.prepare(
            "SELECT code, course, name, description, lesson_count FROM modules WHERE course = ?"
            " ORDER BY position");
        st.bind(1, course);
        QList<CourseModule> out;
        while (st.step()) out << moduleRow(st);
        return out;
    });
}

DbTask<std::optional<CourseModule>> Library::module(const QString& code) const {
    return m_db->task<std::optional<CourseModule>>([code](Connection& db) -> std::optional<CourseModule> {
        auto st = db.prepare("SELECT code, course, name, description, lesson_count FROM modules WHERE code = ? LIMIT 1");
        st.bind(1, code);
        if (!st.step()) return std::nullopt;
        return moduleRow(st);
    });
}

DbTask<QList<LessonSummary>> Library::lessonsOfModule(const QString& module) const {
    return m_db->task<QList<LessonSummary>>([module, learner = currentLearner()](Connection& db) {
        auto st = db.prepare((std::string(kSummarySelect) + " WHERE l.module = ?2 ORDER BY l.position").c_str());
        st.bind(1, learner).bind(2, module);
        return summaries(st);
    });
}

namespace {

std::optional<Lesson> readLesson(Connection& db, const LessonRef& ref) {
    const bool bySlug = std::holds_alternative<QString>(ref);
    // ref is either a slug or an id, and the two statements differ only in the column they match.
    auto st = db.prepare(bySlug ? "SELECT id, slug, course, module, area, position, title, objective, description, subject,"
                                  " quality_score, reading_minutes, own, has_assets, raw, credits FROM lessons WHERE slug = ? LIMIT 1"
                                : "SELECT id, slug, course, module, area, position, title, objective, description, subject,"
                                  " quality_score, reading_minutes, own, has_assets, raw, credits FROM lessons WHERE id = ? LIMIT 1");
    if (bySlug) st.bind(1, std::get<QString>(ref));
    else st.bind(1, std::get<std::int64_t>(ref));
    if (!st.step()) return std::nullopt;
    // The stored raw line is parsed again for its payload. A raw value that is not an object, or
    // that lacks a payload object, gives an empty payload.
    const Json raw = parseOutsideJson(st.utf8(14));
    Json payload = Json::object();
    if (raw.is_object()) {
        if (auto it = raw.find("payload"); it != raw.end() && it->is_object()) payload = *it;
    }
    // A NULL credits column is parsed as empty text.
    return Lesson::fromRow(st, std::move(payload), parseCredits(st.isNull(15) ? QString() : st.text(15)));
}

} // namespace

DbTask<std::optional<Lesson>> Library::lesson(const QString& slug) const {
    return m_db->task<std::optional<Lesson>>([slug](Connection& db) { return readLesson(db, slug); });
}

DbTask<std::optional<LessonPlace>> Library::lessonPlace(const LessonRef& ref) const {
    return m_db->task<std::optional<LessonPlace>>([ref](Connection& db) -> std::optional<LessonPlace> {
        std::optional<Lesson> lesson = readLesson(db, ref);
        if (!lesson) return std::nullopt;
        auto course = db.prepare(
            "SELECT code, area, name, description, module_count, lesson_count, minutes FROM courses WHERE code = ? LIMIT 1");
        course.bind(1, lesson->course);
        // A lesson whose course row is missing gives no place at all.
        if (!course.step()) return std::nullopt;
        LessonPlace place{std::move(*lesson), courseRow(course, false), std::nullopt};
        // The module is optional: it stays empty when the lesson names none or names one not in
        // the modules table.
        if (!place.lesson.module.isEmpty()) {
            auto module = db.prepare("SELECT code, course, name, description, lesson_count FROM modules WHERE code = ? LIMIT 1");
            module.bind(1, place.lesson.module);
            if (module.step()) place.module = moduleRow(module);
        }
        return place;
    });
}

DbTask<std::optional<LessonSummary>> Library::summaryOfId(std::int64_t id) const {
    return m_db->task<std::optional<LessonSummary>>([id, learner = currentLearner()](Connection& db) -> std::optional<LessonSummary> {
        auto st = db.prepare((std::string(kSummarySelect) + " WHERE l.id = ?2").c_str());
        st.bind(1, learner).bind(2, id);
        if (!st.step()) return std::nullopt;
        return summaryRow(st);
    });
}

DbTask<std::optional<std::int64_t>> Library::nextLessonId(const QString& slug) const {
    return m_db->task<std::optional<std::int64_t>>([slug](Connection& db) { return neighbour(db, slug, true); });
}

DbTask<std::optional<std::int64_t>> Library::previousLessonId(const QString& slug) const {
    return m_db->task<std::optional<std::int64_t>>([slug](Connection& db) { return neighbour(db, slug, false); });
}

namespace {
constexpr const char* kLessonCount = "SELECT COUNT(*) FROM lessons";
constexpr const char* kCompletedCount = "SELECT COUNT(*) FROM progress WHERE learner = ? AND completed = 1";
constexpr const char* kTotalMinutes = "SELECT SUM(reading_minutes) FROM lessons";

DbTask<std::int64_t> scalar(AppDb& db, const char* sql) {
    return db.task<std::int64_t>([sql](Connection& c) { return scalarOf(c, sql); });
}
} // namespace

DbTask<std::int64_t> Library::lessonCount() const { return scalar(*m_db, kLessonCount); }
DbTask<std::int64_t> Library::completedCount() const {
    return m_db->task<std::int64_t>([learner = currentLearner()](Connection& c) { return scalarOf(c, kCompletedCount, learner); });
}
DbTask<std::int64_t> Library::totalMinutes() const { return scalar(*m_db, kTotalMinutes); }

DbTask<std::optional<LessonSummary>> Library::nextUpcoming() const {
    return m_db->task<std::optional<LessonSummary>>([learner = currentLearner()](Connection& db) { return nextUpcomingRow(db, learner); });
}

DbTask<std::optional<LessonSummary>> Library::continueLesson() const {
    return m_db->task<std::optional<LessonSummary>>([learner = currentLearner()](Connection& db) { return continueRow(db, learner); });
}

QString Library::coverOf(const QString& slug) { return QStringLiteral("assets/content/covers/") + slug + QStringLiteral(".webp"); }

std::int64_t Library::currentLearner() const { return m_people->current.load(); }

void Library::useLearner(std::int64_t id) {
    // Stored in memory first, so tasks created from now on use the new learner. Saving it in meta
    // happens later on the database thread.
    m_people->current.store(id);
    m_db->post([id](Connection& db) {
        try {
            learners::rememberUsed(db, id);
        } catch (...) {
            // Only the next start's first choice depends on it.
        }
    });
}

QList<Learner> Library::knownLearners() const {
    // Returns a copy taken under the mutex, because learnerJob replaces the list from the database
    // thread.
    std::lock_guard lock(m_people->mutex);
    return m_people->known;
}

QList<Learner> Library::activeLearners() const {
    QList<Learner> out;
    for (const Learner& l : knownLearners())
        if (!l.archived) out << l;
    return out;
}

std::optional<Learner> Library::learner(std::int64_t id) const {
    for (const Learner& l : knownLearners())
        if (l.id == id) return l;
    return std::nullopt;
}

template <class T>
DbTask<T> Library::learnerJob(std::function<T(Connection&)> job) const {
    return m_db->task<T>([job = std::move(job), people = m_people](Connection& db) {
        T out = job(db);
        QList<Learner> known = learners::readAll(db, false);
        std::lock_guard lock(people->mutex);
        people->known = std::move(known);
        return out;
    });
}

DbTask<QList<Learner>> Library::learners(bool withFigures) const {
    return learnerJob<QList<Learner>>([withFigures](Connection& db) { return learners::readAll(db, withFigures); });
}

DbTask<Learner> Library::addLearner(const QString& name) const {
    return learnerJob<Learner>([name](Connection& db) { return learners::add(db, name); });
}

DbTask<Learner> Library::renameLearner(std::int64_t id, const QString& name) const {
    return learnerJob<Learner>([id, name](Connection& db) { return learners::rename(db, id, name); });
}

DbTask<bool> Library::archiveLearner(std::int64_t id, bool archived) const {
    return learnerJob<bool>([id, archived](Connection& db) {
        // setArchived returns nothing, so true stands for success and refusals arrive as
        // UserError.
        learners::setArchived(db, id, archived);
        return true;
    });
}

DbTask<std::int64_t> Library::deleteLearnerForGood(std::int64_t id) const {
    return learnerJob<std::int64_t>([id](Connection& db) { return learners::removeForGood(db, id); });
}

DbTask<bool> Library::markOpened(const QString& slug) const {
    return m_db->task<bool>([slug, learner = currentLearner()](Connection& db) {
        // An upsert on (learner, slug). A new row starts not completed. An existing one changes
        // only opened_at, so completion and best score are kept.
        auto st = db.prepare(
            "INSERT INTO progress (learner, slug, completed, opened_at) VALUES (?, ?, 0, ?)"
            " ON CONFLICT(learner, slug) DO UPDATE SET opened_at = excluded.opened_at");
        st.bind(1, learner).bind(2, slug).bind(3, progressTimestampNow());
        st.exec();
        return true;
    });
}

DbTask<bool> Library::markCompleted(const QString& slug, double score) const {
    return m_db->task<bool>([slug, score, learner = currentLearner()](Connection& db) {
        // Every right-hand side reads the row as it was, so best_at moves only when the score rises.
        auto st = db.prepare(
            "INSERT INTO progress (learner, slug, completed, best_score, opened_at, completed_at, best_at)"
            " VALUES (?1, ?2, 1, ?3, ?4, ?4, ?4)"
            " ON CONFLICT(learner, slug) DO UPDATE SET completed = 1,"
            " best_score = MAX(COALESCE(best_score, 0), excluded.best_score),"
            " best_at = CASE WHEN best_score IS NULL OR excluded.best_score > best_score THEN excluded.best_at ELSE best_at END,"
            " opened_at = excluded.opened_at, completed_at = excluded.completed_at");
        st.bind(1, learner).bind(2, slug).bind(3, score).bind(4, progressTimestampNow());
        st.exec();
        return true;
    });
}

DbTask<bool> Library::unmarkCompleted(const QString& slug) const {
    return m_db->task<bool>([slug, learner = currentLearner()](Connection& db) {
        // Only the completed flag is cleared: best score and times stay. A lesson with no row is
        // left untouched.
        auto st = db.prepare("UPDATE progress SET completed = 0 WHERE learner = ? AND slug = ?");
        st.bind(1, learner).bind(2, slug);
        st.exec();
        return true;
    });
}

DbTask<bool> Library::isCompleted(const QString& slug) const {
    return m_db->task<bool>([slug, learner = currentLearner()](Connection& db) {
        auto st = db.prepare("SELECT completed FROM progress WHERE learner = ? AND slug = ?");
        st.bind(1, learner).bind(2, slug);
        // A lesson with no progress row reads as not completed.
        return st.step() && st.integer(0) == 1;
    });
}

DbTask<std::optional<double>> Library::bestScore(const QString& slug) const {
    return m_db->task<std::optional<double>>([slug, learner = currentLearner()](Connection& db) -> std::optional<double> {
        auto st = db.prepare("SELECT best_score FROM progress WHERE learner = ? AND slug = ?");
        st.bind(1, learner).bind(2, slug);
        if (!st.step() || st.isNull(0)) return std::nullopt;
        return st.real(0);
    });
}

DbTask<QList<LessonSummary>> Library::search(const QString& query) const {
    // Example: "Café" gives the pattern "%café%" and the folded pattern from foldForSearch.
    // Queries shorter than 2 characters, counted before '%' is removed, return nothing. Removing
    // '%' keeps the user's text from adding its own wildcards.
    QString text = query.trimmed().toLower();
    const bool tooShort = text.size() < 2;
    text.remove(QLatin1Char('%'));
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    const QString folded = QLatin1Char('%') + foldForSearch(text) + QLatin1Char('%');
    return m_db->task<QList<LessonSummary>>([tooShort, pattern, folded, learner = currentLearner()](Connection& db) -> QList<LessonSummary> {
        if (tooShort) return {};
        // The narrow side table finds and ranks; the summaries are read for the chosen few.
        QList<LessonSummary> out;
        auto st = db.prepare((std::string(kSummarySelect) + " WHERE l.id = ?2").c_str());
        // Up to 80 ranked ids. One statement is reset and rebound for each, and an id whose lesson
        // is gone by then is skipped.
        for (const std::int64_t id : rankedSearch(db, pattern, folded, 80)) {
            st.reset();
            st.bind(1, learner).bind(2, id);
            if (st.step()) out.append(summaryRow(st));
        }
        return out;
    });
}

DbTask<CreditsIndex> Library::creditsIndex() const {
    return m_db->task<CreditsIndex>([](Connection& db) {
        auto st = db.prepare("SELECT slug, credits FROM lessons");
        CreditsIndex index;
        // Maps each author to its slot in index, so authors keep the order in which they were
        // first met and each author's entries stay together.
        QHash<QString, qsizetype> position;
        while (st.step()) {
            const QString slug = st.text(0);
            if (st.isNull(1)) continue;
            const std::string text = st.utf8(1);
            if (text.empty()) continue;
            Json credits;
            // A credits text that fails to parse, or is not an object, is skipped without failing
            // the whole index.
            try { credits = parseJson(text); } catch (const Json::exception&) { continue; }
            if (!credits.is_object()) continue;
            for (auto it = credits.begin(); it != credits.end(); ++it) {
                const Json& entry = it.value();
                if (!entry.is_object()) continue;
                // Entries without an author are grouped under "Sin autor".
                const QString author = textOr(entry, "author", QStringLiteral("Sin autor"));
                auto found = position.find(author);
                if (found == position.end()) {
                    found = position.insert(author, index.size());
                    index.append({author, {}});
                }
                CreditEntry e;
                e.insert(QStringLiteral("file"), qs(it.key()));
                e.insert(QStringLiteral("title"), textOr(entry, "title"));
                e.insert(QStringLiteral("license"), textOr(entry, "license"));
                e.insert(QStringLiteral("src"), textOr(entry, "src"));
                e.insert(QStringLiteral("page"), textOr(entry, "page"));
                e.insert(QStringLiteral("lesson"), slug);
                index[*found].second.append(e);
            }
        }
        return index;
    });
}

DbTask<QList<LearningRoute>> Library::routes() {
    return m_db->task<QList<LearningRoute>>([cache = m_routes](Connection& db) {
        return cachedList(*cache, db, "routes", readRoutes);
    });
}

DbTask<QList<ToolSpec>> Library::tools() {
    return m_db->task<QList<ToolSpec>>([cache = m_tools](Connection& db) {
        return cachedList(*cache, db, "tools", readTools);
    });
}

namespace {
constexpr const char* kPinKey = "manager_pin";
constexpr const char* kStoreKey = "store_name";
constexpr const char* kHomePageKey = "xapi_home_page";
constexpr const char* kInstallationKey = "installation_id";
constexpr const char* kPinOfferedKey = "manager_pin_offered";
} // namespace

DbTask<Library::ManagerSettings> Library::managerSettings() const {
    return m_db->task<ManagerSettings>([](Connection& db) {
        ManagerSettings out;
        out.pinHash = AppDb::readMeta(db, QString::fromLatin1(kPinKey)).value_or(QString());
        out.storeName = AppDb::readMeta(db, QString::fromLatin1(kStoreKey)).value_or(QString());
        out.installationId = AppDb::readMeta(db, QString::fromLatin1(kInstallationKey)).value_or(QString());
        // The installation id is made and stored on first read, so every later read returns the
        // same one.
        if (out.installationId.isEmpty()) {
            out.installationId = QUuid::createUuid().toString(QUuid::WithoutBraces);
            AppDb::writeMeta(db, QString::fromLatin1(kInstallationKey), out.installationId);
        }
        // Only the presence of the key matters, whatever its value.
        out.pinOffered = AppDb::readMeta(db, QString::fromLatin1(kPinOfferedKey)).has_value();
        out.xapiHomePage = AppDb::readMeta(db, QString::fromLatin1(kHomePageKey)).value_or(QString());
        return out;
    });
}

DbTask<bool> Library::setManagerPin(const QString& pin) const {
    return m_db->task<bool>([pin](Connection& db) {
        // An empty pin removes the stored hash. Any other pin must pass pinProblem and is stored
        // only as its hash.
        if (pin.isEmpty()) {
            auto st = db.prepare("DELETE FROM meta WHERE key = ?");
            st.bind(1, QString::fromLatin1(kPinKey));
            st.exec();
            return true;
        }
        if (const QString problem = pinProblem(pin); !problem.isEmpty()) throw UserError(problem);
        AppDb::writeMeta(db, QString::fromLatin1(kPinKey), hashPin(pin));
        return true;
    });
}

DbTask<bool> Library::markPinOffered() const {
    return m_db->task<bool>([](Connection& db) {
        AppDb::writeMeta(db, QString::fromLatin1(kPinOfferedKey), QStringLiteral("1"));
        return true;
    });
}

DbTask<bool> Library::setStoreName(const QString& name) const {
    // Cleaned the same way as learner names, then cut to its first 80 UTF-16 units.
    const QString clean = cleanLearnerName(name).left(80);
    return m_db->task<bool>([clean](Connection& db) {
        AppDb::writeMeta(db, QString::fromLatin1(kStoreKey), clean);
        return true;
    });
}

DbTask<bool> Library::setXapiHomePage(const QString& iri) const {
    const QString clean = iri.trimmed();
    return m_db->task<bool>([clean](Connection& db) {
        // Record stores check that an account's home page is a web address.
        static const QRegularExpression form(QStringLiteral("^https?://[^\\s/]+(/[^\\s]*)?$"));
        if (!form.match(clean).hasMatch())
            throw UserError(QStringLiteral("Escribe una dirección completa, por ejemplo https://cadena.example/tiendas/centro."));
        AppDb::writeMeta(db, QString::fromLatin1(kHomePageKey), clean);
        return true;
    });
}

DbTask<TeamReport> Library::teamReport() {
    return m_db->task<TeamReport>([cache = m_routes](Connection& db) {
        // Uses the same cached route list as routes().
        return teamreport::read(db, cachedList(*cache, db, "routes", readRoutes));
    });
}

DbTask<std::optional<LearnerDetail>> Library::learnerDetail(std::int64_t learner) {
    return m_db->task<std::optional<LearnerDetail>>([cache = m_routes, learner](Connection& db) {
        return teamreport::detail(db, cachedList(*cache, db, "routes", readRoutes), learner);
    });
}

DbTask<QList<LearnerDetail>> Library::teamDetails() {
    return m_db->task<QList<LearnerDetail>>([cache = m_routes](Connection& db) {
        const QList<LearningRoute> routes = cachedList(*cache, db, "routes", readRoutes);
        QList<LearnerDetail> out;
        // Read fresh from the database, not from the learner cache, and archived learners are left
        // out. A learner for whom detail returns nothing is skipped.
        for (const Learner& l : learners::readAll(db, false))
            if (!l.archived)
                if (auto d = teamreport::detail(db, routes, l.id)) out << *d;
        return out;
    });
}

DbTask<ResumenDatos> readHomeSummary(const Library& library) {
    // Everything is read in one task, so the figures come from one moment. Routes and tools are
    // decoded straight from meta here, not through the Library's caches.
    return library.db().task<ResumenDatos>([learner = library.currentLearner()](Connection& db) {
        ResumenDatos d;
        d.areas = areaList(db);
        d.routes = readRoutes(AppDb::readMeta(db, QStringLiteral("routes")).value_or(QString()));
        d.tools = readTools(AppDb::readMeta(db, QStringLiteral("tools")).value_or(QString()));
        d.next = continueRow(db, learner);
        d.lessonCount = scalarOf(db, kLessonCount);
        d.completedCount = scalarOf(db, kCompletedCount, learner);
        d.totalMinutes = scalarOf(db, kTotalMinutes);
        return d;
    });
}

} // namespace corvessa

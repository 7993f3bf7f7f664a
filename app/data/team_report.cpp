/*
 * Builds the read-only team report and one learner's detail from the lessons, progress and courses
 * tables. figuresOf runs three grouped queries over every learner at once: completed lessons per
 * learner and course, average best score, and latest activity stamp. It keeps the results in
 * hashes, then looks each requested learner up, so the query count does not grow with the number
 * of learners. sharesOf turns one learner's per-course counts into route completion, using the
 * catalogue's lesson count per course. read fills the header and picks the learners; detail reuses
 * figuresOf for one learner, then attaches that learner's completed lessons to every catalogue
 * course.
 */
#include "data/team_report.h"

#include "data/library.h"
#include "data/json.h"
#include "lesson/checkpoint.h"
#include "lesson/lesson_document.h"

#include <QHash>
#include <QSet>

namespace corvessa {

namespace {

// Per learner and course: completed lessons of the catalogue.
using CourseCounts = QHash<std::int64_t, QHash<QString, std::int64_t>>;

// Catalogue size per course code; a code with no lessons has no entry, so value() on it yields 0.
QHash<QString, std::int64_t> lessonsPerCourse(Connection& db) {
    QHash<QString, std::int64_t> out;
    auto st = db.prepare("SELECT course, COUNT(*) FROM lessons GROUP BY course");
    while (st.step()) out.insert(st.text(0), st.integer(1));
    return out;
}

// The distinct courses of a route, in the order they first appear.
QStringList coursesOf(const LearningRoute& route) {
    // Deduplicating keeps a course that appears in two stages from being counted twice in the
    // route's totals.
    QStringList out;
    for (const RouteStage& stage : route.etapas)
        for (const RouteCourse& c : stage.courses)
            if (!c.course.isEmpty() && !out.contains(c.course)) out << c.course;
    return out;
}

QList<RouteShare> sharesOf(const QList<LearningRoute>& routes, const QHash<QString, std::int64_t>& perCourse,
                           const QHash<QString, std::int64_t>& done) {
    QList<RouteShare> out;
    for (const LearningRoute& route : routes) {
        RouteShare share;
        share.route = route.name;
        // Example: a route over courses A (10 lessons) and B (5), with 4 of A completed, gives
        // total 15 and done 4. A course missing from the catalogue adds 0 to both.
        for (const QString& course : coursesOf(route)) {
            share.total += perCourse.value(course);
            share.done += done.value(course);
        }
        out << share;
    }
    return out;
}

// The figures of the learners asked for, each read with one pass over their progress rows.
QList<LearnerFigures> figuresOf(Connection& db, const QList<Learner>& people, const QList<LearningRoute>& routes) {
    const QHash<QString, std::int64_t> perCourse = lessonsPerCourse(db);
    CourseCounts counts;
    {
        // The join drops completed rows whose slug is no longer a lesson, so counts only cover the
        // current catalogue.
        auto st = db.prepare("SELECT p.learner, l.course, COUNT(*) FROM progress p JOIN lessons l ON l.slug = p.slug"
                             " WHERE p.completed = 1 GROUP BY p.learner, l.course");
        while (st.step()) counts[st.integer(0)].insert(st.text(1), st.integer(2));
    }
    QHash<std::int64_t, std::pair<double, bool>> averages;
    {
        // Only completed rows with a best score are averaged; a learner with none gets no entry,
        // and averageBest stays empty.
        auto st = db.prepare("SELECT p.learner, AVG(p.best_score) FROM progress p JOIN lessons l ON l.slug = p.slug"
                             " WHERE p.completed = 1 AND p.best_score IS NOT NULL GROUP BY p.learner");
        while (st.step()) averages.insert(st.integer(0), {st.real(1), true});
    }
    QHash<std::int64_t, QString> last;
    {
        // The inner two-argument MAX takes the later stamp of each row, and the outer MAX takes
        // the latest over the learner's rows; text order matches time order only while stamps
        // share one ISO format. Rows without stamps give the empty text.
        auto st = db.prepare("SELECT learner, MAX(MAX(COALESCE(opened_at, ''), COALESCE(completed_at, '')))"
                             " FROM progress GROUP BY learner");
        while (st.step()) last.insert(st.integer(0), st.isNull(1) ? QString() : st.text(1));
    }
    QList<LearnerFigures> out;
    for (const Learner& person : people) {
        LearnerFigures f;
        f.learner = person;
        // Learners without completions get an empty hash, so completed stays 0 and every share has
        // done 0.
        const QHash<QString, std::int64_t> done = counts.value(person.id);
        for (auto it = done.cbegin(); it != done.cend(); ++it) f.completed += it.value();
        f.routes = sharesOf(routes, perCourse, done);
        if (auto a = averages.find(person.id); a != averages.end()) f.averageBest = a->first;
        f.lastActivity = last.value(person.id);
        out << f;
    }
    return out;
}

} // namespace

// Stops at the first learner with a completion; an empty report gives false.
bool TeamReport::anyCompleted() const {
    for (const LearnerFigures& f : rows)
        if (f.completed > 0) return true;
    return false;
}

namespace teamreport {

TeamReport read(Connection& db, const QList<LearningRoute>& routes, bool withArchived) {
    TeamReport report;
    report.generatedAt = progressTimestampNow().left(19);
    {
        auto st = db.prepare("SELECT COUNT(*) FROM lessons");
        // An empty result leaves the count at 0.
        report.lessonCount = st.step() ? st.integer(0) : 0;
    }
    for (const LearningRoute& r : routes) report.routeNames << r.name;
    QList<Learner> people;
    // Rows keep the order readAll returns; archived learners are filtered here, not in the query.
    for (const Learner& l : learners::readAll(db, false))
        if (withArchived || !l.archived) people << l;
    report.rows = figuresOf(db, people, routes);
    return report;
}

std::optional<LearnerDetail> detail(Connection& db, const QList<LearningRoute>& routes, std::int64_t learner) {
    const auto person = learners::read(db, learner);
    if (!person) return std::nullopt;
    LearnerDetail out;
    // The list holds one person, so value(0) is that learner's figures; the grouped queries still
    // scan all learners.
    out.figures = figuresOf(db, {*person}, routes).value(0);
    QHash<QString, qsizetype> courseAt;
    {
        // The correlated subquery counts this learner's completed lessons per course, reusing
        // parameter ?1 in each evaluation; ORDER BY position gives catalogue order.
        auto st = db.prepare(
            "SELECT c.code, c.area, c.name, c.description, c.module_count, c.lesson_count, c.minutes,"
            " (SELECT COUNT(*) FROM lessons l JOIN progress p ON p.learner = ?1 AND p.slug = l.slug"
            "  WHERE l.course = c.code AND p.completed = 1) FROM courses c ORDER BY c.position");
        st.bind(1, learner);
        while (st.step()) {
            CourseProgress cp;
            cp.course.code = st.text(0);
            cp.course.area = st.text(1);
            cp.course.name = st.text(2);
            cp.course.description = st.text(3);
            cp.course.moduleCount = st.integer(4);
            cp.course.lessonCount = st.integer(5);
            cp.course.minutes = st.integer(6);
            cp.course.done = st.integer(7);
            // The index is recorded before the append, so it equals the new course's position in
            // out.courses.
            courseAt.insert(cp.course.code, out.courses.size());
            out.courses << cp;
        }
    }
    // Ordering by course, then position, makes each course's lessons arrive already in position
    // order.
    auto st = db.prepare(
        "SELECT l.slug, l.title, l.position, l.course, p.completed_at, p.best_score, p.best_at, l.raw"
        " FROM progress p JOIN lessons l ON l.slug = p.slug WHERE p.learner = ? AND p.completed = 1"
        " ORDER BY l.course, l.position");
    st.bind(1, learner);
    while (st.step()) {
        const auto at = courseAt.find(st.text(3));
        if (at == courseAt.end()) continue; // a lesson whose course is not in the catalogue
        CompletedLesson c;
        c.slug = st.text(0);
        c.title = st.text(1);
        c.position = st.integer(2);
        c.completedAt = st.isNull(4) ? QString() : st.text(4);
        if (!st.isNull(5)) c.bestScore = st.real(5);
        c.bestAt = st.isNull(6) ? QString() : st.text(6);
        // Whether the lesson has a checkpoint, and its pass mark, come from the document itself.
        try {
            // Any throw while parsing or building the document marks the lesson ungraded and
            // leaves passMark at its default; a throw inside CheckpointConfig also resets a graded
            // flag already set.
            const Json raw = parseJson(st.utf8(7));
            const Json payload = raw.is_object() && raw.contains("payload") ? raw["payload"] : Json::object();
            const LessonDocument doc(payload, c.title);
            c.graded = doc.gradedCount() > 0;
            c.passMark = CheckpointConfig::from(doc.checkpoint()).passingScore;
        } catch (...) {
            c.graded = false;
        }
        out.courses[*at].lessons << c;
    }
    return out;
}

} // namespace teamreport

} // namespace corvessa

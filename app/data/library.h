#pragma once
// The content store facade handed to every screen. Every operation is asynchronous: it returns a
// DbTask that runs on the database thread in the order issued and answers on the GUI thread.
#include "data/app_db.h"
#include "data/learners.h"
#include "data/models.h"
#include "data/progress_rescue.h"
#include "data/seed.h"
#include "data/team_report.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

namespace corvessa {

// A lesson with the course and the module it sits in: everything a lesson screen needs to open.
struct LessonPlace {
    Lesson lesson;
    Course course;
    std::optional<CourseModule> module; // none for a lesson outside any module
};

// A lesson named by its slug (links, search, home) or by its id (the previous/next buttons).
using LessonRef = std::variant<QString, std::int64_t>;

// Local ISO date-time of a progress row: milliseconds always, three more digits only when the
// microsecond part (0..999) is not zero.
QString progressTimestamp(const QDateTime& when, int microseconds);
QString progressTimestampNow();

class Library {
public:
    explicit Library(std::shared_ptr<AppDb> db) : m_db(std::move(db)) {}

    // Opens the program's database, seeds it when the package changed, and answers with the
    // ready Library. progress gets fractions from 0.0 to 1.0 on the GUI thread.
    static void load(QObject* ctx, std::function<void(double)> progress,
                     std::function<void(Result<std::shared_ptr<Library>>)> done);
    // The same on an already open database (tests, the package checker); blocking.
    static Result<std::shared_ptr<Library>> loadBlocking(std::shared_ptr<AppDb> db, const ProgressFn& progress = {});

    AppDb& db() const { return *m_db; }
    // When this start found the database damaged: where the old file was set aside (it keeps the
    // earlier progress); empty otherwise.
    const QString& setAsideFile() const { return m_setAsideFile; }
    // What was copied from the set-aside file into the new one.
    const RescuedProgress& rescued() const { return m_rescued; }
    std::shared_ptr<AppDb> dbPtr() const { return m_db; }

    // Catalogue
    DbTask<QList<Area>> areas() const;
    DbTask<QList<Course>> courses() const;
    DbTask<QList<Course>> coursesOfArea(const QString& area) const;
    DbTask<QMap<QString, Course>> coursesByCode() const;
    DbTask<std::optional<Course>> course(const QString& code) const;
    DbTask<QList<CourseModule>> modulesOfCourse(const QString& course) const;
    DbTask<std::optional<CourseModule>> module(const QString& code) const;
    DbTask<QList<LessonSummary>> lessonsOfModule(const QString& module) const;
    DbTask<std::optional<Lesson>> lesson(const QString& slug) const;
    DbTask<std::optional<LessonSummary>> summaryOfId(std::int64_t id) const;
    // The lesson, its course and its module in one job; nothing when the lesson or its course is
    // not in the catalogue.
    DbTask<std::optional<LessonPlace>> lessonPlace(const LessonRef& ref) const;
    DbTask<std::optional<std::int64_t>> nextLessonId(const QString& slug) const;
    DbTask<std::optional<std::int64_t>> previousLessonId(const QString& slug) const;
    DbTask<std::int64_t> lessonCount() const;
    DbTask<std::int64_t> completedCount() const;
    DbTask<std::int64_t> totalMinutes() const;
    DbTask<std::optional<LessonSummary>> nextUpcoming() const;
    // What home's continue card offers: the lesson last opened while unfinished, else the next
    // unfinished one of its course, else nextUpcoming.
    DbTask<std::optional<LessonSummary>> continueLesson() const;
    static QString coverOf(const QString& slug);

    // Learners. Progress reads and writes answer for the current learner, fixed when the operation
    // is issued: a switch never changes what an operation already on its way reads or writes.
    std::int64_t currentLearner() const;
    // Switches reads and writes to id from now on and remembers it for the next start.
    void useLearner(std::int64_t id);
    // The learners as last read (names only): at start, and after every learner operation below.
    QList<Learner> knownLearners() const;
    QList<Learner> activeLearners() const;
    std::optional<Learner> learner(std::int64_t id) const;
    // withFigures adds completed counts and last activity.
    DbTask<QList<Learner>> learners(bool withFigures) const;
    DbTask<Learner> addLearner(const QString& name) const;
    DbTask<Learner> renameLearner(std::int64_t id, const QString& name) const;
    DbTask<bool> archiveLearner(std::int64_t id, bool archived) const;
    // Returns how many completed lessons were lost with the learner.
    DbTask<std::int64_t> deleteLearnerForGood(std::int64_t id) const;

    // The manager's settings, kept in the database beside the progress.
    struct ManagerSettings {
        QString pinHash;        // empty: the area opens without a PIN
        QString storeName;      // printed on the report; may be empty
        QString xapiHomePage;   // the account home page of exported statements; empty: this installation's own
        QString installationId; // made once, names this computer's records
        bool pinOffered = false; // the first opening already offered to set a PIN
    };
    DbTask<ManagerSettings> managerSettings() const;
    // Stores only a salted hash of pin; the empty text removes the PIN. Refuses a PIN that breaks the rules.
    DbTask<bool> setManagerPin(const QString& pin) const;
    DbTask<bool> setStoreName(const QString& name) const;
    DbTask<bool> setXapiHomePage(const QString& iri) const;
    DbTask<bool> markPinOffered() const;

    // The manager's view: every active learner's figures, and one learner's completed lessons.
    DbTask<TeamReport> teamReport();
    DbTask<std::optional<LearnerDetail>> learnerDetail(std::int64_t learner);
    // Every active learner's detail, for the exports.
    DbTask<QList<LearnerDetail>> teamDetails();

    // Progress
    DbTask<bool> markOpened(const QString& slug) const;
    DbTask<bool> markCompleted(const QString& slug, double score) const;
    DbTask<bool> unmarkCompleted(const QString& slug) const;
    DbTask<bool> isCompleted(const QString& slug) const;
    DbTask<std::optional<double>> bestScore(const QString& slug) const;

    // Search: at most 80 summaries, title matches first. Below two characters no statement runs.
    DbTask<QList<LessonSummary>> search(const QString& query) const;

    // Image credits grouped by author, in order of first appearance.
    DbTask<CreditsIndex> creditsIndex() const;

    // Routes and tools, decoded once per run (kept only after a successful read).
    DbTask<QList<LearningRoute>> routes();
    DbTask<QList<ToolSpec>> tools();

private:
    static void loadAttempt(QPointer<QObject> guard, std::function<void(double)> progress,
                            std::function<void(Result<std::shared_ptr<Library>>)> done, QString setAside);

    // Shared with jobs on the database thread, which refresh the list after a learner operation.
    struct People {
        mutable std::mutex mutex;
        QList<Learner> known;
        std::atomic<std::int64_t> current{kFirstLearner};
    };
    template <class T>
    DbTask<T> learnerJob(std::function<T(Connection&)> job) const;

    std::shared_ptr<AppDb> m_db;
    std::shared_ptr<People> m_people = std::make_shared<People>();
    QString m_setAsideFile;
    RescuedProgress m_rescued;
    std::shared_ptr<std::optional<QList<LearningRoute>>> m_routes = std::make_shared<std::optional<QList<LearningRoute>>>();
    std::shared_ptr<std::optional<QList<ToolSpec>>> m_tools = std::make_shared<std::optional<QList<ToolSpec>>>();
};

} // namespace corvessa

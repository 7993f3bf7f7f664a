#pragma once
// The single database connection, owned by one worker thread that runs jobs strictly in the
// order they are issued. Results come back on the GUI thread, and never to a receiver that has
// been destroyed in the meantime.
#include "data/db_failure.h"
#include "data/result.h"
#include "data/sql.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace corvessa {

class AppDb;

// Runs queued jobs one at a time on its own thread.
class DbWorker {
public:
    DbWorker();
    ~DbWorker();
    void post(std::function<void()> job);
    // The program is ending: every worker runs the jobs already queued and its thread ends, also
    // the thread of a worker whose last owner let go from inside a job. Returns when all have ended.
    static void finishAll();

private:
    // Shared with the thread, so the last owner may let go from inside a job.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> jobs;
        bool stopping = false;
        bool ended = false;
    };
    static void loop(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::thread m_thread;
};

QString describeException(std::exception_ptr error);
// The same with the technical detail apart; database failures name the folder of dbPath.
Failure describeFailure(std::exception_ptr error, const QString& dbPath = {});

// Delivers a call on the GUI thread when ctx still lives.
void deliver(QPointer<QObject> ctx, std::function<void()> call);

// A job not yet issued. It is issued by then() (asynchronous) or wait() (blocking, for tools,
// tests and benchmarks; never on the GUI thread of a running screen).
template <class T>
class [[nodiscard]] DbTask {
public:
    using Job = std::function<T(Connection&)>;
    DbTask(std::shared_ptr<AppDb> db, Job job) : m_db(std::move(db)), m_job(std::move(job)) {}

    void then(QObject* ctx, std::function<void(Result<T>)> done) &&;
    Result<T> wait() &&;

private:
    QString dbPath() const;
    std::shared_ptr<AppDb> m_db;
    Job m_job;
};

class AppDb : public std::enable_shared_from_this<AppDb> {
public:
    ~AppDb();

    // The program's database: <application-support>/corvessa/corvessa.db, opened once. The object
    // is remembered only after a successful open, so a failed attempt can simply be repeated.
    // `first`, when given, runs on the database's thread as soon as the file is open, before the
    // result reaches the GUI thread, so the two need no round trip through a GUI thread that may be
    // busy painting; every job the callback posts runs after it.
    static void instance(QObject* ctx, std::function<void(Result<std::shared_ptr<AppDb>>)> done,
                         std::function<void(Connection&)> first = {});
    // Opens a database at an explicit path (tests, the package checker). Blocking.
    static Result<std::shared_ptr<AppDb>> openAt(const QString& file);

    static QString defaultPath();
    static constexpr int kSchemaVersion = 2;
    // The tables and indexes of the current schema on an empty connection, with learner 1.
    static void createSchema(Connection& db);
    // Brings a version-1 file (one anonymous progress record) to version 2 (progress per learner).
    // Runs inside the opening transaction, so a failure leaves the file as it was.
    static void upgradeToVersion2(Connection& db);
    // Called after each statement of the upgrade with its number from 1; a hook that throws
    // stands for a failure half-way (tests only).
    static void setUpgradeFaultForTests(std::function<void(int)> hook);
    // Puts a damaged database file aside next to itself as "corvessa-dañada-<date>.db" (with its
    // journal files), never deleting it. Returns the new path; throws UserError when it cannot.
    static QString setAside(const QString& file);
    // Tests and the gallery point the program's database somewhere else; also forgets the instance.
    static void setFolderOverride(const QString& folder);
    static void forgetInstance();

    // Called once when the program ends, before its globals go away: a running reseed gives up
    // at its next progress report (its transaction rolls back, so the next start seeds again),
    // the jobs already queued still run, and no database thread outlives the call.
    static void closeForExit();
    // True once closeForExit has been called.
    static bool closing();

    DbTask<std::optional<QString>> meta(const QString& key);
    DbTask<bool> setMeta(const QString& key, const QString& value);

    template <class T>
    DbTask<T> task(typename DbTask<T>::Job job) { return DbTask<T>(shared_from_this(), std::move(job)); }

    // After the jobs already queued: closes the connection and sets the file aside (setAside).
    // The object is of no further use; the caller forgets it and opens a new one.
    void closeAndSetAside(QObject* ctx, std::function<void(Result<QString>)> done);

    // Queues a job on the connection's thread (jobs run in the order posted).
    void post(std::function<void(Connection&)> job);
    const QString& path() const { return m_path; }

    // Helpers usable from jobs that are already running on the connection's thread.
    static std::optional<QString> readMeta(Connection& db, const QString& key);
    static void writeMeta(Connection& db, const QString& key, const QString& value);

private:
    AppDb() = default;
    static void openOnThread(AppDb& self, const QString& file);

    QString m_path;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<DbWorker> m_worker;
};

template <class T>
QString DbTask<T>::dbPath() const { return m_db->path(); }

template <class T>
void DbTask<T>::then(QObject* ctx, std::function<void(Result<T>)> done) && {
    QPointer<QObject> guard(ctx);
    m_db->post([job = std::move(m_job), done = std::move(done), guard, path = dbPath()](Connection& c) {
        auto result = [&]() -> Result<T> {
            try {
                return Result<T>::success(job(c));
            } catch (...) {
                return Result<T>::failure(describeFailure(std::current_exception(), path));
            }
        }();
        deliver(guard, [done, result = std::move(result)]() { done(result); });
    });
}

template <class T>
Result<T> DbTask<T>::wait() && {
    auto promise = std::make_shared<std::promise<Result<T>>>();
    auto future = promise->get_future();
    m_db->post([job = std::move(m_job), promise, path = dbPath()](Connection& c) {
        try {
            promise->set_value(Result<T>::success(job(c)));
        } catch (...) {
            promise->set_value(Result<T>::failure(describeFailure(std::current_exception(), path)));
        }
    });
    return future.get();
}

} // namespace corvessa

/*
 * Keeps the program's one SQLite connection on a dedicated worker thread and hands results back to
 * the GUI thread. Each AppDb owns a DbWorker whose first-in, first-out queue runs jobs one by one.
 * post wraps each job so that it keeps the AppDb alive and is skipped once the connection is
 * closed, and deliver queues each reply on a GUI-thread dispatcher that drops it if its receiver
 * is gone. instance opens the default file on a helper thread, creating or upgrading the schema
 * inside a transaction and checking for damage, and remembers the object only after success.
 * closeForExit drains every worker, and closeAndSetAside renames a damaged file away.
 */
#include "data/app_db.h"

#include "data/json_limits.h"
#include "data/search_fold.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <vector>

#include <nlohmann/json.hpp>

namespace corvessa {

namespace {

// The error code given to the SqlError that is thrown when quick_check reports damage.
constexpr int SQLITE_CORRUPT_CODE = 11; // SQLITE_CORRUPT; the C header stays inside sql.cpp

// The database handed out by instance(). It is set only from a delivery on the GUI thread and
// cleared by forgetInstance.
std::shared_ptr<AppDb>& remembered() {
    static std::shared_ptr<AppDb> instance;
    return instance;
}

// Set by closeForExit and read through closing(). It is atomic because it may be read from any
// thread.
std::atomic<bool> s_closing{false};

// Every worker's state, for closeForExit. Never destroyed: workers may end during static destruction.
struct WorkerRegistry {
    std::mutex mutex;
    // Weak, type-erased references to each worker's State, so the registry neither keeps a state
    // alive nor needs the private type.
    std::vector<std::weak_ptr<void>> states;
};
WorkerRegistry& workers() {
    static auto* registry = new WorkerRegistry;
    return *registry;
}

// An empty value means the standard application-data folder is used.
QString& folderOverride() {
    static QString folder;
    return folder;
}

// A QObject living on the GUI thread that receives deliveries; QPointer checks run there.
QObject* dispatcher() {
    // Created on the first call and moved to the application's thread; instance() calls this
    // first, so the object exists before any helper thread needs it. Queued calls on it run in
    // that thread's event loop.
    static QObject* object = [] {
        auto* o = new QObject;
        if (auto* app = QCoreApplication::instance()) o->moveToThread(app->thread());
        return o;
    }();
    return object;
}

// Shared by the fresh schema and the version-2 upgrade, so both produce the same learners table.
constexpr const char* kLearnersTable =
    "CREATE TABLE learners (id INTEGER PRIMARY KEY, name TEXT NOT NULL DEFAULT '',"
    " name_key TEXT NOT NULL DEFAULT '', created_at TEXT NOT NULL, archived INTEGER NOT NULL DEFAULT 0)";
// Only learner 1 may be without a name, so the empty key is left out of the uniqueness rule.
constexpr const char* kLearnersNameIndex =
    "CREATE UNIQUE INDEX idx_learners_name ON learners(name_key) WHERE name_key <> ''";
// Deleting a learner removes its progress rows through ON DELETE CASCADE, which SQLite applies
// only with foreign_keys switched on, as openOnThread does.
constexpr const char* kProgressTable =
    "CREATE TABLE progress (learner INTEGER NOT NULL REFERENCES learners(id) ON DELETE CASCADE,"
    " slug TEXT NOT NULL, completed INTEGER NOT NULL DEFAULT 0, best_score REAL, opened_at TEXT,"
    " completed_at TEXT, best_at TEXT, PRIMARY KEY (learner, slug))";

// The statements for an empty file, which createSchema runs in this order inside the opening
// transaction.
constexpr const char* kSchema[] = {
    "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE areas (code TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL,"
    " position INTEGER NOT NULL, course_count INTEGER NOT NULL DEFAULT 0,"
    " lesson_count INTEGER NOT NULL DEFAULT 0, minutes INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE courses (code TEXT PRIMARY KEY, slug TEXT NOT NULL, area TEXT NOT NULL,"
    " name TEXT NOT NULL, description TEXT NOT NULL, position INTEGER NOT NULL,"
    " module_count INTEGER NOT NULL DEFAULT 0, lesson_count INTEGER NOT NULL DEFAULT 0,"
    " minutes INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE modules (code TEXT PRIMARY KEY, course TEXT NOT NULL, slug TEXT NOT NULL,"
    " name TEXT NOT NULL, description TEXT NOT NULL, position INTEGER NOT NULL,"
    " lesson_count INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE lessons (id INTEGER PRIMARY KEY, slug TEXT NOT NULL UNIQUE, course TEXT NOT NULL,"
    " module TEXT NOT NULL DEFAULT '', area TEXT NOT NULL DEFAULT '', position INTEGER NOT NULL,"
    " title TEXT NOT NULL, objective TEXT NOT NULL, description TEXT NOT NULL, subject TEXT NOT NULL,"
    " quality_score INTEGER, reading_minutes INTEGER NOT NULL DEFAULT 0,"
    " own INTEGER NOT NULL DEFAULT 0, has_assets INTEGER NOT NULL DEFAULT 0,"
    " search_text TEXT NOT NULL DEFAULT '', credits TEXT NOT NULL DEFAULT '{}', raw TEXT NOT NULL)",
    "CREATE INDEX idx_lessons_course ON lessons(course, position)",
    "CREATE INDEX idx_lessons_module ON lessons(module, position)",
    "CREATE INDEX idx_lessons_area ON lessons(area, position)",
    kLearnersTable,
    kLearnersNameIndex,
    kProgressTable,
};

// Version 1 kept one anonymous progress record. Version 2 keys progress by learner; every row of
// a version-1 file becomes learner 1's. The dates of completion and best score are not known for
// those rows and stay empty.
constexpr const char* kUpgradeToVersion2[] = {
    kLearnersTable,
    kLearnersNameIndex,
    "INSERT INTO learners (id, name, name_key, created_at) VALUES (1, '', '', strftime('%Y-%m-%dT%H:%M:%f', 'now', 'localtime'))",
    "CREATE TABLE progress_v2 (learner INTEGER NOT NULL REFERENCES learners(id) ON DELETE CASCADE,"
    " slug TEXT NOT NULL, completed INTEGER NOT NULL DEFAULT 0, best_score REAL, opened_at TEXT,"
    " completed_at TEXT, best_at TEXT, PRIMARY KEY (learner, slug))",
    "INSERT INTO progress_v2 (learner, slug, completed, best_score, opened_at)"
    " SELECT 1, slug, completed, best_score, opened_at FROM progress",
    "DROP TABLE progress",
    "ALTER TABLE progress_v2 RENAME TO progress",
};

// A test hook for upgradeToVersion2; it is empty in normal runs, so the upgrade calls nothing.
std::function<void(int)>& upgradeFault() {
    static std::function<void(int)> hook;
    return hook;
}

} // namespace

// m_state is declared before m_thread, so it already exists when the thread starts with its own
// copy. Expired entries are dropped on each construction, so the registry holds only states that
// some worker or thread still owns.
DbWorker::DbWorker() : m_thread(&DbWorker::loop, m_state) {
    std::lock_guard lock(workers().mutex);
    auto& states = workers().states;
    std::erase_if(states, [](const std::weak_ptr<void>& s) { return s.expired(); });
    states.push_back(m_state);
}

// Live states are collected under the registry lock, then each one is stopped and waited on
// without that lock, so a job that constructs a worker meanwhile does not block on the registry.
void DbWorker::finishAll() {
    std::vector<std::shared_ptr<State>> live;
    {
        std::lock_guard lock(workers().mutex);
        for (const auto& weak : workers().states)
            if (auto state = weak.lock()) live.push_back(std::static_pointer_cast<State>(state));
    }
    for (const auto& state : live) {
        std::unique_lock lock(state->mutex);
        state->stopping = true;
        state->wake.notify_all();
        // Waits until loop has run every queued job and set ended; the same condition variable
        // carries both the stop request and the answer.
        state->wake.wait(lock, [&] { return state->ended; });
    }
}

// Stopping lets loop finish the queued jobs first, and the join then waits for them.
DbWorker::~DbWorker() {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->wake.notify_all();
    // A thread cannot join itself. The detached thread keeps its own shared State and ends once
    // the queue is drained.
    if (std::this_thread::get_id() == m_thread.get_id()) m_thread.detach(); // let go from inside a job
    else m_thread.join();
}

void DbWorker::post(std::function<void()> job) {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->jobs.push_back(std::move(job));
    }
    m_state->wake.notify_all();
}

// Takes the state by value, so the state outlives the DbWorker when the owner was destroyed from
// inside a job.
void DbWorker::loop(std::shared_ptr<State> state) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(state->mutex);
            // Wakes for a new job or for stopping. While stopping, queued jobs still run one by
            // one until none are left.
            state->wake.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
            if (state->jobs.empty()) { // stopping and drained
                state->ended = true;
                state->wake.notify_all();
                return;
            }
            job = std::move(state->jobs.front());
            state->jobs.pop_front();
        }
        // Runs outside the lock, so a job can post more jobs to this same worker without
        // deadlocking.
        job();
        job = nullptr; // may release the last owner of the database, on this thread
    }
}

QString describeException(std::exception_ptr error) { return describeFailure(error).message; }

// Catch clauses are tried in order, so each type named before std::exception keeps its own message
// and detail, and anything else gets a generic message. Library text goes only into the detail,
// clipped to a multiple of kMaxQuoted.
Failure describeFailure(std::exception_ptr error, const QString& dbPath) {
    Failure f;
    try {
        std::rethrow_exception(error);
    } catch (const UserError& e) {
        f.message = e.message();
        f.detail = e.detail();
    } catch (const SqlError& e) {
        f = dbFailure(e, dbFolderOf(dbPath));
    } catch (const JsonInputError& e) {
        f.message = QStringLiteral("Datos JSON no válidos: %1").arg(e.detail());
        f.detail = e.technical();
    } catch (const nlohmann::json::exception& e) {
        f.message = QStringLiteral("Hay datos JSON que no se pueden leer.");
        f.detail = clipped(QString::fromUtf8(e.what()), 2 * kMaxQuoted);
    } catch (const std::bad_alloc&) {
        f.message = QStringLiteral("No hay memoria suficiente para terminar la operación.");
    } catch (const std::exception& e) {
        // The library's own words are not Spanish: they go to the small print.
        f.message = QStringLiteral("La operación falló por un error inesperado.");
        f.detail = clipped(QString::fromUtf8(e.what()), 4 * kMaxQuoted);
    } catch (...) {
        f.message = QStringLiteral("Error desconocido");
    }
    return f;
}

// The guard is checked when the call runs on the GUI thread, not when it is queued, so a receiver
// destroyed in between gets nothing.
void deliver(QPointer<QObject> guard, std::function<void()> call) {
    QMetaObject::invokeMethod(
        dispatcher(), [guard, call = std::move(call)]() {
            if (guard) call();
        },
        Qt::QueuedConnection);
}

// If the connection were closed first, jobs still queued would find no connection and be skipped
// by post's check.
AppDb::~AppDb() {
    m_worker.reset(); // drains pending jobs while the connection is still open
    m_connection.reset();
}

// With an override folder F the file is F/corvessa.db; otherwise it is corvessa.db in a corvessa
// folder under the standard application-data location.
QString AppDb::defaultPath() {
    QString base = folderOverride();
    if (base.isEmpty()) {
        base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        base = QDir(base).filePath(QStringLiteral("corvessa"));
    }
    return QDir(base).filePath(QStringLiteral("corvessa.db"));
}

void AppDb::setFolderOverride(const QString& folder) {
    folderOverride() = folder;
    forgetInstance();
}

// Drops only this module's reference: holders of the old shared_ptr keep the object, and its
// queued jobs still run.
void AppDb::forgetInstance() { remembered().reset(); }

void AppDb::closeForExit() {
    // Set before the workers finish, so jobs that are still draining already see closing() as
    // true.
    s_closing = true;
    DbWorker::finishAll();
}

bool AppDb::closing() { return s_closing; }

void AppDb::createSchema(Connection& db) {
    for (const char* sql : kSchema) db.exec(sql);
    // Learner 1 gets an empty name and key, which the partial unique index allows; any learners
    // with a non-empty key must each have a different key.
    db.exec("INSERT INTO learners (id, name, name_key, created_at) VALUES (1, '', '', strftime('%Y-%m-%dT%H:%M:%f', 'now', 'localtime'))");
}

void AppDb::upgradeToVersion2(Connection& db) {
    // The hook is called after each of the upgrade's seven statements with step 1 to 7. A hook
    // that throws aborts the surrounding transaction.
    int step = 0;
    for (const char* sql : kUpgradeToVersion2) {
        db.exec(sql);
        if (upgradeFault()) upgradeFault()(++step);
    }
}

void AppDb::setUpgradeFaultForTests(std::function<void(int)> hook) { upgradeFault() = std::move(hook); }

// For corvessa.db the target is corvessa-dañada-<stamp>.db in the same folder, with <stamp>
// written as yyyyMMdd-HHmmss. If that name exists, -2, -3 and so on are added before the extension
// until a free name is found.
QString AppDb::setAside(const QString& file) {
    const QFileInfo info(file);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target;
    for (int n = 1;; ++n) {
        const QString suffix = n == 1 ? QString() : QStringLiteral("-%1").arg(n);
        target = info.dir().filePath(QStringLiteral("%1-dañada-%2%3.%4")
                                         .arg(info.completeBaseName(), stamp, suffix, info.suffix()));
        if (!QFile::exists(target)) break;
    }
    if (!QFile::rename(file, target))
        throw UserError(QStringLiteral("La base de datos de la carpeta %1 está dañada y no se pudo apartar "
                                       "para empezar con una nueva: mueve o cambia de nombre el archivo %2.")
                            .arg(dbFolderOf(file), info.fileName()));
    // The journal files belong to the damaged file; left behind they would be applied to the new one.
    for (const char* extra : {"-journal", "-wal", "-shm"}) {
        // Journal renames are best effort: a file that is not there is skipped, and a failed
        // rename is ignored.
        const QString from = file + QLatin1String(extra);
        if (QFile::exists(from)) QFile::rename(from, target + QLatin1String(extra));
    }
    return target;
}

void AppDb::openOnThread(AppDb& self, const QString& file) {
    const QFileInfo info(file);
    // Creating the folder chain first turns a missing or unwritable folder into a user-facing
    // error before the connection is opened.
    if (!QDir().mkpath(info.absolutePath()))
        throw UserError(QStringLiteral("No se pudo crear la carpeta de datos %1").arg(info.absolutePath()));
    auto connection = std::make_unique<Connection>(file);
    // This setting applies per connection and is needed for the cascade from learners to progress.
    connection->exec("PRAGMA foreign_keys = ON");
    connection->transaction([&] {
        const auto stored = [&] {
            // Finished before the upgrade: a statement still open would lock the table it drops.
            auto version = connection->prepare("PRAGMA user_version");
            version.step();
            return version.integer(0);
        }();
        // A user_version of 0 means a new, empty file, which gets the full schema; 1 gets the
        // upgrade; any other value runs neither.
        if (stored == 0) createSchema(*connection);
        else if (stored == 1) upgradeToVersion2(*connection);
        // Written inside the same transaction, so a failed create or upgrade also leaves the
        // stored version unchanged.
        if (stored != kSchemaVersion) connection->exec("PRAGMA user_version = 2");
    });
    ensureLessonFold(*connection);
    // A damaged file is better found here, where it can be set aside, than by a screen later on.
    auto check = connection->prepare("PRAGMA quick_check(1)");
    // A healthy file gives a single row reading ok; any other text becomes a corruption error. In
    // that case the connection is closed as its unique_ptr leaves scope, without ever being
    // stored.
    if (check.step() && check.text(0) != QLatin1String("ok"))
        throw SqlError("quick_check: " + check.utf8(0), SQLITE_CORRUPT_CODE);
    self.m_connection = std::move(connection);
}

Result<std::shared_ptr<AppDb>> AppDb::openAt(const QString& file) {
    // The constructor is private, so make_shared cannot reach it and a plain new is used.
    std::shared_ptr<AppDb> db(new AppDb);
    db->m_path = file;
    db->m_worker = std::make_unique<DbWorker>();
    std::promise<std::optional<Failure>> opened;
    auto future = opened.get_future();
    // Captures by reference, because future.get below blocks until the job has set the promise, so
    // the locals outlive the job.
    db->m_worker->post([&] {
        try {
            openOnThread(*db, file);
            opened.set_value(std::nullopt);
        } catch (...) {
            opened.set_value(describeFailure(std::current_exception(), file));
        }
    });
    const std::optional<Failure> error = future.get();
    // On failure db leaves scope here, so its worker drains and its thread is joined before openAt
    // returns.
    if (error) return Result<std::shared_ptr<AppDb>>::failure(*error);
    return Result<std::shared_ptr<AppDb>>::success(db);
}

void AppDb::instance(QObject* ctx, std::function<void(Result<std::shared_ptr<AppDb>>)> done,
                     std::function<void(Connection&)> first) {
    dispatcher(); // created on the GUI thread
    // When already open, first is queued ahead of the reply, so any job posted later from done
    // runs after it.
    if (auto db = remembered()) {
        if (first) db->post(std::move(first));
        deliver(ctx, [db, done] { done(Result<std::shared_ptr<AppDb>>::success(db)); });
        return;
    }
    const QString file = defaultPath();
    // Open on a helper thread so the window keeps painting; remember only on success.
    QPointer<QObject> guard(ctx);
    // The helper thread is detached; done still reaches the GUI thread through deliver, guarded by
    // ctx.
    std::thread([file, guard, done, first = std::move(first)]() mutable {
        auto result = openAt(file);
        // Queued on the database's own thread, which closeForExit waits for (this helper is not).
        if (result.ok() && first) result.value()->post(std::move(first));
        deliver(guard, [result, done]() mutable {
            if (result.ok()) {
                // Two opens can race. The first to arrive is remembered, and a later result is
                // replaced by it, leaving its own object to go away once nothing holds it.
                if (!remembered()) remembered() = result.value();
                result = Result<std::shared_ptr<AppDb>>::success(remembered());
            }
            done(result);
        });
    }).detach();
}

void AppDb::post(std::function<void(Connection&)> job) {
    // Pending jobs keep the database alive. A connection closed for a set-aside runs nothing more.
    m_worker->post([self = shared_from_this(), job = std::move(job)] {
        if (self->m_connection) job(*self->m_connection);
    });
}

void AppDb::closeAndSetAside(QObject* ctx, std::function<void(Result<QString>)> done) {
    QPointer<QObject> guard(ctx);
    // Posted like any other job, so it runs after everything already queued; jobs posted
    // afterwards find no connection and are skipped.
    m_worker->post([self = shared_from_this(), guard, done] {
        self->m_connection.reset(); // the file must be closed before it is renamed
        Result<QString> result = [&] {
            try {
                // A failed rename becomes a Result failure, and the connection stays closed either
                // way.
                return Result<QString>::success(setAside(self->m_path));
            } catch (...) {
                return Result<QString>::failure(describeFailure(std::current_exception(), self->m_path));
            }
        }();
        deliver(guard, [done, result] { done(result); });
    });
}

std::optional<QString> AppDb::readMeta(Connection& db, const QString& key) {
    // Returns nullopt when the key has no row.
    auto st = db.prepare("SELECT value FROM meta WHERE key = ? LIMIT 1");
    st.bind(1, key);
    if (!st.step()) return std::nullopt;
    return st.text(0);
}

void AppDb::writeMeta(Connection& db, const QString& key, const QString& value) {
    // Because key is the primary key, INSERT OR REPLACE overwrites the value of a key that already
    // exists.
    auto st = db.prepare("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)");
    st.bind(1, key).bind(2, value);
    st.exec();
}

DbTask<std::optional<QString>> AppDb::meta(const QString& key) {
    // The key is copied into the job, so the caller's string may go away before the job runs.
    return task<std::optional<QString>>([key](Connection& c) { return readMeta(c, key); });
}

DbTask<bool> AppDb::setMeta(const QString& key, const QString& value) {
    return task<bool>([key, value](Connection& c) {
        writeMeta(c, key, value);
        return true;
    });
}

} // namespace corvessa

/*
 * Wraps the SQLite C API so errors surface as SqlError exceptions carrying SQLite's message and
 * extended result code. A Statement is compiled when built and finalized when destroyed; callers
 * bind parameters, step through rows, then reset it for reuse. Connection opens a database either
 * read-write, with a busy timeout, cache size and memory map set, or read-only through an
 * immutable URI. Its exec throws on failure, while execQuietly ignores failures, and
 * rollbackQuietly backs out of transaction when fn throws.
 */
#include "data/sql.h"

#include <QUrl>
#include <sqlite3.h>

namespace corvessa {

namespace {

// Prefixes SQLite's latest message with the context when the context is non-empty, so "bind" and
// "datatype mismatch" give "bind: datatype mismatch"; a null handle gives "sin conexión".
std::string message(sqlite3* db, const char* context) {
    std::string text = db ? sqlite3_errmsg(db) : "sin conexión";
    if (context && *context) text = std::string(context) + ": " + text;
    return text;
}

// Without a handle there is no extended code to read, so SQLITE_ERROR is used.
SqlError failure(sqlite3* db, const char* context) {
    return SqlError(message(db, context), db ? sqlite3_extended_errcode(db) : SQLITE_ERROR);
}
} // namespace

Statement::Statement(sqlite3* db, const char* sql) : m_db(db) {
    // A length of -1 reads the SQL up to its terminating NUL, and with no tail pointer any text
    // after the first statement is ignored.
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
        throw failure(db, "SQL");
    }
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

void Statement::fail(const char* what) const { throw failure(m_db, what); }

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(m_stmt, index) != SQLITE_OK) fail("bind");
    return *this;
}
Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK) fail("bind");
    return *this;
}
Statement& Statement::bind(int index, double value) {
    if (sqlite3_bind_double(m_stmt, index, value) != SQLITE_OK) fail("bind");
    return *this;
}
Statement& Statement::bind(int index, const QString& text) { return bind(index, text.toStdString()); }
Statement& Statement::bindUnowned(int index, std::string_view utf8) {
    // SQLITE_STATIC makes SQLite keep the caller's pointer, unlike bind below, where
    // SQLITE_TRANSIENT copies the bytes at once, so a temporary string is fine there.
    if (sqlite3_bind_text(m_stmt, index, utf8.data(), int(utf8.size()), SQLITE_STATIC) != SQLITE_OK) fail("bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view utf8) {
    if (sqlite3_bind_text(m_stmt, index, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail("bind");
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Reset so the statement reports the real error code text.
    sqlite3_reset(m_stmt);
    // The empty context makes message() skip the prefix, leaving only SQLite's text.
    fail("");
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
    // Clearing resets every parameter to NULL, so a parameter left unbound on the next use cannot
    // carry the previous row's value.
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }
bool Statement::isNull(int c) const { return sqlite3_column_type(m_stmt, c) == SQLITE_NULL; }
bool Statement::isInteger(int c) const { return sqlite3_column_type(m_stmt, c) == SQLITE_INTEGER; }
bool Statement::isText(int c) const { return sqlite3_column_type(m_stmt, c) == SQLITE_TEXT; }

std::int64_t Statement::integer(int c) const {
    const int type = sqlite3_column_type(m_stmt, c);
    // NULL reads as 0 before the kind check; a REAL column throws rather than being truncated.
    if (type == SQLITE_NULL) return 0;
    if (type != SQLITE_INTEGER)
        throw SqlError(std::string("la columna ") + sqlite3_column_name(m_stmt, c) + " no contiene un entero");
    return sqlite3_column_int64(m_stmt, c);
}

double Statement::real(int c) const {
    const int type = sqlite3_column_type(m_stmt, c);
    if (type == SQLITE_NULL) return 0.0;
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        throw SqlError(std::string("la columna ") + sqlite3_column_name(m_stmt, c) + " no contiene un número");
    return sqlite3_column_double(m_stmt, c);
}

// The copy uses the column's byte count, so embedded NUL bytes survive.
std::string Statement::utf8(int c) const {
    const int type = sqlite3_column_type(m_stmt, c);
    if (type == SQLITE_NULL) return {};
    if (type != SQLITE_TEXT)
        throw SqlError(std::string("la columna ") + sqlite3_column_name(m_stmt, c) + " no contiene texto");
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
    return std::string(data, size_t(sqlite3_column_bytes(m_stmt, c)));
}

QString Statement::text(int c) const {
    const std::string raw = utf8(c);
    return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
}

namespace {
sqlite3* openOrThrow(const QByteArray& name, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still return a handle that holds the message and code; it is read
        // first and closed before throwing.
        std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close(db);
        throw SqlError(text, code);
    }
    return db;
}
} // namespace

Connection::Connection(const QString& path, ReadOnlyAsIs) : m_path(path) {
    // immutable=1: no locks, no journal rolled back into the file; the URI names the file literally.
    QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/") + "?immutable=1";
    m_db = openOrThrow(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX);
}

Connection::Connection(const QString& path) : m_path(path) {
    m_db = openOrThrow(path.toUtf8(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX);
    // Waits up to 5000 ms on a locked database before a statement fails with SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, 5000);
    setCacheKiB(kReadCacheKiB);
    execQuietly("PRAGMA mmap_size = 268435456");
}

void Connection::setCacheKiB(int kib) noexcept {
    // A negative cache_size is read as KiB rather than pages, so 2048 sets a 2 MiB cache.
    execQuietly(("PRAGMA cache_size = -" + QByteArray::number(kib)).constData());
}

void Connection::execQuietly(const char* sql) noexcept { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

Connection::~Connection() { sqlite3_close_v2(m_db); }

void Connection::exec(const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // SQLite allocates the error text, so it is copied before sqlite3_free releases it.
        std::string text = err ? err : sqlite3_errmsg(m_db);
        sqlite3_free(err);
        throw SqlError(text, sqlite3_extended_errcode(m_db));
    }
}

void Connection::rollbackQuietly() noexcept {
    // Autocommit back on means no transaction is open, so ROLLBACK is sent only while one is still
    // active.
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace corvessa

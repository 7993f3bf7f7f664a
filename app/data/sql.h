#pragma once
// A thin RAII layer over the SQLite C API. Every failure throws SqlError with SQLite's own text.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace corvessa {

class SqlError : public std::runtime_error {
public:
    // code: SQLite's (extended) result code, 0 when the failure is not SQLite's own.
    explicit SqlError(const std::string& text, int code = 0) : std::runtime_error(text), m_code(code) {}
    int code() const { return m_code; }
    // The primary result code (SQLITE_FULL, SQLITE_CORRUPT …) without the extended bits.
    int primary() const { return m_code & 0xFF; }

private:
    int m_code;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bindNull(int index);
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, std::int64_t(value)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, const QString& text);
    Statement& bind(int index, const std::string& utf8) { return bind(index, std::string_view(utf8)); }
    Statement& bind(int index, std::string_view utf8);
    // Binds without a copy: the bytes must stay as they are until the statement is reset.
    Statement& bindUnowned(int index, std::string_view utf8);

    // Advances to the next row; false when the statement is done.
    bool step();
    void exec() { while (step()) {} }
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    bool isInteger(int column) const;
    bool isText(int column) const;
    // Kind-checked readers: a value of another kind throws, null reads as 0 / ''.
    std::int64_t integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    std::string utf8(int column) const;

private:
    [[noreturn]] void fail(const char* what) const;
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

class Connection {
public:
    // Opens (creating when needed) a read-write database file.
    explicit Connection(const QString& path);
    // Opens a file only to read what it still holds: read-only, without locks or journal recovery,
    // so not a byte of it changes (a damaged file set aside is opened this way).
    struct ReadOnlyAsIs {};
    Connection(const QString& path, ReadOnlyAsIs);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const char* sql);
    // For settings whose failure changes nothing that matters: errors are ignored.
    void execQuietly(const char* sql) noexcept;
    Statement prepare(const char* sql) { return Statement(m_db, sql); }
    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }

    // Page cache size in KiB. Search scans every lesson row, so the connection keeps kReadCacheKiB
    // of pages instead of re-reading them per keystroke.
    static constexpr int kReadCacheKiB = 65536;
    void setCacheKiB(int kib) noexcept;

    // Runs fn inside BEGIN/COMMIT; any exception rolls back and propagates.
    template <class Fn>
    auto transaction(Fn&& fn) {
        exec("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(fn())>) {
                fn();
                exec("COMMIT");
            } else {
                auto out = fn();
                exec("COMMIT");
                return out;
            }
        } catch (...) {
            rollbackQuietly();
            throw;
        }
    }

private:
    void rollbackQuietly() noexcept;
    sqlite3* m_db = nullptr;
    QString m_path;
};

} // namespace corvessa

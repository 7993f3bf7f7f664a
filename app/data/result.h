#pragma once
// Outcome of an asynchronous operation: a value or a failure description a person can read.
#include <QString>
#include <optional>
#include <stdexcept>
#include <utility>

namespace corvessa {

// Why something failed: a sentence for people, and the technical text (if any) to show in small
// print. sqliteCode keeps SQLite's result code so callers can tell a damaged file from the rest.
struct Failure {
    QString message;
    QString detail;
    int sqliteCode = 0;
};

template <class T>
class Result {
public:
    static Result success(T value) { Result r; r.m_value = std::move(value); return r; }
    static Result failure(QString message) { Result r; r.m_failure.message = std::move(message); return r; }
    static Result failure(Failure f) { Result r; r.m_failure = std::move(f); return r; }

    bool ok() const { return m_value.has_value(); }
    const QString& error() const { return m_failure.message; }
    const Failure& failureInfo() const { return m_failure; }
    const T& value() const { return *m_value; }
    T& value() { return *m_value; }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return &*m_value; }

private:
    std::optional<T> m_value;
    Failure m_failure;
};

// An error whose text is already fit to be shown to the user. detail, when given, is the technical
// text that could not be put in Spanish (a library's own words); it is shown in small print.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& message, const QString& detail = {})
        : std::runtime_error(message.toStdString()), m_detail(detail) {}
    QString message() const { return QString::fromUtf8(what()); }
    const QString& detail() const { return m_detail; }

private:
    QString m_detail;
};

} // namespace corvessa

#pragma once
// Copies the content package into the database when its manifest has changed.
#include "data/json.h"
#include "data/sql.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>
#include <vector>

namespace corvessa {

using ProgressFn = std::function<void(double)>;

// 32-bit FNV-1a over the UTF-16 code units of text, in lower-case hex without leading zeros.
QString huella(const QString& text);
// "<generated_at>|<counts.objects>|<huella>"
QString contentStamp(const Json& manifest, const QString& manifestText);

// Removes the inline-markup characters that must not stop a search from matching.
QString stripMd(const QString& text);
// Lower-cased plain text of a lesson used by search; throws when "blocks" is not a list.
QString searchText(const Json& meta, const Json& document);

// Splits at \n, \r or \r\n; a terminator at the very end starts no extra line.
QStringList splitLines(const QString& text);
// The same over UTF-8 bytes (the terminators are ASCII, so the lines are the same).
std::vector<std::string_view> splitLineBytes(const QByteArray& bytes);
// The lines splitLineBytes cuts, one at a time, so a helper thread can cut and use them as it goes.
class LineCursor {
public:
    explicit LineCursor(std::string_view bytes) : m_bytes(bytes) {}
    // The next line, or false after the last one.
    bool next(std::string_view& line);
    // How many lines next() gives in all; one fast pass over the bytes.
    static std::size_t count(std::string_view bytes);

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};
// Runs of white space become one space; leading and trailing white space goes.
QString normaliseSpace(const QString& text);

// The insert of one lesson row.
inline constexpr const char* kInsertLessonSql =
    "INSERT INTO lessons (id, slug, course, module, area, position, title, objective, description,"
    " subject, quality_score, reading_minutes, own, has_assets, search_text, credits, raw)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Seeds when the stamp differs. Runs on the connection's thread; progress is called there.
// Returns true when a reseed happened.
bool seedIfNeeded(Connection& db, const ProgressFn& progress);

} // namespace corvessa

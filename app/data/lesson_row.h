#pragma once
// One line of content.jsonl turned into the values of its lessons row (and of its side row for
// accent-free search). Building a row touches no database, so the seeding builds rows on a helper
// thread while the connection's thread inserts the ones before them.
#include "data/json.h"
#include "data/package_rules.h"
#include "data/sql.h"

#include <functional>
#include <QHash>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvessa {

// A value bound as decoded: NULL, a whole number, a real number or UTF-8 text.
struct BoundValue {
    enum class Kind { Null, Integer, Real, Text } kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
};

struct LessonRow {
    qsizetype line = 0; // in content.jsonl, from 1
    std::string_view raw; // the line as read; points into the file's bytes
    BoundValue id, slug, position, qualityScore;
    std::string course, module, area, title, objective, description, subject, searchText, credits;
    std::int64_t readingMinutes = 0, own = 0, hasAssets = 0;
    std::string foldedTitle, foldedText;
};

// Builds the row of one non-blank line; throws UserError naming the line when it cannot be stored
// or, given the rules of the lines before it, breaks one of them.
LessonRow buildLessonRow(std::string_view raw, qsizetype lineNumber, const QHash<QString, QString>& areaOfCourse,
                         rules::LessonRules* rules = nullptr);

// Binds the row to an insert prepared from kInsertLessonSql and runs it; a row that breaks a
// constraint throws UserError naming its line. Texts are bound as the UTF-8 they already are.
void insertLessonRow(Statement& insertLesson, const LessonRow& row);
// The side row, run right after insertLessonRow with an insert prepared from kInsertLessonFoldSql.
void insertLessonFoldRow(Statement& insertFold, const LessonRow& row);

// "content.jsonl, línea N", the place every message about a lesson line starts with.
QString lessonLineWhere(qsizetype lineNumber);

namespace seedrules {
// Whether a JSON number can be stored as a signed 64-bit whole number without changing.
bool fitsInt64(const Json& v);
[[noreturn]] void wrongKind(const QString& where, const char* key, const char* expected, const Json& got);
// A number truncated to a whole number; absent or null gives 0.
std::int64_t truncatedNumber(const Json& obj, const char* key, const QString& where);
// Runs an insert; a broken constraint is the content's fault and names its place.
void execRow(Statement& st, const QString& where);
// The same, with the place built only if the row fails.
void execRow(Statement& st, const std::function<QString()>& where);
} // namespace seedrules

} // namespace corvessa

#pragma once
// Search for how people type: a side table holds each lesson's title and search text folded to
// small letters without accents ("Látex" → "latex", "caño" → "cano"), so that a query typed
// without accents or with other capitals still finds the lesson. The lessons table keeps its own
// columns unchanged; the side table is rebuilt in the same transaction as the lessons.
#include "data/sql.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace corvessa {

// Small letters without diacritics, one character for one character: every character is
// lower-cased by its simple mapping and replaced by the base of its canonical decomposition.
// Keeping the length means a "_" of a query still stands for exactly one character, so whatever
// a query matched in the original texts it also matches in the folded ones.
std::string foldForSearch(std::string_view utf8);
QString foldForSearch(const QString& text);

// The side row keeps what search orders by (course, position, the title as stored) next to the
// folded texts, so that ranking reads only this narrow table.
inline constexpr const char* kInsertLessonFoldSql =
    "INSERT INTO lesson_fold (id, course, position, title, folded_title, folded_text)"
    " VALUES (last_insert_rowid(), ?, ?, ?, ?, ?)";

// Creates the side table when a database from before it is opened, and forgets the content stamp
// so that the next load reseeds and fills it (progress is kept, as on every reseed).
void ensureLessonFold(Connection& db);

} // namespace corvessa

namespace corvessa {

// The ids of at most limit lessons matching a search, best first: lessons whose title holds the
// typed pattern, then those whose search text holds it (the order search always had), then those
// found only through folding, titles first; inside each group by course and position.
// pattern and folded are LIKE patterns ("%text%" and "%folded text%").
std::vector<std::int64_t> rankedSearch(Connection& db, const QString& pattern, const QString& folded, int limit);

} // namespace corvessa

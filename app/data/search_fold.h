#pragma once
// Search for how people type: a side table holds each lesson's title and search text folded to
// small letters without accents ("Látex" → "latex", "caño" → "cano"), so that a query typed
// without accents or with other capitals still finds the lesson. The lessons table keeps its own
// columns unchanged; the side table is rebuilt in the same transaction as the lessons.
#include "data/sql.h"

#include <QString>
#include <string>
#include <string_view>

namespace corvessa {

// Small letters without diacritics, one character for one character: every character is
// lower-cased by its simple mapping and replaced by the base of its canonical decomposition.
// Keeping the length means a "_" of a query still stands for exactly one character, so whatever
// a query matched in the original texts it also matches in the folded ones.
std::string foldForSearch(std::string_view utf8);
QString foldForSearch(const QString& text);

inline constexpr const char* kInsertLessonFoldSql =
    "INSERT INTO lesson_fold (id, title, text) VALUES (last_insert_rowid(), ?, ?)";

// Creates the side table when a database from before it is opened, and forgets the content stamp
// so that the next load reseeds and fills it (progress is kept, as on every reseed).
void ensureLessonFold(Connection& db);

} // namespace corvessa

#pragma once
// Database failures told in Spanish: what happened and in which folder, with SQLite's own text
// kept apart as the technical detail.
#include "data/result.h"
#include "data/sql.h"

#include <QString>

namespace corvessa {

enum class DbTrouble { Full, ReadOnly, Moved, Locked, Corrupt, CannotOpen, Disk, Other };

DbTrouble troubleOf(int sqliteCode);
inline bool isCorrupt(int sqliteCode) { return troubleOf(sqliteCode) == DbTrouble::Corrupt; }

// The folder that holds the database file, as shown to people.
QString dbFolderOf(const QString& dbPath);

// The sentence for people about a failed statement on the database in folder.
QString dbFailureText(DbTrouble trouble, const QString& folder);

// Message, technical detail and code of a database failure.
Failure dbFailure(const SqlError& e, const QString& folder);

} // namespace corvessa

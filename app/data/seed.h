#pragma once
// Copies the content package into the database when its manifest has changed.
#include "data/json.h"
#include "data/sql.h"

#include <QString>
#include <QStringList>
#include <functional>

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
// Runs of white space become one space; leading and trailing white space goes.
QString normaliseSpace(const QString& text);

// Seeds when the stamp differs. Runs on the connection's thread; progress is called there.
// Returns true when a reseed happened.
bool seedIfNeeded(Connection& db, const ProgressFn& progress);

} // namespace corvessa

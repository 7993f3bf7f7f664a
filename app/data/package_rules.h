#pragma once
// What a content package must be for the portal to use it: the kinds of every key the portal reads
// from the manifest, the lesson records, the routes and the tools, the keys the database needs, and
// limits no real store package comes near. The seeding refuses a package with any of these faults
// and the package checker reports each one as an error: one set of rules, so that what seeds is
// what checks clean. QtCore only.
#include "data/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>

namespace corvessa::rules {

// Past these the portal would stop answering (a home screen of 100,000 areas, a lesson of 50,000
// blocks); a store's package has a few dozen areas, a few hundred lessons of a few dozen blocks.
inline constexpr int kMaxAreas = 500;
inline constexpr int kMaxCourses = 5000;
inline constexpr int kMaxModules = 20000;
inline constexpr int kMaxRoutes = 500;
inline constexpr int kMaxTools = 500;
inline constexpr int kMaxLessons = 20000;
// Per lesson, its reinforcement blocks included.
inline constexpr int kMaxBlocks = 2000;
// Per text value anywhere in the manifest or a lesson record, in characters.
inline constexpr int kMaxTextChars = 100000;

struct Fault {
    QString file;    // "manifest.json" or "content.jsonl"
    int line = 0;    // from 1; 0 when it concerns the file as a whole
    QString where;   // the entry, as the checker names it ("áreas[7]"); may be empty
    QString message; // a Spanish sentence, starting in lower case

    // "manifest.json, línea 64: áreas[7]: el código de área «pinturas» está repetido."
    QString text() const;
};

// Faults of a decoded manifest object; text is the manifest's UTF-8, read only to name lines.
QList<Fault> manifestFaults(const Json& manifest, const QByteArray& text);

// The lesson records of content.jsonl, checked one at a time in line order: a slug or id that an
// earlier line already used, and a file with more than kMaxLessons lessons, are faults too.
class LessonRules {
public:
    // Faults of one decoded record (any JSON value) on line of content.jsonl.
    QList<Fault> check(const Json& record, int line);

private:
    QHash<QString, int> m_slugLine;
    QHash<std::int64_t, int> m_idLine;
    int m_count = 0;
};

// Characters of a UTF-8 text (code points), as the text limit counts them.
// A number with no fraction, and one that fits the database's 64-bit integers.
bool isWhole(const Json& v);
bool fitsInt64(const Json& v);
qsizetype charCount(const std::string& utf8);

} // namespace corvessa::rules

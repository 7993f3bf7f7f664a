#pragma once
// Validation of a content package folder (manifest.json, content.jsonl, covers/, images/) before
// it ships: every problem is located as file:line (and block index for lesson blocks) with a plain
// message for the content authors. Nothing in the folder is changed. QtCore only.
#include "data/json.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

namespace corvessa::pkg {

enum class Severity {
    Error,   // the package would break, hide or misdraw something
    Warning, // allowed, but probably not what the author meant
};

struct Problem {
    Severity severity = Severity::Error;
    QString file;     // relative to the package (or sources) folder: "manifest.json", "content.jsonl" …
    int line = 0;     // from 1; 0 when the problem concerns the file as a whole
    int block = -1;   // block index in the reader's block list; -1 when not about one block
    QString where;    // extra context: lesson slug, block path and type
    QString message;

    bool isError() const { return severity == Severity::Error; }
    // "content.jsonl:17: error: lección "x", bloque 3 (blocks[4], "mcq"): message"
    QString text() const;
};

struct PackageCounts {
    int areas = 0;
    int courses = 0;
    int modules = 0;
    int lessons = 0;
    QMap<QString, int> blocks; // type → number of blocks (main and reinforcement blocks)
    int blockTotal = 0;
    int areaCovers = 0;
    int moduleCovers = 0;
    int lessonCovers = 0;
    int imageFiles = 0;       // files under images/
    int imagesReferenced = 0; // distinct names used by lesson blocks
    int imagesMissing = 0;    // referenced names without a file
    qint64 pictureBytes = 0;  // covers and images together
    int routes = 0;
    int tools = 0;
};

struct CheckOptions {
    // Image names ("a1682/x.webp") that are left without a file on purpose: a warning, not an error.
    QSet<QString> expectedMissing;
    // The glossary of regional words (content/glossary.json); none when empty. A first use of a
    // listed word without its gloss is a warning; a glossary that cannot be read is an error.
    QString glossaryFile;
    // The lesson sources the package was packed from (content/). A glossary warning about a lesson
    // whose source still holds the same document is reported at the line of that source file;
    // otherwise at its line of content.jsonl.
    QString sourcesDir;
};

struct CheckReport {
    QList<Problem> problems;
    PackageCounts counts;

    int errorCount() const;
    int warningCount() const;
    bool clean() const { return errorCount() == 0; }
};

// Validates the package in dir. Never writes anything.
CheckReport checkPackage(const QString& dir, const CheckOptions& options = {});

// Seeds the package in dir into a new database at dbPath with the program's own seeding.
// Returns the failure text, or nothing when the package seeded.
std::optional<QString> seedPackage(const QString& dir, const QString& dbPath);

// The counts as printed at the end of a check, one fact per line.
QString countsText(const PackageCounts& counts);

// 1-based line of the first character of every value of a JSON text, keyed by JSON pointer
// ("" for the whole document, "/areas/0/code"). A text that is not valid JSON gives the values
// read before the fault.
QHash<QString, int> jsonValueLines(const QString& text);

// Line (from 1) holding the byte at the given offset (from 0) of a UTF-8 text. A parser fault is
// reported at the last byte read, so a fault found on a line break belongs to the line it ends.
int lineOfByte(const QByteArray& utf8, std::size_t byte);

// Names listed one per line; blank lines and lines starting with '#' are skipped.
QSet<QString> readNameList(const QString& file);

// The name of a lesson image inside the images folder: src without one leading "assets/".
QString imageName(const QString& src);

} // namespace corvessa::pkg

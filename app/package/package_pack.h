#pragma once
// Builds the content package (manifest.json and content.jsonl) from the readable sources:
//   <sources>/<area>/area.json
//   <sources>/<area>/<NN>-<course>/course.json
//   <sources>/<area>/<NN>-<course>/<NN>-<module>/module.json and one <NN>-<lesson>.json per lesson
//   <sources>/routes.json, <sources>/tools.json
// Folders and files are taken in name order, so ids and positions are stable. When the sources
// hold a glossary.json, the first uses of its regional words without their gloss are warnings at
// the lesson file's line; they never stop the pack. QtCore only.
#include "package/package_check.h"

namespace corvessa::pkg {

struct PackedPackage {
    Json manifest = Json::object();
    QStringList lines; // one compact lesson record each
    QList<Problem> problems; // file is relative to the sources folder

    bool ok() const;
    int areas() const;
    int courses() const;
    int modules() const;
    int lessons() const { return int(lines.size()); }
    // The two files exactly as written.
    QByteArray manifestText() const;
    QByteArray linesText() const;
};

// Reads the sources; nothing is written.
PackedPackage buildPackage(const QString& sourcesDir);

// Builds and writes manifest.json and content.jsonl into outDir (covers/ and images/ are left
// alone). Nothing is written when the sources have errors. Returns what was built.
PackedPackage packSources(const QString& sourcesDir, const QString& outDir);

} // namespace corvessa::pkg

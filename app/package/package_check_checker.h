#pragma once
// Internal to the package checker: the state of one check, shared by the units that check the
// manifest and the lessons and those that check the catalogue as a whole, pictures, routes and tools.
#include "package/glossary.h"
#include "package/package_check_blocks.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cstdint>
#include <optional>

namespace corvessa::pkg {

inline const QString kManifest = QStringLiteral("manifest.json");
inline const QString kLines = QStringLiteral("content.jsonl");

// A number truncated toward zero to a whole number.
std::int64_t truncated(const Json& number);

struct LessonFacts {
    int line = 0;
    QString slug;
    QString course;
    QString module;
    std::int64_t minutes = 0;
};

struct ModuleFacts {
    QString course;
    QStringList lessons;
    int index = 0;
};

class Checker {
public:
    // A relative folder is made absolute first, so file names inside it come out relative to it.
    Checker(const QString& dir, const CheckOptions& options) : m_dir(QFileInfo(dir).absoluteFilePath()), m_options(options) {}

    CheckReport run();

private:
    QDir m_dir;
    CheckOptions m_options;
    CheckReport m_report;

    Json m_manifest = Json::object();
    bool m_manifestOk = false;
    QHash<QString, int> m_manifestLines;

    QHash<QString, int> m_areaIndex;         // code → position in "areas"
    QHash<QString, int> m_courseIndex;       // code → position in "courses"
    QHash<QString, QString> m_courseArea;    // course code → area code
    QHash<QString, ModuleFacts> m_modules;   // module code → facts
    QList<LessonFacts> m_lessons;
    QList<ImageUse> m_images;
    QHash<QString, int> m_imageLine;         // image name → first lesson line using it

    // A lesson source file, found by the slug it declares.
    struct LessonSource {
        QString file;    // as reported: the sources folder joined with the path inside it
        Json lesson;
        QByteArray text;
    };
    Glossary m_glossary;
    QHash<QString, LessonSource> m_sources;

    static int fileRank(const QString& file) {
        if (file == kManifest) return 0;
        if (file == kLines) return 1;
        return 2;
    }

    void add(Severity severity, const QString& file, int line, const QString& message, const QString& where = {}) {
        Problem p;
        p.severity = severity;
        p.file = file;
        p.line = line;
        p.where = where;
        p.message = message;
        m_report.problems.append(p);
    }

    // Line of a manifest value, or of its closest enclosing value that has one.
    int manifestLine(QString pointer) const {
        while (true) {
            if (const auto it = m_manifestLines.find(pointer); it != m_manifestLines.end()) return *it;
            if (pointer.isEmpty()) return 0;
            pointer.truncate(pointer.lastIndexOf(QLatin1Char('/')));
        }
    }
    void addM(Severity severity, const QString& pointer, const QString& message, const QString& where = {}) {
        add(severity, kManifest, manifestLine(pointer), message, where);
    }

    // ---- manifest.json ----------------------------------------------------------------------

    const Json* requiredList(const char* key);

    void checkManifest();

    // ---- content.jsonl ----------------------------------------------------------------------

    void checkLessons();

    void checkDocument(const Json& payload, const Json& record, const Json& credits, const LessonReporter& r);

    void countBlock(const QString& type);

    void checkImages(const QList<ImageUse>& images, const Json& credits, const LessonReporter& r);

    // ---- regional words ---------------------------------------------------------------------

    // Reads the glossary and indexes the lesson sources, when the options name them.
    void loadGlossary();

    // Warns about the first uses of glossary words without their gloss in one lesson record.
    void checkGlossary(const Json& record, const LessonReporter& r);

    // ---- agreement between the manifest and the lessons ---------------------------------------

    void crossCheck();

    void compareCount(const Json& object, const char* key, std::int64_t actual, const QString& ptr, const QString& where, const QString& what);

    // ---- pictures ---------------------------------------------------------------------------

    static QStringList filesUnder(const QString& folder);

    void checkPictures();

    // ---- routes and tools -------------------------------------------------------------------

    // The list under key, or nothing; a present value of another kind is read as no list.
    const Json* optionalList(const char* key);

    void checkRoutes();

    void checkTools();
};

} // namespace corvessa::pkg

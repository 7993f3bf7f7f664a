/*
 * Walks the sources folder by area, course and module in sorted name order and turns each lesson
 * file into one compact record line. Along the way it gathers the area, course and module entries
 * for the manifest. One Builder holds all state for a single pass: the output package, the
 * glossary, the bytes of the file read last and a running hash over every path and file it reads.
 * That hash becomes the manifest's generated_at stamp. Read and parse faults become problems and
 * skip only the faulty file or folder; packSources writes its two files only when ok() finds no
 * error among them.
 */
#include "package/package_pack.h"

#include "package/glossary.h"
#include "package/package_check_blocks.h"
#include "data/whole_numbers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace corvessa::pkg {

namespace {

// Sub-folders (or files) of dir in plain code-unit order, independent of the locale.
QStringList sortedEntries(const QDir& dir, QDir::Filters filters, const QStringList& patterns = {}) {
    // Dot entries are dropped and Qt's own sorting is switched off. std::sort then orders names
    // with QString's operator<, which compares UTF-16 code units, so the order, and with it every
    // id and position, is the same under any system locale.
    QStringList names = dir.entryList(patterns, filters | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end());
    return names;
}

// The two-digit number in front of a folder name ("02-tecnicas" → "02"), or '' without one.
QString folderNumber(const QString& name) {
    // Only the leading digits before a dash are taken. One digit is left-padded ("3-x" gives
    // "03"), while three or more digits stay whole, because rightJustified pads without truncating
    // by default.
    static const QRegularExpression number(QStringLiteral("^(\\d+)-"));
    const auto m = number.match(name);
    return m.hasMatch() ? m.captured(1).rightJustified(2, QLatin1Char('0')) : QString();
}

// Builds the package in one pass over the sources; m_hash and m_lastText are updated by every
// readJson call, so their values follow the order of reads in run().
class Builder {
public:
    explicit Builder(const QString& sources) : m_root(sources) {
        // The glossary is an authors' tool, not part of the package: it is read apart from the
        // sources' fingerprint, and a fault in it never stops a pack.
        const QString glossary = QStringLiteral("glossary.json");
        if (!m_root.exists(glossary)) return;
        m_glossary = readGlossary(m_root.filePath(glossary), glossary);
        // Each copied problem is forced to Warning before it joins the output, so ok() stays true
        // whatever the glossary holds.
        for (Problem p : m_glossary.problems) {
            p.severity = Severity::Warning;
            m_out.problems.append(p);
        }
    }

    // nextId is shared across the whole package, so ids run 1, 2, 3… in traversal order over every
    // area. position restarts in each course and keeps counting across that course's modules.
    PackedPackage run() {
        Json areas = Json::array(), courses = Json::array(), modules = Json::array();
        std::int64_t nextId = 1;
        for (const QString& areaFolder : sortedEntries(m_root, QDir::Dirs)) {
            const QDir areaDir(m_root.filePath(areaFolder));
            // A folder without area.json is not an area and is skipped silently. One whose
            // area.json cannot be read or is not an object is skipped after readObject has
            // recorded the problem.
            if (!areaDir.exists(QStringLiteral("area.json"))) continue;
            auto areaSource = readObject(areaFolder + QStringLiteral("/area.json"));
            if (!areaSource) continue;
            const QString areaCode = textOr(*areaSource, "code", areaFolder);
            std::int64_t areaCourses = 0, areaLessons = 0, areaMinutes = 0;

            for (const QString& courseFolder : sortedEntries(areaDir, QDir::Dirs)) {
                const QString coursePath = areaFolder + QLatin1Char('/') + courseFolder;
                if (!QDir(m_root.filePath(coursePath)).exists(QStringLiteral("course.json"))) continue;
                auto courseSource = readObject(coursePath + QStringLiteral("/course.json"));
                if (!courseSource) continue;
                // The fallback code joins the area code, "-c" and the folder number. For example,
                // area "ali" with folder "2-panes" gives "ali-c02"; a folder with no number gives
                // "ali-c".
                const QString courseCode = textOr(*courseSource, "code", areaCode + QStringLiteral("-c") + folderNumber(courseFolder));
                Json moduleCodes = Json::array();
                std::int64_t position = 0, courseMinutes = 0;

                for (const QString& moduleFolder : sortedEntries(QDir(m_root.filePath(coursePath)), QDir::Dirs)) {
                    const QString modulePath = coursePath + QLatin1Char('/') + moduleFolder;
                    const QDir moduleDir(m_root.filePath(modulePath));
                    if (!moduleDir.exists(QStringLiteral("module.json"))) continue;
                    auto moduleSource = readObject(modulePath + QStringLiteral("/module.json"));
                    if (!moduleSource) continue;
                    const QString moduleCode = textOr(*moduleSource, "code", courseCode + QStringLiteral("-m") + folderNumber(moduleFolder));
                    Json slugs = Json::array();

                    // Only *.json files are taken, in sorted order. module.json is skipped because
                    // it describes the module, not a lesson.
                    for (const QString& lessonFile : sortedEntries(moduleDir, QDir::Files, {QStringLiteral("*.json")})) {
                        if (lessonFile == QLatin1String("module.json")) continue;
                        const QString lessonPath = modulePath + QLatin1Char('/') + lessonFile;
                        auto source = readObject(lessonPath);
                        if (!source) continue;
                        const Json* slug = presentField(*source, "slug");
                        // A lesson without a non-empty text slug is reported and consumes neither
                        // an id nor a position, so numbering stays contiguous.
                        if (!slug || !slug->is_string() || slug->get<std::string>().empty()) {
                            problem(lessonPath, 1, QStringLiteral("falta \"slug\" (un texto no vacío)."));
                            continue;
                        }
                        // The computed fields are set first. The copy loop below adds source keys
                        // only where no such key exists, so a lesson's own id, course, module or
                        // position never replaces the computed ones.
                        Json record = Json::object();
                        record["id"] = nextId++;
                        record["slug"] = *slug;
                        record["course"] = ss(courseCode);
                        record["module"] = ss(moduleCode);
                        // Pre-increment makes positions 1-based within the course.
                        record["position"] = ++position;
                        for (auto it = source->begin(); it != source->end(); ++it)
                            if (!record.contains(it.key())) record[it.key()] = it.value();
                        if (const Json* minutes = presentField(*source, "reading_minutes")) {
                            // A numeric reading_minutes is added to the course total after
                            // saturatedTrunc turns it into an integer. Any other type is reported,
                            // but the lesson is still packed.
                            if (minutes->is_number()) courseMinutes += saturatedTrunc<std::int64_t>(minutes->get<double>());
                            else problem(lessonPath, 1, QStringLiteral("\"reading_minutes\" debe ser un número."));
                        }
                        slugs.push_back(*slug);
                        m_out.lines << compact(record);
                        // m_lastText still holds this lesson's bytes here, because readObject was
                        // the last read. The glossary warnings use it to place their line numbers.
                        m_out.problems.append(glossaryWarnings(m_glossary, *source, lessonPath, m_lastText));
                    }

                    // A module entry is emitted even when none of its lessons survived; its
                    // lessons list is then empty.
                    Json module = Json::object();
                    module["code"] = ss(moduleCode);
                    module["course"] = ss(courseCode);
                    copyKeys(*moduleSource, module, {"slug", "name", "description"});
                    copyExtras(*moduleSource, module);
                    module["lessons"] = slugs;
                    modules.push_back(module);
                    moduleCodes.push_back(ss(moduleCode));
                }

                // position now equals the number of lessons packed across all of the course's
                // modules, so it doubles as the lesson count.
                Json course = Json::object();
                course["code"] = ss(courseCode);
                copyKeys(*courseSource, course, {"slug"});
                course["area"] = ss(areaCode);
                copyKeys(*courseSource, course, {"name", "description"});
                copyExtras(*courseSource, course);
                course["modules"] = moduleCodes;
                course["lessons"] = position;
                course["minutes"] = courseMinutes;
                courses.push_back(course);
                ++areaCourses;
                areaLessons += position;
                areaMinutes += courseMinutes;
            }

            // The area totals are sums over the courses that were packed, not over the folders
            // that were found.
            Json area = Json::object();
            area["code"] = ss(areaCode);
            copyKeys(*areaSource, area, {"name", "description"});
            copyExtras(*areaSource, area);
            area["courses"] = areaCourses;
            area["lessons"] = areaLessons;
            area["minutes"] = areaMinutes;
            areas.push_back(area);
        }

        // A missing routes.json or tools.json becomes an empty array. An unreadable or malformed
        // one also becomes an empty array, but a problem is recorded.
        Json routes = readOptional(QStringLiteral("routes.json"));
        Json tools = readOptional(QStringLiteral("tools.json"));

        Json& manifest = m_out.manifest;
        // Set after every read, so the hash covers all files. It is printed as 16 zero-padded hex
        // digits, which means identical sources yield an identical manifest.
        manifest["generated_at"] = ss(QStringLiteral("fuentes-%1").arg(m_hash, 16, 16, QLatin1Char('0')));
        // The object count is the number of lesson lines, one per packed lesson.
        manifest["counts"] = Json{{"objects", std::int64_t(m_out.lines.size())}};
        manifest["areas"] = areas;
        manifest["courses"] = courses;
        manifest["modules"] = modules;
        manifest["routes"] = routes;
        manifest["tools"] = tools;
        return m_out;
    }

private:
    QDir m_root;
    PackedPackage m_out;
    Glossary m_glossary;
    QByteArray m_lastText; // the bytes of the file read last
    quint64 m_hash = 0xcbf29ce484222325ull; // FNV-1a, 64 bits, over every file read

    void problem(const QString& file, int line, const QString& message) {
        Problem p;
        p.file = file;
        p.line = line;
        p.message = message;
        m_out.problems.append(p);
    }

    // Each byte is XORed in and then multiplied by the prime, with the 64-bit unsigned product
    // wrapping modulo 2^64.
    void hash(const QByteArray& bytes) {
        for (const char c : bytes) {
            m_hash ^= quint8(c);
            m_hash *= 0x100000001b3ull;
        }
        m_hash ^= 0xff; // separates one file from the next
        m_hash *= 0x100000001b3ull;
    }

    std::optional<Json> readJson(const QString& relative) {
        QFile file(m_root.filePath(relative));
        if (!file.open(QIODevice::ReadOnly)) {
            problem(relative, 0, QStringLiteral("no se puede leer el archivo."));
            return std::nullopt;
        }
        const QByteArray bytes = file.readAll();
        // m_lastText is set before parsing, so it holds the file's bytes even when the parse
        // fails.
        m_lastText = bytes;
        // The relative path is hashed before the bytes, so moving or renaming a file changes the
        // stamp even when its content is unchanged.
        hash(relative.toUtf8());
        hash(bytes);
        try {
            return parseJson(bytes.toStdString());
        } catch (const Json::parse_error& e) {
            // parse_error's byte field is a 1-based position. One is subtracted, clamped at 0,
            // before lineOfByte maps the offset to a line.
            problem(relative, lineOfByte(bytes, e.byte > 0 ? e.byte - 1 : 0), QStringLiteral("no es JSON válido (%1).").arg(QString::fromUtf8(e.what())));
            return std::nullopt;
        }
    }

    std::optional<Json> readObject(const QString& relative) {
        auto json = readJson(relative);
        // A read or parse failure passes through as nullopt with its problem already recorded;
        // valid JSON that is not an object adds one more problem.
        if (json && !json->is_object()) {
            problem(relative, 1, QStringLiteral("debe contener un objeto JSON."));
            return std::nullopt;
        }
        return json;
    }

    Json readOptional(const QString& relative) {
        // An absent file is not a problem: it quietly yields an empty array.
        if (!m_root.exists(relative)) return Json::array();
        auto json = readJson(relative);
        return json ? *json : Json::array();
    }

    // Only keys present in from are copied, so absent ones stay unset rather than becoming null.
    static void copyKeys(const Json& from, Json& to, std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            if (from.contains(key)) to[key] = from[key];
    }

    // Keys the format does not know travel along, after the known ones.
    static void copyExtras(const Json& from, Json& to) {
        // These names are filled in by run() itself, so a source file cannot supply them. The
        // to.contains check also leaves every key already copied untouched.
        static const QStringList computed = {QStringLiteral("code"), QStringLiteral("area"), QStringLiteral("course"),
                                             QStringLiteral("courses"), QStringLiteral("modules"), QStringLiteral("lessons"),
                                             QStringLiteral("minutes")};
        for (auto it = from.begin(); it != from.end(); ++it)
            if (!computed.contains(qs(it.key())) && !to.contains(it.key())) to[it.key()] = it.value();
    }
};

bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
    // QSaveFile writes to a temporary file and replaces the target only on a successful commit(),
    // so a failed write leaves any earlier file in place. error must not be null.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool PackedPackage::ok() const {
    // Only problems that report isError block the pack; warnings, such as those from the glossary,
    // do not.
    return std::none_of(problems.begin(), problems.end(), [](const Problem& p) { return p.isError(); });
}

// value() falls back to an empty array when the key is absent, so each count is 0 for a package
// that was never built.
int PackedPackage::areas() const { return int(manifest.value("areas", Json::array()).size()); }
int PackedPackage::courses() const { return int(manifest.value("courses", Json::array()).size()); }
int PackedPackage::modules() const { return int(manifest.value("modules", Json::array()).size()); }

QByteArray PackedPackage::manifestText() const {
    // Uses a two-space indent and writes non-ASCII characters as UTF-8 rather than escaping them.
    // Invalid UTF-8 is replaced instead of throwing, and a final newline ends the text.
    return QByteArray::fromStdString(manifest.dump(2, ' ', false, Json::error_handler_t::replace)) + '\n';
}

QByteArray PackedPackage::linesText() const {
    QByteArray out;
    // Every record, the last one included, is followed by a newline; no lines give an empty file.
    for (const QString& line : lines) out += line.toUtf8() + '\n';
    return out;
}

PackedPackage buildPackage(const QString& sourcesDir) {
    // A missing folder yields one problem and an empty package without creating a Builder.
    if (!QDir(sourcesDir).exists()) {
        PackedPackage out;
        Problem p;
        p.file = sourcesDir;
        p.message = QStringLiteral("la carpeta de fuentes no existe.");
        out.problems.append(p);
        return out;
    }
    return Builder(sourcesDir).run();
}

PackedPackage packSources(const QString& sourcesDir, const QString& outDir) {
    PackedPackage out = buildPackage(sourcesDir);
    // On any error the function returns before the output folder is even created.
    if (!out.ok()) return out;
    QDir().mkpath(outDir);
    QString error;
    // Both files are attempted even if the first one fails. Each failure is added as a problem, so
    // callers should call ok() again on the result.
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("manifest.json"), out.manifestText()},
                                      std::pair{QStringLiteral("content.jsonl"), out.linesText()}}) {
        if (!writeFile(QDir(outDir).filePath(name), bytes, &error)) {
            Problem p;
            p.file = name;
            p.message = QStringLiteral("no se pudo escribir: %1").arg(error);
            out.problems.append(p);
        }
    }
    return out;
}

} // namespace corvessa::pkg

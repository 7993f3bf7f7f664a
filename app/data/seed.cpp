#include "data/seed.h"

#include "data/app_db.h"
#include "data/assets.h"
#include "data/json_limits.h"
#include "data/lesson_row.h"
#include "data/lesson_pipeline.h"
#include "data/package_rules.h"
#include "data/search_fold.h"
#include "data/search_text.h"
#include "data/result.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <cmath>

namespace corvessa {

namespace {

const QString kManifest = QStringLiteral("assets/content/manifest.json");
const QString kLines = QStringLiteral("assets/content/content.jsonl");
constexpr int kSeedCacheKiB = 2048;

using namespace seedrules;

// Binds a JSON value as decoded: texts, numbers, true/false as 1/0, null as NULL.
void bindValue(Statement& st, int index, const Json& obj, const char* key, const QString& where) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) { st.bindNull(index); return; }
    const Json& v = *it;
    switch (v.type()) {
    case Json::value_t::string: st.bind(index, v.get_ref<const std::string&>()); return;
    case Json::value_t::number_integer: st.bind(index, v.get<std::int64_t>()); return;
    case Json::value_t::number_unsigned:
        if (!fitsInt64(v))
            throw UserError(QStringLiteral("%1: \"%2\" = %3 está fuera del intervalo de los enteros de 64 bits.")
                                .arg(where, QString::fromUtf8(key), textOf(v)));
        st.bind(index, std::int64_t(v.get<std::uint64_t>()));
        return;
    case Json::value_t::number_float: st.bind(index, v.get<double>()); return;
    case Json::value_t::boolean: st.bind(index, std::int64_t(v.get<bool>() ? 1 : 0)); return;
    default:
        throw UserError(QStringLiteral("%1: \"%2\" no puede ser %3.").arg(where, QString::fromUtf8(key), kindName(v)));
    }
}

// The number of entries of a list; absent or null gives 0.
std::int64_t listCount(const Json& obj, const char* key, const QString& where) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return 0;
    if (!it->is_array()) wrongKind(where, key, "una lista", *it);
    return std::int64_t(it->size());
}

const Json& requiredList(const Json& manifest, const char* key) {
    const auto it = manifest.find(key);
    if (it == manifest.end() || !it->is_array())
        throw UserError(QStringLiteral("manifest.json: falta la lista \"%1\" o no es una lista.").arg(QString::fromUtf8(key)));
    return *it;
}

} // namespace

QString huella(const QString& text) {
    quint32 hash = 0x811C9DC5u;
    for (const QChar unit : text) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return QString::number(hash, 16);
}

QString contentStamp(const Json& manifest, const QString& manifestText) {
    const auto generated = manifest.find("generated_at");
    const QString first = generated == manifest.end() ? QStringLiteral("null") : textOf(*generated);
    QString second;
    const auto counts = manifest.find("counts");
    if (counts != manifest.end() && counts->is_object()) second = textOr(*counts, "objects");
    return first + QLatin1Char('|') + second + QLatin1Char('|') + huella(manifestText);
}

QString stripMd(const QString& text) {
    std::string utf8 = text.toStdString();
    stripMdUtf8(utf8);
    return qsKeepingMark(utf8);
}

QString searchText(const Json& meta, const Json& document) { return qsKeepingMark(searchTextUtf8(meta, document)); }

namespace {

// Line (from 1) of the byte at offset.
int lineOfOffset(const QByteArray& bytes, std::size_t offset) {
    const qsizetype end = qMin<qsizetype>(qsizetype(offset), bytes.size());
    return int(std::count(bytes.constData(), bytes.constData() + end, '\n')) + 1;
}

// The connection's settings while the catalogue is replaced, given back afterwards (also when the
// seeding fails), since searches and progress writes want the usual ones.
class SeedingSettings {
public:
    explicit SeedingSettings(Connection& db) : m_db(db) {
        {
            auto current = db.prepare("PRAGMA secure_delete");
            m_secureDelete = current.step() ? current.integer(0) : 0;
        }
        // A small page cache: full pages go to the file as the cache fills. A large one gives every
        // page of the new catalogue fresh memory until the commit, which costs more than the writes
        // (about a fifth of a 10,000-lesson reseed).
        db.setCacheKiB(kSeedCacheKiB);
        // Some builds of SQLite zero every freed page, which doubles what replacing a catalogue
        // writes (the old pages are zeroed, and journaled first). The catalogue is the shipped,
        // public package, so its old pages are zeroed only where that costs no extra writes.
        db.execQuietly("PRAGMA secure_delete = FAST");
    }
    ~SeedingSettings() {
        m_db.setCacheKiB(Connection::kReadCacheKiB);
        m_db.execQuietly(("PRAGMA secure_delete = " + QByteArray::number(m_secureDelete)).constData());
    }
    SeedingSettings(const SeedingSettings&) = delete;
    SeedingSettings& operator=(const SeedingSettings&) = delete;

private:
    Connection& m_db;
    std::int64_t m_secureDelete = 0;
};

} // namespace

bool LineCursor::next(std::string_view& line) {
    // memchr finds the breaks many bytes at a time; the package is tens of megabytes.
    const char* const begin = m_bytes.data();
    const char* const end = begin + m_bytes.size();
    const char* p = begin + m_at;
    if (p >= end) return false;
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
    const char* stop = nl ? nl : end;
    // A carriage return ends a line too, alone or before a line feed.
    if (const char* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(stop - p)))) {
        line = std::string_view(p, size_t(cr - p));
        m_at = size_t(((cr + 1 < end && cr[1] == '\n') ? cr + 2 : cr + 1) - begin);
        return true;
    }
    line = std::string_view(p, size_t(stop - p));
    m_at = size_t(std::min(stop + 1, end) - begin);
    return true;
}

std::size_t LineCursor::count(std::string_view bytes) {
    if (bytes.empty()) return 0;
    // Every line feed ends a line, and so does every carriage return not followed by one.
    // memchr rather than a byte loop: this pass is on the way to the first row.
    std::size_t lines = 0;
    const char* const end = bytes.data() + bytes.size();
    for (const char* p = bytes.data(); (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))); ++p)
        ++lines;
    for (const char* p = bytes.data(); (p = static_cast<const char*>(std::memchr(p, '\r', size_t(end - p)))); ++p)
        if (p + 1 == end || p[1] != '\n') ++lines;
    // A last line without a terminator.
    if (bytes.back() != '\n' && bytes.back() != '\r') ++lines;
    return lines;
}

std::vector<std::string_view> splitLineBytes(const QByteArray& bytes) {
    std::vector<std::string_view> lines;
    LineCursor cursor(std::string_view(bytes.constData(), size_t(bytes.size())));
    for (std::string_view line; cursor.next(line);) lines.push_back(line);
    return lines;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lines << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
    }
    if (start < n) lines << text.mid(start);
    return lines;
}

QString normaliseSpace(const QString& text) {
    const std::string utf8 = text.toStdString();
    return qsKeepingMark(normaliseSpaceUtf8(utf8));
}

bool seedIfNeeded(Connection& db, const ProgressFn& progress) {
    const QByteArray manifestBytes = Assets::readBytes(kManifest);
    if (manifestBytes.size() > kMaxManifestBytes)
        throw UserError(QStringLiteral("manifest.json mide %1 MB; el manifiesto no puede pasar de %2 MB.")
                            .arg((manifestBytes.size() + (1 << 20) - 1) >> 20).arg(kMaxManifestBytes >> 20));
    const QString manifestText = QString::fromUtf8(manifestBytes);
    Json manifest;
    try {
        manifest = parseOutsideJson(std::string_view(manifestBytes.constData(), size_t(manifestBytes.size())));
    } catch (const JsonInputError& e) {
        throw UserError(QStringLiteral("manifest.json, línea %1: %2").arg(lineOfOffset(manifestBytes, e.byte())).arg(e.detail()),
                        e.technical());
    }
    if (!manifest.is_object()) throw UserError(QStringLiteral("manifest.json debe contener un objeto JSON."));

    const QString stamp = contentStamp(manifest, manifestText);
    if (AppDb::readMeta(db, QStringLiteral("content_stamp")) == stamp) {
        progress(1.0);
        return false;
    }

    // Before anything is written: a package the portal could not use keeps the catalogue it has.
    if (const QList<rules::Fault> faults = rules::manifestFaults(manifest, manifestBytes); !faults.isEmpty())
        throw UserError(faults.first().text());

    progress(0.02);
    // Lines are cut and decoded on the feed's thread while this one inserts.
    const Assets::Mapped linesFile = Assets::mapBytes(kLines);
    progress(0.18);

    const Json& areas = requiredList(manifest, "areas");
    const Json& courses = requiredList(manifest, "courses");
    const Json& modules = requiredList(manifest, "modules");
    QHash<QString, QString> areaOfCourse;
    for (const auto& course : courses) {
        if (!course.is_object()) continue;
        areaOfCourse.insert(textOr(course, "code", QStringLiteral("null")), textOr(course, "area", QStringLiteral("null")));
    }
    progress(0.22);

    const SeedingSettings settings(db);
    db.transaction([&] {
        db.exec("DELETE FROM lesson_fold");
        db.exec("DELETE FROM lessons");
        db.exec("DELETE FROM modules");
        db.exec("DELETE FROM courses");
        db.exec("DELETE FROM areas");

        auto insertArea = db.prepare(
            "INSERT INTO areas (code, name, description, position, course_count, lesson_count, minutes)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (size_t i = 0; i < areas.size(); ++i) {
            const Json& a = areas[i];
            const QString where = QStringLiteral("manifest.json, áreas[%1]").arg(i);
            if (!a.is_object()) throw UserError(where + QStringLiteral(": debe ser un objeto."));
            insertArea.reset();
            bindValue(insertArea, 1, a, "code", where);
            bindValue(insertArea, 2, a, "name", where);
            bindValue(insertArea, 3, a, "description", where);
            insertArea.bind(4, std::int64_t(i));
            insertArea.bind(5, truncatedNumber(a, "courses", where));
            insertArea.bind(6, truncatedNumber(a, "lessons", where));
            insertArea.bind(7, truncatedNumber(a, "minutes", where));
            execRow(insertArea, where);
        }

        auto insertCourse = db.prepare(
            "INSERT INTO courses (code, slug, area, name, description, position, module_count, lesson_count,"
            " minutes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (size_t i = 0; i < courses.size(); ++i) {
            const Json& c = courses[i];
            const QString where = QStringLiteral("manifest.json, cursos[%1]").arg(i);
            if (!c.is_object()) throw UserError(where + QStringLiteral(": debe ser un objeto."));
            insertCourse.reset();
            bindValue(insertCourse, 1, c, "code", where);
            bindValue(insertCourse, 2, c, "slug", where);
            bindValue(insertCourse, 3, c, "area", where);
            bindValue(insertCourse, 4, c, "name", where);
            bindValue(insertCourse, 5, c, "description", where);
            insertCourse.bind(6, std::int64_t(i));
            insertCourse.bind(7, listCount(c, "modules", where));
            insertCourse.bind(8, truncatedNumber(c, "lessons", where));
            insertCourse.bind(9, truncatedNumber(c, "minutes", where));
            execRow(insertCourse, where);
        }

        auto insertModule = db.prepare(
            "INSERT INTO modules (code, course, slug, name, description, position, lesson_count)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (size_t i = 0; i < modules.size(); ++i) {
            const Json& m = modules[i];
            const QString where = QStringLiteral("manifest.json, módulos[%1]").arg(i);
            if (!m.is_object()) throw UserError(where + QStringLiteral(": debe ser un objeto."));
            insertModule.reset();
            bindValue(insertModule, 1, m, "code", where);
            bindValue(insertModule, 2, m, "course", where);
            bindValue(insertModule, 3, m, "slug", where);
            bindValue(insertModule, 4, m, "name", where);
            bindValue(insertModule, 5, m, "description", where);
            insertModule.bind(6, std::int64_t(i));
            insertModule.bind(7, listCount(m, "lessons", where));
            execRow(insertModule, where);
        }

        auto insertLesson = db.prepare(kInsertLessonSql);
        auto insertFold = db.prepare(kInsertLessonFoldSql);
        std::int64_t counter = 0;
        LessonRowFeed feed(linesFile.bytes(), areaOfCourse);
        for (;;) {
            LessonRowFeed::Batch batch = feed.next();
            for (const LessonRow& row : batch.rows) {
                insertLessonRow(insertLesson, row);
                insertLessonFoldRow(insertFold, row);
                if (++counter % 200 == 0) progress(0.22 + 0.6 * double(counter) / double(feed.lineCount()));
            }
            // Throwing here rolls the transaction back: the catalogue before stays whole.
            if (batch.error) std::rethrow_exception(batch.error);
            if (batch.last) break;
        }
        for (const char* key : {"routes", "tools"}) {
            const auto it = manifest.find(key);
            const QString value = it == manifest.end() || it->is_null() ? QStringLiteral("[]") : compact(*it);
            AppDb::writeMeta(db, QString::fromLatin1(key), value);
        }
    });

    AppDb::writeMeta(db, QStringLiteral("content_stamp"), stamp);
    progress(1.0);
    return true;
}

} // namespace corvessa

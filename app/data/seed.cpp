#include "data/seed.h"

#include "data/app_db.h"
#include "data/assets.h"
#include "data/json_limits.h"
#include "data/result.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace corvessa {

namespace {

const QString kManifest = QStringLiteral("assets/content/manifest.json");
const QString kLines = QStringLiteral("assets/content/content.jsonl");

[[noreturn]] void wrongKind(const QString& where, const char* key, const char* expected, const Json& got) {
    throw UserError(QStringLiteral("%1: \"%2\" debe ser %3, pero es %4.")
                        .arg(where, QString::fromUtf8(key), QString::fromUtf8(expected), kindName(got)));
}

// Whether a JSON number can be stored as a signed 64-bit whole number without changing.
bool fitsInt64(const Json& v) {
    if (v.is_number_integer() && !v.is_number_unsigned()) return true;
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(INT64_MAX);
    const double d = v.get<double>();
    return std::isfinite(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0;
}

// A number truncated to a whole number; absent or null gives 0.
std::int64_t truncatedNumber(const Json& obj, const char* key, const QString& where) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return 0;
    if (!it->is_number()) wrongKind(where, key, "un número", *it);
    if (!fitsInt64(*it))
        throw UserError(QStringLiteral("%1: \"%2\" = %3 está fuera del intervalo de los enteros de 64 bits.")
                            .arg(where, QString::fromUtf8(key), clipped(textOf(*it))));
    if (it->is_number_float()) return std::int64_t(std::trunc(it->get<double>()));
    return it->get<std::int64_t>();
}

// The number of entries of a list; absent or null gives 0.
std::int64_t listCount(const Json& obj, const char* key, const QString& where) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return 0;
    if (!it->is_array()) wrongKind(where, key, "una lista", *it);
    return std::int64_t(it->size());
}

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

// Whole numbers are stored unchanged; anything that is not a number is refused.
void bindWholeNumber(Statement& st, int index, const Json& obj, const char* key, const QString& where,
                     bool nullable) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        if (!nullable)
            throw UserError(QStringLiteral("%1: falta \"%2\" (un número entero).").arg(where, QString::fromUtf8(key)));
        st.bindNull(index);
        return;
    }
    if (!it->is_number()) wrongKind(where, key, "un número entero", *it);
    if (!fitsInt64(*it))
        throw UserError(QStringLiteral("%1: \"%2\" = %3 está fuera del intervalo de los enteros de 64 bits.")
                            .arg(where, QString::fromUtf8(key), clipped(textOf(*it))));
    bindValue(st, index, obj, key, where);
}

const Json& requiredList(const Json& manifest, const char* key) {
    const auto it = manifest.find(key);
    if (it == manifest.end() || !it->is_array())
        throw UserError(QStringLiteral("manifest.json: falta la lista \"%1\" o no es una lista.").arg(QString::fromUtf8(key)));
    return *it;
}

// Runs an insert. A broken constraint is the content's fault and names its place; any other
// failure (disk full, read-only file …) is the database's and travels on unchanged.
void execRow(Statement& st, const QString& where) {
    try {
        st.exec();
    } catch (const SqlError& e) {
        // SQLITE_TOOBIG, SQLITE_CONSTRAINT, SQLITE_MISMATCH: the row's own values.
        if (e.primary() != 18 && e.primary() != 19 && e.primary() != 20) throw;
        throw UserError(QStringLiteral("%1: la fila no se pudo guardar (%2).").arg(where, QString::fromUtf8(e.what())));
    }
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
    // Asterisks and backticks go first, then every backslash-n becomes a space (in that order, so
    // "\\*n" also turns into a space). Plain loops: this runs over every lesson at seeding time.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char('*') && c != QLatin1Char('`')) out.append(c);
    qsizetype w = 0;
    for (qsizetype r = 0; r < out.size(); ++r) {
        if (out[r] == QLatin1Char('\\') && r + 1 < out.size() && out[r + 1] == QLatin1Char('n')) {
            out[w++] = QLatin1Char(' ');
            ++r;
        } else {
            out[w++] = out[r];
        }
    }
    out.truncate(w);
    return out;
}

QString searchText(const Json& meta, const Json& document) {
    QStringList parts;
    for (const char* key : {"title", "objective", "description", "subject"}) {
        const auto it = meta.find(key);
        if (it != meta.end() && !it->is_null()) parts << textOf(*it);
    }
    if (const auto tags = meta.find("tags"); tags != meta.end() && tags->is_array()) {
        QStringList words;
        for (const auto& t : *tags) words << textOf(t);
        parts << words.join(QLatin1Char(' '));
    }
    const auto blocks = document.find("blocks");
    if (blocks != document.end() && !blocks->is_null()) {
        if (!blocks->is_array())
            throw UserError(QStringLiteral("\"blocks\" debe ser una lista, pero es %1.").arg(kindName(*blocks)));
        for (const auto& block : *blocks) {
            if (!block.is_object()) continue;
            parts << textOr(block, "title") << textOr(block, "text") << textOr(block, "prompt");
            if (const auto items = block.find("items"); items != block.end() && items->is_array()) {
                for (const auto& item : *items)
                    parts << (item.is_object() ? textOr(item, "text") : textOf(item));
            }
        }
    }
    return stripMd(parts.join(QStringLiteral(" · "))).toLower();
}

namespace {

// Line (from 1) of the byte at offset.
int lineOfOffset(const QByteArray& bytes, std::size_t offset) {
    const qsizetype end = qMin<qsizetype>(qsizetype(offset), bytes.size());
    return int(std::count(bytes.constData(), bytes.constData() + end, '\n')) + 1;
}

bool isBlank(std::string_view line) {
    bool ascii = true;
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) ascii = false;
        else if (!std::isspace(u)) return false;
    }
    // Only non-ASCII left: let the Unicode rules decide (a no-break space is white space).
    return ascii || QString::fromUtf8(line.data(), qsizetype(line.size())).trimmed().isEmpty();
}

} // namespace

std::vector<std::string_view> splitLineBytes(const QByteArray& bytes) {
    std::vector<std::string_view> lines;
    const char* data = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data[i];
        if (c == '\n' || c == '\r') {
            lines.emplace_back(data + start, size_t(i - start));
            if (c == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines.emplace_back(data + start, size_t(n - start));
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
    static const QRegularExpression space(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QString out = text;
    out.replace(space, QStringLiteral(" "));
    return out.trimmed();
}

void insertLessonLine(Statement& insertLesson, std::string_view raw, qsizetype lineNumber,
                      const QHash<QString, QString>& areaOfCourse) {
    const QString where = QStringLiteral("content.jsonl, línea %1").arg(lineNumber);
    if (qsizetype(raw.size()) > kMaxLineBytes) throw UserError(where + QStringLiteral(": ") + lineTooLongText(qsizetype(raw.size())));
    Json record;
    try {
        record = parseOutsideJson(raw);
    } catch (const JsonInputError& e) {
        throw UserError(QStringLiteral("%1: %2").arg(where, e.detail()));
    }
    if (!record.is_object()) throw UserError(where + QStringLiteral(": debe ser un objeto JSON."));
    const auto payloadIt = record.find("payload");
    if (payloadIt == record.end() || !payloadIt->is_object())
        throw UserError(where + QStringLiteral(": \"payload\" debe ser un objeto (el documento de la lección)."));
    const Json& payload = *payloadIt;
    static const Json kEmpty = Json::object();
    const Json* meta = &kEmpty;
    if (const auto m = payload.find("meta"); m != payload.end() && !m->is_null()) {
        if (!m->is_object()) wrongKind(where, "meta", "un objeto", *m);
        meta = &*m;
    }

    const QString course = textOr(record, "course", QStringLiteral("null"));
    QString title;
    if (const auto t = meta->find("title"); t != meta->end() && !t->is_null()) title = textOf(*t);
    else title = textOr(record, "slug");

    insertLesson.reset();
    bindWholeNumber(insertLesson, 1, record, "id", where, true); // absent: the database numbers it
    bindValue(insertLesson, 2, record, "slug", where);
    insertLesson.bind(3, course);
    insertLesson.bind(4, textOr(record, "module"));
    insertLesson.bind(5, areaOfCourse.value(course));
    bindWholeNumber(insertLesson, 6, record, "position", where, false);
    insertLesson.bind(7, normaliseSpace(title));
    insertLesson.bind(8, normaliseSpace(textOr(*meta, "objective")));
    insertLesson.bind(9, normaliseSpace(textOr(*meta, "description")));
    insertLesson.bind(10, normaliseSpace(textOr(*meta, "subject")));
    bindWholeNumber(insertLesson, 11, record, "quality_score", where, true);
    insertLesson.bind(12, truncatedNumber(record, "reading_minutes", where));
    const auto own = record.find("own");
    insertLesson.bind(13, std::int64_t(own != record.end() && own->is_boolean() && own->get<bool>()));
    const auto assets = record.find("has_assets");
    insertLesson.bind(14, std::int64_t(assets != record.end() && assets->is_boolean() && assets->get<bool>()));
    try {
        insertLesson.bind(15, searchText(*meta, payload));
    } catch (const UserError& e) {
        throw UserError(where + QStringLiteral(": ") + e.message());
    }
    const auto credits = record.find("credits");
    insertLesson.bind(16, credits != record.end() && credits->is_object() ? compact(*credits)
                                                                          : QStringLiteral("{}"));
    insertLesson.bind(17, raw);
    execRow(insertLesson, where);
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
        throw UserError(QStringLiteral("manifest.json, línea %1: %2")
                            .arg(lineOfOffset(manifestBytes, e.byte())).arg(e.detail()));
    }
    if (!manifest.is_object()) throw UserError(QStringLiteral("manifest.json debe contener un objeto JSON."));

    const QString stamp = contentStamp(manifest, manifestText);
    if (AppDb::readMeta(db, QStringLiteral("content_stamp")) == stamp) {
        progress(1.0);
        return false;
    }

    progress(0.02);
    const QByteArray linesBytes = Assets::readBytes(kLines);
    progress(0.18);

    const std::vector<std::string_view> lines = splitLineBytes(linesBytes);
    // An empty file would silently replace the whole catalogue with nothing.
    if (std::all_of(lines.begin(), lines.end(), isBlank))
        throw UserError(QStringLiteral("content.jsonl no contiene ninguna lección: se mantiene el catálogo anterior."));
    const Json& areas = requiredList(manifest, "areas");
    const Json& courses = requiredList(manifest, "courses");
    const Json& modules = requiredList(manifest, "modules");
    QHash<QString, QString> areaOfCourse;
    for (const auto& course : courses) {
        if (!course.is_object()) continue;
        areaOfCourse.insert(textOr(course, "code", QStringLiteral("null")), textOr(course, "area", QStringLiteral("null")));
    }
    progress(0.22);

    db.transaction([&] {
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
        const double total = double(lines.size());
        std::int64_t counter = 0;
        for (size_t n = 0; n < lines.size(); ++n) {
            const std::string_view raw = lines[n];
            if (isBlank(raw)) continue;
            insertLessonLine(insertLesson, raw, qsizetype(n + 1), areaOfCourse);
            ++counter;
            if (counter % 200 == 0) progress(0.22 + 0.6 * double(counter) / total);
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

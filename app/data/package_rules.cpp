/*
 * Checks a content package before it is stored. manifestFaults validates manifest.json, and
 * LessonRules::check validates content.jsonl one line at a time; both return Faults that name the
 * file, the line and the place. ManifestCheck gathers its findings as JSON pointers and turns them
 * into line numbers only at the end. Routes and tools go through the same fromJson readers the
 * screens use, so a record that would fail there fails here. LessonRules keeps its count and the
 * first line of each slug and id across calls, so one instance must see one file's lines in order.
 */
#include "data/package_rules.h"

#include "data/json_limits.h"
#include "data/json_lines.h"
#include "data/models.h"

#include <cmath>
#include <functional>
#include <optional>

namespace corvessa::rules {

namespace {

const QString kManifestFile = QStringLiteral("manifest.json");
const QString kLinesFile = QStringLiteral("content.jsonl");

QString key(const char* k) { return QString::fromUtf8(k); }

// 20000 → "20.000"; four digits stay together ("5000"), as Spanish writes them.
QString figure(qsizetype n) {
    // Works on the absolute value and restores the sign at the end. For 1234567, dots go in at
    // positions 4 and then 1, giving "1.234.567".
    QString digits = QString::number(qlonglong(n < 0 ? -n : n));
    if (digits.size() > 4)
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char('.'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

// Null counts as absent here as well, as in Reader::find, so a null key is reported as missing.
const Json* present(const Json& object, const char* k) {
    const auto it = object.find(k);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}


// Only called on whole numbers that fit.
std::int64_t wholeValue(const Json& v) {
    // A float holding a whole value, such as 3.0, truncates exactly to 3.
    if (v.is_number_float()) return std::int64_t(v.get<double>());
    if (v.is_number_unsigned()) return std::int64_t(v.get<std::uint64_t>());
    return v.get<std::int64_t>();
}

QString outOfRange(const char* k, const Json& v) {
    return QStringLiteral("\"%1\" = %2 está fuera del intervalo de los enteros de 64 bits.").arg(key(k), clipped(textOf(v)));
}

QString tooLong(qsizetype chars) {
    return QStringLiteral("un texto mide %1 caracteres; ninguno puede pasar de %2.").arg(figure(chars), figure(kMaxTextChars));
}

// Pointer segment of an object key (RFC 6901 escapes).
QString segment(const std::string& k) {
    QString out = qs(k);
    // The tilde is escaped first; escaping the slash first would turn its "~1" into "~01".
    out.replace(QLatin1Char('~'), QStringLiteral("~0"));
    out.replace(QLatin1Char('/'), QStringLiteral("~1"));
    return out;
}

// Calls found(pointer, chars) for the first text over the limit inside value; the pointer is built
// only then. Depth is bounded by the reader (kMaxJsonDepth), so the recursion is too.
bool firstLongText(const Json& value, const std::function<QString()>& pointer,
                   const std::function<void(const QString&, qsizetype)>& found) {
    switch (value.type()) {
    case Json::value_t::string: {
        const std::string& s = value.get_ref<const std::string&>();
        // A UTF-8 text never has more characters than bytes, so a byte count within the limit lets
        // the exact count be skipped.
        if (qsizetype(s.size()) <= kMaxTextChars) return false; // never more characters than bytes
        const qsizetype chars = charCount(s);
        if (chars <= kMaxTextChars) return false;
        // Each pointer lambda calls its parent's, so the path text is built only here, once, for
        // the text that is found.
        found(pointer(), chars);
        return true;
    }
    case Json::value_t::array:
        for (std::size_t i = 0; i < value.size(); ++i)
            if (firstLongText(value[i], [&] { return pointer() + QLatin1Char('/') + QString::number(i); }, found)) return true;
        return false;
    case Json::value_t::object:
        for (auto it = value.begin(); it != value.end(); ++it)
            if (firstLongText(it.value(), [&] { return pointer() + QLatin1Char('/') + segment(it.key()); }, found)) return true;
        return false;
    default: return false;
    }
}

// ---- manifest.json --------------------------------------------------------------------------

class ManifestCheck {
public:
    ManifestCheck(const Json& manifest, const QByteArray& text) : m_manifest(manifest), m_text(text) {}

    QList<Fault> run() {
        // All three lists are looked up before any entry is checked, so faults for missing or
        // wrongly kinded lists come first.
        const Json* areas = requiredList("areas", QStringLiteral("áreas"), kMaxAreas);
        const Json* courses = requiredList("courses", QStringLiteral("cursos"), kMaxCourses);
        const Json* modules = requiredList("modules", QStringLiteral("módulos"), kMaxModules);
        if (areas) entries(*areas, "areas", QStringLiteral("áreas"), kMaxAreas, [&](const Json& a, const QString& ptr, const QString& where) {
            texts(a, ptr, where, {"code", "name", "description"});
            for (const char* k : {"courses", "lessons", "minutes"}) count(a, k, ptr, where);
            unique(a, ptr, where, m_areaCodes, QStringLiteral("el código de área «%1» está repetido."));
        });
        if (courses) entries(*courses, "courses", QStringLiteral("cursos"), kMaxCourses, [&](const Json& c, const QString& ptr, const QString& where) {
            texts(c, ptr, where, {"code", "slug", "area", "name", "description"});
            list(c, "modules", ptr, where);
            for (const char* k : {"lessons", "minutes"}) count(c, k, ptr, where);
            unique(c, ptr, where, m_courseCodes, QStringLiteral("el código de curso «%1» está repetido."));
        });
        if (modules) entries(*modules, "modules", QStringLiteral("módulos"), kMaxModules, [&](const Json& m, const QString& ptr, const QString& where) {
            texts(m, ptr, where, {"code", "course", "slug", "name", "description"});
            list(m, "lessons", ptr, where);
            unique(m, ptr, where, m_moduleCodes, QStringLiteral("el código de módulo «%1» está repetido."));
        });
        routes();
        tools();
        // The empty root pointer lets a long text anywhere in the manifest, route and tool records
        // included, be reported once.
        firstLongText(m_manifest, [] { return QString(); },
                      [&](const QString& ptr, qsizetype chars) { fault(ptr, {}, tooLong(chars)); });
        return faults();
    }

private:
    struct Found {
        QString pointer;
        QString where;
        QString message;
    };
    // These are references, so the manifest and its text must outlive the check, as they do in
    // manifestFaults, where the check is a temporary.
    const Json& m_manifest;
    const QByteArray& m_text;
    QList<Found> m_found;
    // Used as sets of the codes seen so far, one set per table.
    QHash<QString, int> m_areaCodes, m_courseCodes, m_moduleCodes;

    void fault(const QString& pointer, const QString& where, const QString& message) { m_found.append({pointer, where, message}); }

    QList<Fault> faults() const {
        QList<Fault> out;
        if (m_found.isEmpty()) return out;
        // Lines are looked up only for a package that has faults.
        const QHash<QString, int> lines = jsonValueLines(m_text);
        for (const Found& f : m_found) out.append({kManifestFile, lineOfPointer(lines, f.pointer), f.where, f.message});
        return out;
    }

    const Json* requiredList(const char* k, const QString& name, int max) {
        const Json* v = present(m_manifest, k);
        const QString ptr = QLatin1Char('/') + key(k);
        // A missing list is reported with an empty pointer; a list that is present but null also
        // counts as missing.
        if (!v) {
            fault(QString(), {}, QStringLiteral("falta la lista \"%1\".").arg(key(k)));
            return nullptr;
        }
        if (!v->is_array()) {
            fault(ptr, {}, QStringLiteral("\"%1\" debe ser una lista, pero es %2.").arg(key(k), kindName(*v)));
            return nullptr;
        }
        // An overlong list is reported but still returned, and entries then checks only its first
        // max items.
        if (v->size() > std::size_t(max))
            fault(ptr, {}, QStringLiteral("la lista \"%1\" tiene %2 %3; un paquete no puede tener más de %4.")
                               .arg(key(k), figure(qsizetype(v->size())), name, figure(max)));
        return v;
    }

    // Checks the entries of a list up to its limit (a longer list is already a fault).
    void entries(const Json& list, const char* k, const QString& name, int max,
                 const std::function<void(const Json&, const QString&, const QString&)>& each) {
        const std::size_t n = std::min(list.size(), std::size_t(max));
        for (std::size_t i = 0; i < n; ++i) {
            // Example: the third course gets the pointer "/courses/2" and the label "cursos[2]".
            const QString ptr = QStringLiteral("/%1/%2").arg(key(k)).arg(i);
            const QString where = QStringLiteral("%1[%2]").arg(name).arg(i);
            const Json& e = list[i];
            if (!e.is_object()) {
                fault(ptr, where, QStringLiteral("debe ser un objeto, pero es %1.").arg(kindName(e)));
                continue;
            }
            each(e, ptr, where);
        }
    }

    // Keys stored in NOT NULL columns and shown as names: non-empty texts.
    void texts(const Json& object, const QString& ptr, const QString& where, std::initializer_list<const char*> keys) {
        for (const char* k : keys) {
            const Json* v = present(object, k);
            // A missing key is reported at the entry's pointer, while a wrong kind or an empty
            // value is reported at the key's own pointer.
            if (!v) fault(ptr, where, QStringLiteral("falta \"%1\" (un texto).").arg(key(k)));
            else if (!v->is_string())
                fault(ptr + QLatin1Char('/') + key(k), where, QStringLiteral("\"%1\" debe ser un texto, pero es %2.").arg(key(k), kindName(*v)));
            // An empty description leaves a card without its line; an empty code, slug or name
            // leaves nothing to find or show the entry by.
            else if (qstrcmp(k, "description") != 0 && qs(v->get_ref<const std::string&>()).trimmed().isEmpty())
                fault(ptr + QLatin1Char('/') + key(k), where, QStringLiteral("\"%1\" está vacío.").arg(key(k)));
        }
    }

    // A count the seeding truncates to a whole number.
    void count(const Json& object, const char* k, const QString& ptr, const QString& where) {
        const Json* v = present(object, k);
        if (!v) return;
        // Any number kind passes, fractional ones included, as long as it fits in 64 bits. An
        // absent or null value is allowed.
        if (!v->is_number())
            fault(ptr + QLatin1Char('/') + key(k), where, QStringLiteral("\"%1\" debe ser un número, pero es %2.").arg(key(k), kindName(*v)));
        else if (!fitsInt64(*v))
            fault(ptr + QLatin1Char('/') + key(k), where, outOfRange(k, *v));
    }

    // A list whose entries the seeding counts.
    void list(const Json& object, const char* k, const QString& ptr, const QString& where) {
        const Json* v = present(object, k);
        if (v && !v->is_array())
            fault(ptr + QLatin1Char('/') + key(k), where, QStringLiteral("\"%1\" debe ser una lista, pero es %2.").arg(key(k), kindName(*v)));
    }

    // The "code" is the table's key: a second entry with the same code cannot be stored.
    void unique(const Json& object, const QString& ptr, const QString& where, QHash<QString, int>& seen, const QString& message) {
        const Json* code = present(object, "code");
        if (!code || !code->is_string()) return;
        const QString text = qs(code->get_ref<const std::string&>());
        // The first entry with a given code is kept; each later entry with the same code faults at
        // its own "/code".
        if (seen.contains(text)) fault(ptr + QStringLiteral("/code"), where, message.arg(clipped(text)));
        else seen.insert(text, 1);
    }

    // An optional list of records read by the program's own reader: a present value that is not a
    // list reads as no list, entries that are not objects are skipped, and a key of the wrong kind
    // in any record would fail the whole list when a screen asks for it.
    template <class Record>
    void records(const char* k, const QString& name, int max, const std::function<void(const Record&, const QString&)>& more = {}) {
        const Json* v = present(m_manifest, k);
        // A value that is missing, null or not a list ends the check silently, since the reader
        // treats it as no list.
        if (!v || !v->is_array()) return;
        const QString listPtr = QLatin1Char('/') + key(k);
        // Unlike entries, an overlong list skips every record check.
        if (v->size() > std::size_t(max)) {
            fault(listPtr, {}, QStringLiteral("la lista \"%1\" tiene %2 %3; un paquete no puede tener más de %4.")
                                   .arg(key(k), figure(qsizetype(v->size())), name, figure(max)));
            return;
        }
        for (std::size_t i = 0; i < v->size(); ++i) {
            const Json& entry = (*v)[i];
            if (!entry.is_object()) continue;
            const QString ptr = QStringLiteral("%1/%2").arg(listPtr).arg(i);
            try {
                const Record record = Record::fromJson(entry);
                if (more) more(record, ptr);
            } catch (const RecordError& e) {
                // The record's pointer is relative and is appended to the entry's: "/tools/3" plus
                // "/templates/0/campos" gives "/tools/3/templates/0/campos".
                fault(ptr + e.pointer(), {}, e.message());
            }
        }
    }

    void routes() { records<LearningRoute>("routes", QStringLiteral("rutas"), kMaxRoutes); }

    void tools() {
        records<ToolSpec>("tools", QStringLiteral("herramientas"), kMaxTools, [&](const ToolSpec& t, const QString& ptr) {
            const QString where = QStringLiteral("Herramienta \"%1\"").arg(clipped(t.code));
            auto atMost = [&](const char* k, std::int64_t value, int max, const QString& what) {
                // Values below 1 pass here; rowLimit and colLimit treat them as 50 rows and 10
                // columns.
                if (value > max)
                    fault(ptr + QLatin1Char('/') + key(k), where,
                          QStringLiteral("\"%1\" = %2: una hoja de cálculo no puede tener más de %3 %4.").arg(key(k)).arg(value).arg(figure(max), what));
            };
            atMost("max_sheets", t.maxSheets, ToolSpec::kMaxSheets, QStringLiteral("hojas"));
            atMost("max_rows", t.maxRows, ToolSpec::kMaxRows, QStringLiteral("filas"));
            atMost("max_cols", t.maxCols, ToolSpec::kMaxCols, QStringLiteral("columnas"));
        });
    }
};

} // namespace

QString Fault::text() const {
    QString out = file;
    if (line > 0) out += QStringLiteral(", línea %1").arg(line);
    out += QStringLiteral(": ");
    if (!where.isEmpty()) out += where + QStringLiteral(": ");
    return out + message;
}

qsizetype charCount(const std::string& utf8) {
    qsizetype n = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

QList<Fault> manifestFaults(const Json& manifest, const QByteArray& text) {
    if (!manifest.is_object())
        return {{kManifestFile, 1, {}, QStringLiteral("debe contener un objeto JSON, pero contiene %1.").arg(kindName(manifest))}};
    return ManifestCheck(manifest, text).run();
}

// ---- content.jsonl ----------------------------------------------------------------------------

QList<Fault> LessonRules::check(const Json& record, int line) {
    QList<Fault> out;
    auto fault = [&](const QString& message) { out.append({kLinesFile, line, {}, message}); };
    // The count rises on every call, so the excess fault appears once, on the first line past
    // kMaxLessons.
    if (++m_count == kMaxLessons + 1)
        fault(QStringLiteral("content.jsonl tiene más de %1 lecciones; un paquete no puede tener más.").arg(figure(kMaxLessons)));
    // Non-object lines stop here, but only after being counted, so they still count toward the
    // limit.
    if (!record.is_object()) {
        fault(QStringLiteral("la línea debe ser un objeto JSON, pero es %1.").arg(kindName(record)));
        return out;
    }

    const Json* slug = present(record, "slug");
    if (!slug) fault(QStringLiteral("falta \"slug\" (un texto)."));
    else if (!slug->is_string() || qs(slug->get_ref<const std::string&>()).trimmed().isEmpty())
        fault(QStringLiteral("\"slug\" debe ser un texto no vacío, pero es %1.").arg(slug->is_string() ? QStringLiteral("un texto vacío") : kindName(*slug)));
    else {
        const QString text = qs(slug->get_ref<const std::string&>());
        // The first line of each slug is kept, so every later copy names that line.
        if (const auto seen = m_slugLine.find(text); seen != m_slugLine.end())
            fault(QStringLiteral("el slug está repetido (ya está en la línea %1).").arg(*seen));
        else m_slugLine.insert(text, line);
    }

    // Whole numbers stored as they are: "position": 1.5 would sort between two lessons and show
    // as lesson "1.5".
    auto whole = [&](const char* k, bool required) -> std::optional<std::int64_t> {
        const Json* v = present(record, k);
        if (!v) {
            if (required) fault(QStringLiteral("falta \"%1\" (un número entero).").arg(key(k)));
            return std::nullopt;
        }
        // Texts, booleans and fractions such as 1.5 fail here, while 2.0 passes as whole. Infinity
        // also passes as whole and is then caught by fitsInt64.
        if (!v->is_number() || !isWhole(*v)) {
            fault(QStringLiteral("\"%1\" debe ser un número entero, pero es %2.").arg(key(k), v->is_number() ? clipped(textOf(*v)) : kindName(*v)));
            return std::nullopt;
        }
        if (!fitsInt64(*v)) {
            fault(outOfRange(k, *v));
            return std::nullopt;
        }
        // Returns nothing after any fault, so a bad id never enters the duplicate table.
        return wholeValue(*v);
    };
    if (const auto id = whole("id", true)) {
        if (const auto seen = m_idLine.find(*id); seen != m_idLine.end())
            fault(QStringLiteral("el id %1 está repetido (ya está en la línea %2).").arg(*id).arg(*seen));
        else m_idLine.insert(*id, line);
    }
    whole("position", true);
    whole("quality_score", false);
    // Unlike position, reading minutes may be fractional; only the kind and the range are checked.
    if (const Json* minutes = present(record, "reading_minutes")) {
        if (!minutes->is_number()) fault(QStringLiteral("\"reading_minutes\" debe ser un número, pero es %1.").arg(kindName(*minutes)));
        else if (!fitsInt64(*minutes)) fault(outOfRange("reading_minutes", *minutes));
    }

    const Json* payload = present(record, "payload");
    if (!payload) fault(QStringLiteral("falta \"payload\" (el documento de la lección)."));
    else if (!payload->is_object())
        fault(QStringLiteral("\"payload\" debe ser un objeto (el documento de la lección), pero es %1.").arg(kindName(*payload)));
    else {
        if (const Json* meta = present(*payload, "meta"); meta && !meta->is_object())
            fault(QStringLiteral("\"meta\" debe ser un objeto, pero es %1.").arg(kindName(*meta)));
        std::size_t blocks = 0;
        if (const Json* list = present(*payload, "blocks")) {
            if (!list->is_array()) fault(QStringLiteral("\"blocks\" debe ser una lista, pero es %1.").arg(kindName(*list)));
            else blocks += list->size();
        }
        // Blocks inside reinforcement objects count toward the same limit. A reinforcements value
        // that is not a list, and any entry that is not an object, are ignored.
        if (const Json* reinforcements = present(*payload, "reinforcements"); reinforcements && reinforcements->is_array())
            for (const auto& r : *reinforcements)
                if (const Json* list = r.is_object() ? present(r, "blocks") : nullptr; list && list->is_array()) blocks += list->size();
        if (blocks > std::size_t(kMaxBlocks))
            fault(QStringLiteral("la lección tiene %1 bloques; ninguna puede pasar de %2.").arg(figure(qsizetype(blocks)), figure(kMaxBlocks)));
    }
    firstLongText(record, [] { return QString(); }, [&](const QString& ptr, qsizetype chars) {
        // chopped(1) drops the message's closing period, so the pointer can follow in parentheses
        // before a new period.
        fault(QStringLiteral("%1 (en %2).").arg(tooLong(chars).chopped(1), ptr));
    });
    return out;
}

bool isWhole(const Json& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) return true;
    // NaN fails because it never equals itself. Infinity passes, since truncating it changes
    // nothing.
    return v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>();
}

bool fitsInt64(const Json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(INT64_MAX);
    if (v.is_number_integer()) return true;
    const double d = v.get<double>();
    // The upper bound is exclusive because the double nearest INT64_MAX is 2^63 itself. The lower
    // bound, -2^63, is exact and allowed.
    return std::isfinite(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0;
}

} // namespace corvessa::rules

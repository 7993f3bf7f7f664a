/*
 * Turns one content.jsonl line into a LessonRow without touching the database. It checks the size,
 * parses the JSON, applies the optional cross-line rules, then extracts payload, meta and the
 * typed columns. Numbers and texts are kept as BoundValue, so integers, reals and texts reach
 * SQLite with their JSON type. The insert functions bind the row's strings unowned, so the row and
 * the file bytes behind raw must stay alive until exec has run. The seedrules helpers check number
 * ranges and turn SQLite constraint failures into Spanish messages that start with the place of
 * the row.
 */
#include "data/lesson_row.h"

#include "data/json_limits.h"
#include "data/result.h"
#include "data/search_fold.h"
#include "data/search_text.h"

#include <cmath>

namespace corvessa {

namespace seedrules {

[[noreturn]] void wrongKind(const QString& where, const char* key, const char* expected, const Json& got) {
    // Message shape: where, then `"key" debe ser <expected>, pero es <kind>`, with kindName naming
    // what was actually found.
    throw UserError(QStringLiteral("%1: \"%2\" debe ser %3, pero es %4.")
                        .arg(where, QString::fromUtf8(key), QString::fromUtf8(expected), kindName(got)));
}

bool fitsInt64(const Json& v) {
    if (v.is_number_integer() && !v.is_number_unsigned()) return true;
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(INT64_MAX);
    const double d = v.get<double>();
    return std::isfinite(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0;
}

std::int64_t truncatedNumber(const Json& obj, const char* key, const QString& where) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return 0;
    if (!it->is_number()) wrongKind(where, key, "un número", *it);
    // The range check comes before the truncation, so the cast to int64 below never sees a value
    // out of range.
    if (!fitsInt64(*it))
        throw UserError(QStringLiteral("%1: \"%2\" = %3 está fuera del intervalo de los enteros de 64 bits.")
                            .arg(where, QString::fromUtf8(key), clipped(textOf(*it))));
    // Truncation is toward zero: 4.9 gives 4, and -2.5 gives -2.
    if (it->is_number_float()) return std::int64_t(std::trunc(it->get<double>()));
    return it->get<std::int64_t>();
}

void execRow(Statement& st, const std::function<QString()>& where) {
    try {
        st.exec();
    } catch (const SqlError& e) {
        // SQLITE_TOOBIG, SQLITE_CONSTRAINT, SQLITE_MISMATCH: the row's own values. The package
        // rules catch these first; SQLite's English stays in the small print.
        if (e.primary() != 18 && e.primary() != 19 && e.primary() != 20) throw;
        const QString sqlite = QString::fromUtf8(e.what());
        QString why = QStringLiteral("un valor no cabe en la base de datos");
        // SQLite's English text decides the reason. A unique or primary-key clash is checked
        // before NOT NULL, and anything else keeps the generic "does not fit" wording. The
        // original text travels as UserError's second argument.
        if (sqlite.contains(QLatin1String("UNIQUE")) || sqlite.contains(QLatin1String("PRIMARY KEY")))
            why = QStringLiteral("otra fila ya tiene el mismo código, slug o id");
        else if (sqlite.contains(QLatin1String("NOT NULL")))
            why = QStringLiteral("falta un valor obligatorio");
        throw UserError(QStringLiteral("%1: la fila no se pudo guardar: %2.").arg(where(), why), sqlite);
    }
}

void execRow(Statement& st, const QString& where) {
    // Wraps a place already built, for callers that do not need the lazy form.
    execRow(st, [&] { return where; });
}

} // namespace seedrules

using namespace seedrules;

namespace {

// A JSON value as decoded: texts, numbers, true/false as 1/0, null as NULL.
BoundValue valueOf(const Json& obj, const char* key, const QString& where) {
    // An absent key and JSON null both give Kind::Null, which binds as SQL NULL. Arrays and
    // objects reach the default case and are refused with their kind named.
    BoundValue out;
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return out;
    const Json& v = *it;
    switch (v.type()) {
    case Json::value_t::string:
        out.kind = BoundValue::Kind::Text;
        out.text = v.get_ref<const std::string&>();
        return out;
    case Json::value_t::number_integer:
        out.kind = BoundValue::Kind::Integer;
        out.integer = v.get<std::int64_t>();
        return out;
    case Json::value_t::number_unsigned:
        // An unsigned value above INT64_MAX, such as 18446744073709551615, is refused here rather
        // than wrapped to a negative number.
        if (!fitsInt64(v))
            throw UserError(QStringLiteral("%1: \"%2\" = %3 está fuera del intervalo de los enteros de 64 bits.")
                                .arg(where, QString::fromUtf8(key), textOf(v)));
        out.kind = BoundValue::Kind::Integer;
        out.integer = std::int64_t(v.get<std::uint64_t>());
        return out;
    case Json::value_t::number_float:
        out.kind = BoundValue::Kind::Real;
        out.real = v.get<double>();
        return out;
    case Json::value_t::boolean:
        out.kind = BoundValue::Kind::Integer;
        out.integer = v.get<bool>() ? 1 : 0;
        return out;
    default:
        throw UserError(QStringLiteral("%1: \"%2\" no puede ser %3.").arg(where, QString::fromUtf8(key), kindName(v)));
    }
}

// Whole numbers are stored unchanged; anything that is not a number is refused.
BoundValue wholeNumberOf(const Json& obj, const char* key, const QString& where, bool nullable) {
    const auto it = obj.find(key);
    // nullable chooses between a missing value being NULL, as for id and quality_score, and being
    // an error, as for position.
    if (it == obj.end() || it->is_null()) {
        if (!nullable)
            throw UserError(QStringLiteral("%1: falta \"%2\" (un número entero).").arg(where, QString::fromUtf8(key)));
        return {};
    }
    if (!it->is_number()) wrongKind(where, key, "un número entero", *it);
    // The range is checked here, with the value clipped, so the message matches truncatedNumber.
    // Only then does valueOf pick the stored kind.
    if (!fitsInt64(*it))
        throw UserError(QStringLiteral("%1: \"%2\" = %3 está fuera del intervalo de los enteros de 64 bits.")
                            .arg(where, QString::fromUtf8(key), clipped(textOf(*it))));
    return valueOf(obj, key, where);
}

// The text form of object[key], or fallback when the key is absent or null.
std::string textOrUtf8(const Json& object, const char* key, std::string_view fallback = {}) {
    const auto it = object.find(key);
    // The fallback is used only for absence or null. Any other JSON kind is turned to text by
    // textOfUtf8.
    if (it == object.end() || it->is_null()) return std::string(fallback);
    return textOfUtf8(*it);
}

// Rows are bound without copies: each row outlives its insert.
void bindBound(Statement& st, int index, const BoundValue& v) {
    switch (v.kind) {
    case BoundValue::Kind::Null: st.bindNull(index); return;
    case BoundValue::Kind::Integer: st.bind(index, v.integer); return;
    case BoundValue::Kind::Real: st.bind(index, v.real); return;
    // bindUnowned hands over a view of v.text, so the BoundValue must not move or die before the
    // statement runs.
    case BoundValue::Kind::Text: st.bindUnowned(index, v.text); return;
    }
}

} // namespace

QString lessonLineWhere(qsizetype lineNumber) { return QStringLiteral("content.jsonl, línea %1").arg(lineNumber); }

LessonRow buildLessonRow(std::string_view raw, qsizetype lineNumber, const QHash<QString, QString>& areaOfCourse,
                         rules::LessonRules* rules) {
    const QString where = lessonLineWhere(lineNumber);
    // An oversized line is refused before parsing, so it is never decoded at all.
    if (qsizetype(raw.size()) > kMaxLineBytes) throw UserError(where + QStringLiteral(": ") + lineTooLongText(qsizetype(raw.size())));
    Json record;
    try {
        record = parseOutsideJson(raw);
    } catch (const JsonInputError& e) {
        // Parse errors keep their technical detail as the second UserError argument and lead with
        // the line's place.
        throw UserError(QStringLiteral("%1: %2").arg(where, e.detail()), e.technical());
    }
    if (!record.is_object()) throw UserError(where + QStringLiteral(": debe ser un objeto JSON."));
    if (rules) {
        const QList<rules::Fault> faults = rules->check(record, int(lineNumber));
        // Only the first fault is reported, and its text already carries its own place, which came
        // from the lineNumber passed in.
        if (!faults.isEmpty()) throw UserError(faults.first().text());
    }
    const auto payloadIt = record.find("payload");
    if (payloadIt == record.end() || !payloadIt->is_object())
        throw UserError(where + QStringLiteral(": \"payload\" debe ser un objeto (el documento de la lección)."));
    const Json& payload = *payloadIt;
    // A missing or null meta points at this shared, read-only empty object, so every meta lookup
    // below just finds nothing. It is only read, so helper threads may share it.
    static const Json kEmpty = Json::object();
    const Json* meta = &kEmpty;
    if (const auto m = payload.find("meta"); m != payload.end() && !m->is_null()) {
        if (!m->is_object()) wrongKind(where, "meta", "un objeto", *m);
        meta = &*m;
    }

    LessonRow row;
    row.line = lineNumber;
    row.raw = raw;
    // A missing or null course is stored as the text "null", and that same text is used for the
    // area lookup below.
    row.course = textOrUtf8(record, "course", "null");
    std::string title;
    // The title comes from meta.title, else from the slug's text, else it stays empty.
    if (const auto t = meta->find("title"); t != meta->end() && !t->is_null()) title = textOfUtf8(*t);
    else title = textOrUtf8(record, "slug");

    row.id = wholeNumberOf(record, "id", where, true); // absent: the database numbers it
    row.slug = valueOf(record, "slug", where);
    row.module = textOrUtf8(record, "module");
    // A course missing from areaOfCourse gets an empty area.
    row.area = areaOfCourse.value(qsKeepingMark(row.course)).toStdString();
    row.position = wholeNumberOf(record, "position", where, false);
    // The shown texts have their white space normalised. raw is kept exactly as read.
    row.title = normaliseSpaceUtf8(title);
    row.objective = normaliseSpaceUtf8(textOrUtf8(*meta, "objective"));
    row.description = normaliseSpaceUtf8(textOrUtf8(*meta, "description"));
    row.subject = normaliseSpaceUtf8(textOrUtf8(*meta, "subject"));
    row.qualityScore = wholeNumberOf(record, "quality_score", where, true);
    row.readingMinutes = truncatedNumber(record, "reading_minutes", where);
    const auto own = record.find("own");
    // Only a JSON true counts. "true", 1 or null all give 0.
    row.own = own != record.end() && own->is_boolean() && own->get<bool>();
    const auto assets = record.find("has_assets");
    row.hasAssets = assets != record.end() && assets->is_boolean() && assets->get<bool>();
    try {
        row.searchText = searchTextUtf8(*meta, payload);
    } catch (const UserError& e) {
        // Errors from building the search text gain the line's place in front.
        throw UserError(where + QStringLiteral(": ") + e.message());
    }
    const auto credits = record.find("credits");
    // A credits object is dumped compactly (indent -1), with invalid UTF-8 replaced rather than
    // thrown. Anything else is stored as "{}".
    row.credits = credits != record.end() && credits->is_object()
                      ? credits->dump(-1, ' ', false, Json::error_handler_t::replace)
                      : std::string("{}");
    // The accent-free forms are computed here on the helper thread, and insertLessonFoldRow only
    // binds them.
    row.foldedTitle = foldForSearch(row.title);
    row.foldedText = foldForSearch(row.searchText);
    return row;
}

void insertLessonRow(Statement& st, const LessonRow& row) {
    // The same prepared statement serves every row, so it is reset before rebinding. Parameters 1
    // to 17 follow the column order of kInsertLessonSql.
    st.reset();
    bindBound(st, 1, row.id);
    bindBound(st, 2, row.slug);
    st.bindUnowned(3, row.course);
    st.bindUnowned(4, row.module);
    st.bindUnowned(5, row.area);
    bindBound(st, 6, row.position);
    st.bindUnowned(7, row.title);
    st.bindUnowned(8, row.objective);
    st.bindUnowned(9, row.description);
    st.bindUnowned(10, row.subject);
    bindBound(st, 11, row.qualityScore);
    st.bind(12, row.readingMinutes);
    st.bind(13, row.own);
    st.bind(14, row.hasAssets);
    st.bindUnowned(15, row.searchText);
    st.bindUnowned(16, row.credits);
    st.bindUnowned(17, row.raw);
    // The place is only spelled out when a row fails: lesson rows are the reseed's hot path.
    execRow(st, [&] { return lessonLineWhere(row.line); });
}

// Binds course, position and title again alongside the folded texts, from the same row, so both
// tables describe the same line.
void insertLessonFoldRow(Statement& st, const LessonRow& row) {
    st.reset();
    st.bindUnowned(1, row.course);
    bindBound(st, 2, row.position);
    st.bindUnowned(3, row.title);
    st.bindUnowned(4, row.foldedTitle);
    st.bindUnowned(5, row.foldedText);
    execRow(st, [&] { return lessonLineWhere(row.line); });
}

} // namespace corvessa

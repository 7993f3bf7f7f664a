/*
 * Builds the read-only records that screens receive, both from stored lesson rows and from route
 * and tool lists stored as JSON text. Route and tool records go through Reader, which treats null
 * like an absent key and converts leniently where a value is of an expected kind. When a key holds
 * the wrong kind, Reader throws RecordError with a JSON pointer. readList parses the stored text
 * and lets that error escape, so one bad record fails the whole list.
 */
#include "data/models.h"

#include "data/result.h"
#include "data/sql.h"
#include "data/whole_numbers.h"

#include <algorithm>
#include <cmath>

namespace corvessa {

std::vector<Json> Lesson::blocks() const {
    std::vector<Json> out;
    const auto it = payload.find("blocks");
    // Entries that are not objects are dropped, and each kept block is copied into the result.
    if (it == payload.end() || !it->is_array()) return out;
    for (const auto& b : *it)
        if (b.is_object()) out.push_back(b);
    return out;
}

Json Lesson::meta() const {
    const auto it = payload.find("meta");
    if (it == payload.end() || !it->is_object()) return Json::object();
    return *it;
}

Lesson Lesson::fromRow(const Statement& row, Json payload, Json credits) {
    Lesson l;
    l.id = row.integer(0);
    l.slug = row.text(1);
    l.course = row.text(2);
    l.module = row.text(3);
    // Column 4 is skipped. The indices must follow the column order of the lesson query.
    l.position = row.integer(5);
    l.payload = std::move(payload);
    // A NULL title column falls back to the document's meta title, and then to the slug.
    if (!row.isNull(6)) {
        l.title = row.text(6);
    } else {
        const Json meta = l.meta();
        l.title = textOr(meta, "title", l.slug);
    }
    l.objective = row.text(7);
    // Only the value 1 counts as true; any other number, such as 0 or 2, gives false.
    l.hasAssets = row.integer(13) == 1;
    l.credits = std::move(credits);
    return l;
}

Json parseCredits(const QString& text) {
    if (text.isEmpty()) return Json::object();
    try {
        Json value = parseJson(text);
        // Both a failed parse and a valid non-object, such as a list, give an empty object, so
        // callers never see an error.
        return value.is_object() ? value : Json::object();
    } catch (const Json::exception&) {
        return Json::object();
    }
}

namespace {

// Readers of route and tool records: a wrong kind fails the whole list. pointer is where the
// object sits inside its record ("" for the record itself, "/etapas/2").
struct Reader {
    const Json& object;
    QString where;
    QString pointer;

    [[noreturn]] void fail(const char* key, const char* expected) const {
        throw RecordError(QStringLiteral("%1: \"%2\" debe ser %3.").arg(where, QString::fromUtf8(key), QString::fromUtf8(expected)),
                          pointer + QLatin1Char('/') + QString::fromUtf8(key));
    }
    const Json* find(const char* key) const {
        const auto it = object.find(key);
        // A null value reads as absent, so every accessor gives its fallback for it.
        if (it == object.end() || it->is_null()) return nullptr;
        return &*it;
    }
    QString text(const char* key, const QString& fallback = {}) const {
        const Json* v = find(key);
        return v ? textOf(*v) : fallback;
    }
    std::int64_t number(const char* key) const {
        const Json* v = find(key);
        if (!v) return 0;
        if (v->is_number_integer()) return v->get<std::int64_t>();
        // Unsigned values above the signed range are clipped, so 18446744073709551615 reads as
        // INT64_MAX.
        if (v->is_number_unsigned()) return std::int64_t(std::min<std::uint64_t>(v->get<std::uint64_t>(), INT64_MAX));
        // Held inside the range: a "max_rows" of -1e308 reads as the lowest whole number.
        if (v->is_number_float()) return saturatedTrunc<std::int64_t>(v->get<double>());
        // Texts, booleans, lists and objects reach this point and throw. fail never returns, so no
        // value is needed after it.
        fail(key, "un número");
    }
    QStringList texts(const char* key) const {
        const Json* v = find(key);
        if (!v) return {};
        if (!v->is_array()) fail(key, "una lista");
        QStringList out;
        for (const auto& e : *v) {
            const QString t = textOf(e);
            // Blank entries are dropped by their trimmed form, but the entries that are kept are
            // stored untrimmed.
            if (!t.trimmed().isEmpty()) out << t;
        }
        return out;
    }
    // The object entries of a list, each with a reader placed at its own pointer.
    std::vector<Reader> objects(const char* key, const QString& what) const {
        const Json* v = find(key);
        if (!v) return {};
        if (!v->is_array()) fail(key, "una lista");
        std::vector<Reader> out;
        // Non-object entries are skipped while i keeps the source index, so the third entry still
        // gets "/…/2" even when an earlier entry was skipped. The label grows as well, for example
        // into "Ruta "A", etapa".
        for (std::size_t i = 0; i < v->size(); ++i)
            if ((*v)[i].is_object())
                out.push_back(Reader{(*v)[i], where + what,
                                     pointer + QLatin1Char('/') + QString::fromUtf8(key) + QLatin1Char('/') + QString::number(i)});
        return out;
    }
    // Keys read only for their kind.
    void numberOrNull(const char* key) const { (void)number(key); }
    void list(const char* key) const {
        const Json* v = find(key);
        if (v && !v->is_array()) fail(key, "una lista");
    }
};

template <class T>
QList<T> readList(const QString& storedText, const char* what) {
    QList<T> out;
    // Empty stored text means no list. A parse failure becomes a UserError that carries the
    // parser's message as its detail.
    if (storedText.isEmpty()) return out;
    Json list;
    try {
        list = parseJson(storedText);
    } catch (const Json::exception& e) {
        throw UserError(QStringLiteral("La lista de %1 guardada en la base de datos no se puede leer.").arg(QString::fromUtf8(what)),
                        QString::fromUtf8(e.what()));
    }
    if (!list.is_array()) return out;
    for (const auto& entry : list)
        if (entry.is_object()) out << T::fromJson(entry);
    return out;
}

} // namespace

LearningRoute LearningRoute::fromJson(const Json& object) {
    // The label uses textOr on the raw object, so it can be built even when "name" itself holds
    // the wrong kind and is about to fail.
    const Reader r{object, QStringLiteral("Ruta \"%1\"").arg(textOr(object, "name")), {}};
    LearningRoute route;
    route.name = r.text("name");
    route.perfil = r.text("perfil");
    route.limites = r.text("limites");
    route.tiempo = r.text("tiempo");
    route.previos = r.texts("previos");
    for (const Reader& sr : r.objects("etapas", QStringLiteral(", etapa"))) {
        RouteStage stage;
        stage.n = sr.number("n");
        stage.title = sr.text("title");
        stage.text = sr.text("text");
        for (const Reader& cr : sr.objects("courses", QStringLiteral(", curso"))) {
            // The course "id" is only checked to be a number or null; its value is dropped.
            cr.numberOrNull("id");
            stage.courses << RouteCourse{cr.text("course"), cr.text("name")};
        }
        route.etapas << stage;
    }
    route.actividades = r.texts("actividades");
    route.productos = r.texts("productos");
    route.rubrica = r.texts("rubrica");
    route.resultado = r.text("resultado");
    route.continuacion = r.text("continuacion");
    route.accesoDirecto = r.text("acceso_directo");
    route.diagnostico = r.text("diagnostico");
    // Accepted without effect, but they must still be of their kinds.
    r.numberOrNull("position");
    // The tools key is only checked to be a list; its entries are not read.
    if (const Json* tools = r.find("herramientas")) {
        if (!tools->is_array()) r.fail("herramientas", "una lista");
    }
    return route;
}

QList<LearningRoute> readRoutes(const QString& storedText) { return readList<LearningRoute>(storedText, "rutas"); }

ToolSpec ToolSpec::fromJson(const Json& object) {
    const Reader r{object, QStringLiteral("Herramienta \"%1\"").arg(textOr(object, "code")), {}};
    ToolSpec t;
    t.code = r.text("code");
    t.title = r.text("title");
    t.description = r.text("description");
    t.category = r.text("category");
    t.engine = r.text("engine");
    t.intro = r.text("intro");
    t.estMinutes = r.number("est_minutes");
    t.maxSheets = r.number("max_sheets");
    t.maxRows = r.number("max_rows");
    t.maxCols = r.number("max_cols");
    t.outputExt = r.text("output_ext");
    // An absent key and an empty text both give "txt".
    if (t.outputExt.isEmpty()) t.outputExt = QStringLiteral("txt");
    t.tones = r.texts("tones");
    t.formulaFunctions = r.texts("formula_functions");
    for (const Reader& tr : r.objects("templates", QStringLiteral(", plantilla"))) {
        ToolTemplate tpl;
        tpl.slug = tr.text("slug");
        tpl.titulo = tr.text("titulo");
        tpl.cuerpo = tr.text("cuerpo");
        for (const Reader& fr : tr.objects("campos", QStringLiteral(", campo"))) {
            ToolField f;
            f.id = fr.text("id");
            f.etiqueta = fr.text("etiqueta");
            f.tipo = fr.text("tipo", QStringLiteral("text"));
            const Json* required = fr.find("requerido");
            // Any kind other than a boolean, such as the text "true", gives false rather than
            // failing.
            f.requerido = required && required->is_boolean() && required->get<bool>();
            f.pista = fr.text("pista");
            f.filas = fr.number("filas");
            if (const Json* options = fr.find("opciones")) {
                if (!options->is_array()) fr.fail("opciones", "una lista");
                for (const auto& o : *options) {
                    const QString text = textOf(o);
                    if (!text.isEmpty()) f.opciones << text; // blank choices stay
                }
            }
            tpl.campos << f;
        }
        t.templates << tpl;
    }
    // An example of any kind other than an object is ignored without an error, unlike the keys
    // read through Reader.
    if (const Json* example = r.find("example"); example && example->is_object()) {
        // The reader is placed at "/example", so sheet errors point inside the example, as in
        // "/example/sheets/0/cells".
        const Reader er{*example, r.where + QStringLiteral(", ejemplo"), QStringLiteral("/example")};
        for (const Reader& sr : er.objects("sheets", QStringLiteral(", hoja"))) {
            ToolSheet sheet;
            sheet.name = sr.text("name", QStringLiteral("Hoja"));
            if (const Json* cells = sr.find("cells")) {
                // Each cell value is turned into text by textOf, and the cells keep the order in
                // which the parsed object iterates them.
                if (!cells->is_object()) sr.fail("cells", "un objeto");
                for (auto it = cells->begin(); it != cells->end(); ++it)
                    sheet.cells.append({qs(it.key()), textOf(it.value())});
            }
            t.sheets << sheet;
        }
    }
    // Accepted without effect, but they must still be of their kinds.
    r.numberOrNull("max_fields");
    r.texts("learning_goals");
    r.texts("tags");
    return t;
}

QList<ToolSpec> readTools(const QString& storedText) { return readList<ToolSpec>(storedText, "herramientas"); }

} // namespace corvessa

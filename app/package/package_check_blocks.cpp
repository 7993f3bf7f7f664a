/*
 * Checks single lesson blocks against a table of every known block type, with its group and the
 * kind each key should have. checkBlock stops at a block without a string type and suggests the
 * nearest known name for an unknown type. Otherwise it runs checkKinds on value kinds and unread
 * keys, then sends static blocks to checkStatic and graded or interactive ones to checkActivity.
 * Checkpoint blocks get only the kind check there, and checkCheckpoint looks separately at the
 * range of passing_score. Messages and image uses go through a BlockCheck that carries the block,
 * its BlockRef, the LessonReporter and the image list.
 */
#include "package/package_check_blocks.h"

#include "data/json_limits.h"
#include "lesson/block_fields.h"
#include "lesson/web_address.h"

#include <QRegularExpression>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace corvessa::pkg {

namespace {

// How a key of a block is read, and what a value of another kind does on screen.
enum class Kind {
    Text,        // any value is shown by its text form; a list or object shows raw JSON (warning)
    Number,      // another kind makes the block show the error placeholder (error)
    List,        // the same for lists
    Object,      // the same for objects
    SoftNumber,  // another kind is taken as absent: the default is used silently (warning)
    SoftBool,    // only the JSON value true counts (warning for anything but a boolean)
    SoftObject,  // another kind is taken as empty (warning)
    ListOrObject,// "pairs" of a match: a list or an object; anything else is ignored (warning)
    Range,       // a graph range: two different numbers, else the default range (warning)
    Any,         // read in several ways; checked by the type's own rules
};

// One key a block type reads, with the kind that decides how a wrong value is reported.
struct KeySpec {
    const char* key;
    Kind kind;
};

// Decides what runs after the kind check: Static goes to checkStatic, Graded and Interactive go to
// checkActivity, and Config gets nothing further in checkBlock.
enum class Group { Static, Graded, Interactive, Config };

struct BlockSpec {
    const char* type;
    Group group;
    std::vector<KeySpec> keys;
};

// Every block type the reader knows, with the keys it reads and their kinds.
const std::vector<BlockSpec>& blockTable() {
    using K = Kind;
    // Built once on first use. Its order matters for the type suggestion, where the earlier entry
    // wins a tie in distance.
    static const std::vector<BlockSpec> table = {
        // Text blocks
        {"heading", Group::Static, {{"level", K::Number}, {"text", K::Text}, {"content", K::Text}, {"title", K::Text}}},
        {"text", Group::Static, {{"text", K::Text}, {"content", K::Text}}},
        {"list", Group::Static, {{"items", K::List}, {"ordered", K::SoftBool}}},
        {"callout", Group::Static, {{"title", K::Text}, {"text", K::Text}, {"callout", K::Text}, {"tone", K::Text}, {"style", K::Text}}},
        {"quote", Group::Static, {{"text", K::Text}, {"cite", K::Text}}},
        {"code", Group::Static, {{"code", K::Text}, {"filename", K::Text}, {"language", K::Text}, {"highlight_lines", K::List}, {"caption", K::Text}}},
        {"table", Group::Static, {{"columns", K::List}, {"rows", K::List}, {"caption", K::Text}}},
        {"link", Group::Static, {{"url", K::Text}, {"label", K::Text}, {"note", K::Text}}},
        {"embed", Group::Static, {{"id", K::Text}, {"src", K::Text}, {"url", K::Text}, {"embed_url", K::Text}, {"title", K::Text}, {"caption", K::Text}}},
        {"reading", Group::Static, {{"title", K::Text}, {"minutes", K::Text}, {"purpose", K::Text}, {"content", K::Text}}},
        {"reflection", Group::Static, {{"prompt", K::Text}, {"hint", K::Text}}},
        {"argument_builder", Group::Static, {{"prompt", K::Text}}},
        {"scratchpad", Group::Static, {{"title", K::Text}, {"placeholder", K::Text}, {"rows", K::Number}}},
        {"step_reveal", Group::Static, {{"title", K::Text}, {"steps", K::List}}},
        // Visual blocks
        {"chart", Group::Static, {{"title", K::Text}, {"labels", K::List}, {"series", K::List}, {"source", K::Text}}},
        {"timeline", Group::Static, {{"title", K::Text}, {"events", K::List}}},
        {"mindmap", Group::Static, {{"center", K::SoftObject}, {"branches", K::List}}},
        {"formula", Group::Static, {{"title", K::Text}, {"caption", K::Text}, {"math", K::SoftObject}}},
        {"visual_explanation", Group::Static, {{"title", K::Text}, {"scenes", K::List}}},
        {"source_compare", Group::Static, {{"title", K::Text}, {"prompt", K::Text}, {"sources", K::List}, {"caption", K::Text}}},
        {"image", Group::Static, {{"src", K::Text}, {"alt", K::Text}, {"caption", K::Text}}},
        {"figure", Group::Static, {{"src", K::Text}, {"alt", K::Text}, {"caption", K::Text}}},
        {"graph", Group::Static, {{"title", K::Text}, {"curves", K::List}, {"x_range", K::Range}, {"y_range", K::Range}, {"x_label", K::Text}, {"y_label", K::Text}}},
        // Graded activities
        {"mcq", Group::Graded, {{"prompt", K::Text}, {"options", K::List}, {"correct_index", K::SoftNumber}, {"explanation", K::Text}, {"evidence", K::Text}}},
        {"true_false", Group::Graded, {{"prompt", K::Text}, {"answer", K::Any}, {"correct", K::Any}, {"explanation", K::Text}, {"evidence", K::Text}}},
        {"prediction", Group::Graded, {{"prompt", K::Text}, {"options", K::List}, {"correct_index", K::SoftNumber}, {"explanation", K::Text}, {"evidence", K::Text}, {"answer", K::Any}, {"error_description", K::Text}, {"text", K::Text}}},
        {"fill_blank", Group::Graded, {{"text", K::Text}, {"prompt", K::Text}, {"answers", K::List}, {"answer", K::Text}, {"explanation", K::Text}}},
        {"numeric_answer", Group::Graded, {{"prompt", K::Text}, {"answer", K::SoftNumber}, {"tolerance", K::SoftNumber}}},
        {"sort", Group::Graded, {{"prompt", K::Text}, {"categories", K::List}, {"items", K::List}}},
        {"match", Group::Graded, {{"prompt", K::Text}, {"title", K::Text}, {"pairs", K::ListOrObject}, {"left_items", K::List}, {"right_items", K::List}, {"correct_pairs", K::List}}},
        {"sequence", Group::Graded, {{"prompt", K::Text}, {"items", K::List}, {"correct_order", K::List}, {"explanation", K::Text}}},
        {"error_detective", Group::Graded, {{"prompt", K::Text}, {"lines", K::List}, {"answer", K::Any}, {"options", K::List}, {"correct_index", K::SoftNumber}, {"explanation", K::Text}, {"evidence", K::Text}, {"error_description", K::Text}, {"text", K::Text}}},
        {"text_highlight", Group::Graded, {{"prompt", K::Text}, {"text", K::Text}, {"categories", K::List}, {"answer", K::List}, {"evidence", K::Text}}},
        // Interactive, not graded
        {"confidence", Group::Interactive, {{"prompt", K::Text}, {"options", K::List}, {"levels", K::List}, {"correct_index", K::SoftNumber}, {"explanation", K::Text}, {"evidence", K::Text}}},
        {"flashcards", Group::Interactive, {{"title", K::Text}, {"cards", K::List}}},
        {"branch", Group::Interactive, {{"title", K::Text}, {"nodes", K::List}}},
        {"memory", Group::Interactive, {{"title", K::Text}, {"instructions", K::Text}, {"pairs", K::List}}},
        {"game", Group::Interactive, {{"game_type", K::Text}, {"title", K::Text}, {"instructions", K::Text}, {"pairs", K::List}, {"words", K::List}}},
        {"hangman", Group::Interactive, {{"title", K::Text}, {"word", K::Text}, {"clue", K::Text}, {"explanation", K::Text}, {"attempts", K::SoftNumber}}},
        {"wordsearch", Group::Interactive, {{"title", K::Text}, {"words", K::List}}},
        // Configuration of the checkpoint panel
        {"checkpoint", Group::Config, {{"title", K::Text}, {"passing_score", K::Number}, {"pass_message", K::Text}, {"fail_message", K::Text}}},
    };
    return table;
}

// Linear search by exact, case-sensitive name. It returns a pointer into the static table or, for
// an unknown type, null.
const BlockSpec* specOf(const QString& type) {
    for (const auto& rule : blockTable())
        if (type == QLatin1String(rule.type)) return &rule;
    return nullptr;
}

bool isNumber(const Json& v) { return v.is_number(); }


// Works in two passes. First, each key in the spec that is present is checked for its kind. Then
// every key of the block other than "type" that the spec does not list gets a warning.
void checkKinds(const BlockSpec& rule, const BlockCheck& c) {
    for (const auto& key : rule.keys) {
        const Json* v = c.field(key.key);
        if (!v) continue;
        const QString name = QString::fromUtf8(key.key);
        switch (key.kind) {
        case Kind::Text:
            if (v->is_array() || v->is_object())
                c.warning(QStringLiteral("\"%1\" es %2 donde se espera un texto: se mostraría como JSON.").arg(name, kindName(*v)));
            break;
        case Kind::Number:
            if (v->is_number()) break;
            // A non-number in the checkpoint block is an error because the panel could not be
            // built. Elsewhere c.fails reports it.
            if (rule.group == Group::Config)
                c.error(QStringLiteral("\"%1\" debe ser un número, pero es %2: el panel de comprobación no se podría armar.").arg(name, kindName(*v)));
            else
                c.fails(name, "un número", *v);
            break;
        case Kind::List: if (!v->is_array()) c.fails(name, "una lista", *v); break;
        case Kind::Object: if (!v->is_object()) c.fails(name, "un objeto", *v); break;
        case Kind::SoftNumber:
            if (!v->is_number())
                c.warning(QStringLiteral("\"%1\" es %2 y no un número: se ignora y vale el valor por omisión.").arg(name, kindName(*v)));
            break;
        case Kind::SoftBool:
            if (!v->is_boolean())
                c.warning(QStringLiteral("\"%1\" es %2: solo cuenta el valor lógico true.").arg(name, kindName(*v)));
            break;
        case Kind::SoftObject:
            if (!v->is_object())
                c.warning(QStringLiteral("\"%1\" es %2 y no un objeto: se toma como vacío.").arg(name, kindName(*v)));
            break;
        case Kind::ListOrObject:
            if (!v->is_array() && !v->is_object())
                c.warning(QStringLiteral("\"%1\" es %2: se ignora (se espera una lista o un objeto).").arg(name, kindName(*v)));
            break;
        case Kind::Range: {
            // Only the first two entries matter: [0, 0] and ["0", 5] warn, while [-5, 5, 9]
            // passes.
            const bool ok = v->is_array() && v->size() >= 2 && (*v)[0].is_number() && (*v)[1].is_number()
                            && (*v)[0].get<double>() != (*v)[1].get<double>();
            if (!ok) c.warning(QStringLiteral("\"%1\" no son dos números distintos: se usa el rango −8 a 8.").arg(name));
            break;
        }
        case Kind::Any: break;
        }
    }
    // Unknown keys are warned about one by one, so a misspelt "prompts" on an mcq block is named.
    for (auto it = c.block.begin(); it != c.block.end(); ++it) {
        const QString key = qs(it.key());
        if (key == QLatin1String("type")) continue;
        bool known = false;
        for (const auto& k : rule.keys) known = known || key == QLatin1String(k.key);
        if (!known) c.warning(QStringLiteral("la clave \"%1\" no la lee ningún bloque \"%2\".").arg(key, c.ref.type));
    }
}

// ---- Static blocks -------------------------------------------------------------------------

void addImage(const BlockCheck& c, const QString& src, const QString& key) {
    // Records the source, its imageName, the block reference and the key path where the image was
    // found.
    c.images.append(ImageUse{src, imageName(src), c.ref, key});
}

void checkFigure(const BlockCheck& c) {
    const QString src = c.str("src");
    // A src of only spaces counts as missing, and no image use is recorded.
    if (src.trimmed().isEmpty()) {
        c.error(QStringLiteral("la imagen no tiene \"src\": se vería el recuadro «Ilustración no disponible»."));
        return;
    }
    addImage(c, src, QStringLiteral("src"));
}

// Walks items recursively, and the path grows as scenes[0].items[2].items[1] so each message names
// the nested item. Non-object items are skipped.
void checkVisualItems(const BlockCheck& c, const Json& items, const QString& path) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Json& item = items[i];
        if (!item.is_object()) continue;
        const QString here = QStringLiteral("%1[%2]").arg(path).arg(i);
        for (const char* key : {"size", "count"}) {
            const Json* v = presentField(item, key);
            if (v && !v->is_number()) c.fails(here + QLatin1Char('.') + QString::fromUtf8(key), "un número", *v);
        }
        // Items without "kind" are taken as text, so only an explicit "image" registers its src.
        // An empty src is passed over without a message.
        const QString kind = textOr(item, "kind", QStringLiteral("text"));
        if (kind == QLatin1String("image")) {
            const QString src = textOr(item, "src");
            if (!src.isEmpty()) addImage(c, src, here + QStringLiteral(".src"));
        }
        if (const Json* nested = presentField(item, "items")) {
            if (!nested->is_array()) c.fails(here + QStringLiteral(".items"), "una lista", *nested);
            else checkVisualItems(c, *nested, here + QStringLiteral(".items"));
        }
    }
}

void checkStatic(const BlockCheck& c) {
    const QString& t = c.ref.type;
    if (t == QLatin1String("image") || t == QLatin1String("figure")) {
        checkFigure(c);
    } else if (t == QLatin1String("table")) {
        if (c.count("columns") == 0) c.warning(QStringLiteral("la tabla no tiene \"columns\": no se dibujaría."));
        if (const Json* rows = c.list("rows"))
            for (const auto& row : *rows)
                if (!row.is_array()) { c.warning(QStringLiteral("una fila de \"rows\" no es una lista y se descarta.")); break; }
    } else if (t == QLatin1String("chart")) {
        const Json* series = c.list("series");
        const Json* first = nullptr;
        // The first object entry of "series" is the one examined; non-object entries before it are
        // skipped.
        if (series)
            for (const auto& s : *series)
                if (s.is_object()) { first = &s; break; }
        if (first) {
            if (const Json* values = presentField(*first, "values")) {
                if (!values->is_array()) c.fails(QStringLiteral("series[0].values"), "una lista", *values);
                else
                    for (const auto& v : *values)
                        if (!isNumber(v)) { c.fails(QStringLiteral("series[0].values[]"), "un número", v); break; }
            }
        }
        // Needs at least one label and a non-empty values list in that first object series.
        const bool usable = c.count("labels") > 0 && first && presentField(*first, "values")
                            && presentField(*first, "values")->is_array() && !presentField(*first, "values")->empty();
        if (!usable) c.warning(QStringLiteral("el gráfico no tiene etiquetas o valores: se vería la vista de respaldo."));
    } else if (t == QLatin1String("mindmap")) {
        const Json* center = c.field("center");
        // The center counts only as an object with a non-empty "label".
        const bool hasCenter = center && center->is_object() && !textOr(*center, "label").isEmpty();
        if (const Json* branches = c.list("branches"))
            for (const auto& b : *branches)
                if (const Json* children = b.is_object() ? presentField(b, "children") : nullptr; children && !children->is_array())
                    c.fails(QStringLiteral("branches[].children"), "una lista", *children);
        if (!hasCenter && c.count("branches") == 0)
            c.warning(QStringLiteral("el mapa mental no tiene idea central ni ramas: se vería la vista de respaldo."));
    } else if (t == QLatin1String("formula")) {
        const Json* math = c.field("math");
        // math.row is looked up only when math is an object.
        const Json* row = math && math->is_object() ? presentField(*math, "row") : nullptr;
        if (!row || !row->is_array() || row->empty())
            c.warning(QStringLiteral("la fórmula no tiene \"math\".\"row\" con elementos: se vería la vista de respaldo."));
    } else if (t == QLatin1String("visual_explanation")) {
        if (const Json* scenes = c.list("scenes")) {
            for (std::size_t i = 0; i < scenes->size(); ++i) {
                const Json& scene = (*scenes)[i];
                if (!scene.is_object()) continue;
                if (const Json* items = presentField(scene, "items")) {
                    const QString path = QStringLiteral("scenes[%1].items").arg(i);
                    if (!items->is_array()) c.fails(path, "una lista", *items);
                    else checkVisualItems(c, *items, path);
                }
            }
        }
    } else if (t == QLatin1String("source_compare")) {
        bool any = false;
        if (const Json* sources = c.list("sources"))
            for (const auto& s : *sources) any = any || (s.is_object() && !textOr(s, "text").isEmpty());
        if (!any) c.warning(QStringLiteral("ninguna fuente tiene \"text\": el bloque no ocuparía lugar."));
    } else if (t == QLatin1String("graph")) {
        int curves = 0;
        if (const Json* list = c.list("curves"))
            for (const auto& curve : *list) curves += curve.is_object() && !textOr(curve, "expr").trimmed().isEmpty();
        if (curves == 0) c.warning(QStringLiteral("el gráfico de funciones no tiene curvas: no ocuparía lugar."));
    } else if (t == QLatin1String("step_reveal")) {
        if (c.count("steps") == 0) c.warning(QStringLiteral("el bloque de pasos no tiene \"steps\"."));
    } else if (t == QLatin1String("list")) {
        if (c.count("items") == 0) c.warning(QStringLiteral("la lista no tiene \"items\"."));
    } else if (t == QLatin1String("code")) {
        if (c.str("code").trimmed().isEmpty()) c.warning(QStringLiteral("el bloque de código está vacío: no ocuparía lugar."));
    } else if (t == QLatin1String("link")) {
        const QString url = c.str("url");
        // A blank url gets a warning. A non-blank one that isWebAddress rejects is an error,
        // quoted through clipped.
        if (url.trimmed().isEmpty()) c.warning(QStringLiteral("el enlace no tiene \"url\": no abriría nada."));
        else if (!isWebAddress(url))
            c.error(QStringLiteral("\"url\" = «%1» no es una dirección web (http o https): el enlace no se abriría.").arg(clipped(url)));
    } else if (t == QLatin1String("embed")) {
        // Each address key on its own, read exactly as the video card reads it.
        for (const char* key : {"src", "url", "embed_url"}) {
            const QString value = c.str(key).trimmed();
            if (value.isEmpty()) continue;
            // Each address goes alone into a probe object, so videoUrl reads it as if no other
            // address key existed. When videoUrl gives no address, nothing is reported for that
            // key.
            Json probe = Json::object();
            probe[key] = ss(value);
            if (const auto address = videoUrl(probe); address && !isWebAddress(*address))
                c.error(QStringLiteral("\"%1\" = «%2» no es una dirección web (http o https): la tarjeta de video no la abriría.")
                            .arg(QString::fromUtf8(key), clipped(value)));
        }
    }
}

// Edit distance, for the closest known type of a misspelled one.
int distance(const QString& a, const QString& b) {
    // Single-row edit distance: row holds the previous line of the table, and diagonal holds the
    // above-left value before it was overwritten. For example, "tabel" to "table" gives 2, two
    // substitutions.
    std::vector<int> row(std::size_t(b.size()) + 1);
    for (std::size_t j = 0; j < row.size(); ++j) row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int up = row[std::size_t(j)];
            // Takes the cheapest of deletion from above, insertion from the left, or substitution
            // from the diagonal, which is free when the characters match.
            row[std::size_t(j)] = std::min({up + 1, row[std::size_t(j - 1)] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row.back();
}

} // namespace

const Json* presentField(const Json& object, const char* key) {
    // A non-object parent, a missing key and a JSON null all give nullptr, so a null value reads
    // as absent.
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

void LessonReporter::add(Severity severity, const QString& message, int block, const QString& where) const {
    Problem p;
    p.severity = severity;
    p.file = file;
    p.line = line;
    p.block = block;
    // Gives, for example, lección "fracciones", bloque 3 (…). The slug part is left out when slug
    // is empty, and the comma appears only when both parts exist.
    QString context = slug.isEmpty() ? QString() : QStringLiteral("lección \"%1\"").arg(slug);
    if (!where.isEmpty()) context += (context.isEmpty() ? QString() : QStringLiteral(", ")) + where;
    p.where = context;
    p.message = message;
    out->append(p);
}

QString BlockRef::describe() const {
    // With an index this gives bloque 3 (path, "mcq"); without one, path ("mcq"). An empty type
    // leaves only the path inside the parentheses.
    QString out = index >= 0 ? QStringLiteral("bloque %1 (%2").arg(index).arg(path) : QStringLiteral("%1 (").arg(path);
    if (!type.isEmpty()) out += (index >= 0 ? QStringLiteral(", \"") : QStringLiteral("\"")) + type + QLatin1Char('"');
    return out + QLatin1Char(')');
}

bool isKnownBlockType(const QString& type) { return specOf(type) != nullptr; }

QStringList knownBlockTypes() {
    QStringList out;
    for (const auto& rule : blockTable()) out << QString::fromUtf8(rule.type);
    return out;
}

void checkBlock(const Json& block, const BlockRef& ref, const LessonReporter& report, QList<ImageUse>& images) {
    // The last two members start false and empty for every block.
    const BlockCheck c{block, ref, report, images, false, {}};
    const Json* type = presentField(block, "type");
    if (!type) {
        c.error(QStringLiteral("el bloque no tiene \"type\": no se dibujaría."));
        return;
    }
    if (!type->is_string()) {
        c.error(QStringLiteral("\"type\" es %1 y no un texto: el bloque no se dibujaría.").arg(kindName(*type)));
        return;
    }
    // The spec is looked up by ref.type as the caller supplied it, not read again from the block.
    const BlockSpec* rule = specOf(ref.type);
    if (!rule) {
        QString hint;
        // Only types at edit distance 2 or less are suggested. Because the comparison is strict,
        // the earliest table entry wins a tie. Lowercasing first means "MCQ" is at distance 0 from
        // "mcq" and gets that hint.
        int best = 3;
        for (const QString& known : knownBlockTypes())
            if (const int d = distance(ref.type.toLower(), known); d < best) { best = d; hint = known; }
        c.error(QStringLiteral("tipo de bloque desconocido «%1»: no se dibujaría.%2")
                    .arg(ref.type, hint.isEmpty() ? QString() : QStringLiteral(" ¿Quisiste decir «%1»?").arg(hint)));
        return;
    }
    checkKinds(*rule, c);
    // Config blocks stop after the kind check.
    if (rule->group == Group::Static) checkStatic(c);
    else if (rule->group != Group::Config) checkActivity(c);
}

void checkCheckpoint(const Json& block, const BlockRef& ref, const LessonReporter& report) {
    const Json* score = presentField(block, "passing_score");
    // A non-numeric score was already an error in checkKinds. A number such as 70 warns here
    // because a fraction like 0.7 is expected.
    if (score && score->is_number()) {
        const double v = score->get<double>();
        if (v < 0 || v > 1)
            report.add(Severity::Warning,
                       QStringLiteral("\"passing_score\" %1 no es una fracción de 0 a 1 (0.7 es el 70 %).").arg(v),
                       ref.index, ref.describe());
    }
}

} // namespace corvessa::pkg

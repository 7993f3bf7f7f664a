/*
 * Reads visual blocks from JSON into plain structs that drawing code can use directly. Each reader
 * wraps its block in BlockFields for typed fields. objectsOf keeps only the object entries of a
 * list, and member looks up a key without throwing. Formulas become a tree of MathBox through the
 * mutual recursion of mathToken and mathExpr, and each nesting level shrinks the font size.
 * mathText flattens that tree back into one line. A reader returning std::optional gives nothing
 * when too little is left to draw.
 */
#include "lesson/visual_fields.h"

#include "lesson/block_fields.h"

#include <algorithm>
#include <cmath>

namespace corvessa {

namespace {

// creditKey strips this prefix once, so "assets/assets/x.png" keeps one "assets/". assetPath then
// turns "assets/logo.png" into "assets/content/images/logo.png".
const QString kAssetsPrefix = QStringLiteral("assets/");
const QString kImagesFolder = QStringLiteral("assets/content/images/");

// The object entries of a list field (other entries are dropped).
std::vector<Json> objectsOf(const BlockFields& f, const char* key) {
    std::vector<Json> out;
    // Non-object entries are skipped without error, so a list of plain strings yields an empty
    // vector.
    for (const auto& entry : f.list(key))
        if (entry.is_object()) out.push_back(entry);
    return out;
}

// A key of an object, or null when absent; never throws.
const Json& member(const Json& object, const char* key) {
    // The null is returned by reference, so it must outlive the call; a local would dangle.
    static const Json null;
    // Any non-object, null included, yields null, which lets mathToken and mathExpr pass their
    // parts in unchecked.
    if (!object.is_object()) return null;
    const auto it = object.find(key);
    return it == object.end() ? null : *it;
}

} // namespace

std::optional<QString> assetPath(const QString& src) {
    if (src.isEmpty()) return std::nullopt;
    return kImagesFolder + creditKey(src);
}

QString creditKey(const QString& src) { return src.startsWith(kAssetsPrefix) ? src.mid(kAssetsPrefix.size()) : src; }

std::optional<ChartData> readChart(const Json& block) {
    const BlockFields f(block);
    ChartData chart;
    chart.title = f.str("title");
    chart.source = f.str("source");
    const QStringList labels = f.texts("labels");
    const std::vector<Json> series = objectsOf(f, "series");
    std::vector<double> values;
    // Only the first series is read. A non-number there throws even when labels are empty, because
    // this loop runs before the emptiness check.
    if (!series.empty()) {
        for (const auto& v : BlockFields(series.front()).list("values")) {
            if (!v.is_number()) throw BlockFieldError("\"values\" debe tener solo números");
            values.push_back(v.get<double>());
        }
    }
    if (labels.isEmpty() || values.empty()) return std::nullopt;
    // Magnitudes are compared from a start of 0, so negative values scale by their absolute size.
    // With all values zero, largest stays 0 and every bar is 0.
    double largest = 0;
    for (double v : values) largest = std::max(largest, std::fabs(v));
    // Rows stop at the shorter of labels and values, but largest was taken over every value. With
    // 3 labels and 5 values, 3 rows are drawn, scaled by all 5 values.
    const std::size_t rows = std::min(std::size_t(labels.size()), values.size());
    for (std::size_t i = 0; i < rows; ++i)
        chart.rows.push_back({labels.at(qsizetype(i)), values[i], barLength(values[i], largest, 1.0)});
    return chart;
}

double barLength(double value, double largestMagnitude, double width) {
    // Guards against dividing by zero when every value is zero.
    if (largestMagnitude == 0) return 0;
    // The clamp keeps a bar on its track when a caller passes a largest magnitude smaller than the
    // value.
    return std::clamp(std::fabs(value) / largestMagnitude * width, 0.0, width);
}

QString chartValueText(double value) {
    // Only finite values can take the no-decimal branch, because trunc of an infinity equals
    // itself. So 7 prints "7" and 2.5 prints "2.5".
    if (std::isfinite(value) && value == std::trunc(value)) return QString::number(value, 'f', 0);
    return QString::number(value, 'f', 1);
}

TimelineData readTimeline(const Json& block) {
    const BlockFields f(block);
    TimelineData out;
    out.title = f.str("title");
    for (const Json& e : objectsOf(f, "events")) {
        const BlockFields event(e);
        // Events are kept in their list order; missing fields read as empty text and the event
        // still counts.
        out.events.push_back({event.str("label"), event.str("title"), event.str("text")});
    }
    return out;
}

std::optional<MindMapData> readMindMap(const Json& block) {
    const BlockFields f(block);
    MindMapData out;
    const Json& center = member(block, "center");
    // The centre is read only from an object with a "label"; a plain string centre leaves it
    // empty.
    if (center.is_object()) out.center = BlockFields(center).str("label");
    for (const Json& b : objectsOf(f, "branches")) {
        const BlockFields branch(b);
        MindBranch mb;
        mb.label = branch.str("label");
        for (const auto& child : branch.list("children"))
            mb.children << (child.is_object() ? BlockFields(child).str("label") : textOf(child));
        out.branches.push_back(std::move(mb));
    }
    // Returns nothing only when both are empty; one branch with an empty label is enough to keep
    // the map.
    if (out.center.isEmpty() && out.branches.empty()) return std::nullopt;
    return out;
}

MathBox mathToken(const Json& token, double size) {
    if (token.is_object()) {
        // The keys are tried in the order frac, sub, sup, so an object carrying several is read by
        // the first. Fraction parts shrink by 0.86, so a numerator at 22 is drawn at 18.92.
        if (const Json& frac = member(token, "frac"); frac.is_object()) {
            MathBox box{MathBox::Kind::Frac, size, {}, {}};
            box.children.push_back(mathExpr(member(frac, "num"), size * 0.86));
            box.children.push_back(mathExpr(member(frac, "den"), size * 0.86));
            return box;
        }
        if (const Json& sub = member(token, "sub"); sub.is_object()) {
            MathBox box{MathBox::Kind::Sub, size, {}, {}};
            box.children.push_back(mathExpr(member(sub, "base"), size));
            // The base keeps the size and the index takes 0.6 of it. Inside a 22 numerator, an
            // index is drawn at 18.92 × 0.6 = 11.352.
            box.children.push_back(mathExpr(member(sub, "idx"), size * 0.6));
            return box;
        }
        if (const Json& sup = member(token, "sup"); sup.is_object()) {
            MathBox box{MathBox::Kind::Sup, size, {}, {}};
            box.children.push_back(mathExpr(member(sup, "base"), size));
            box.children.push_back(mathExpr(member(sup, "exp"), size * 0.6));
            return box;
        }
    }
    // A missing part of a fraction, subscript or superscript draws as an empty text.
    return {MathBox::Kind::Text, size, token.is_null() ? QString() : textOf(token), {}};
}

MathBox mathExpr(const Json& expression, double size) {
    // member gives null for strings and numbers, so these fall through to mathToken and become
    // text.
    if (const Json& row = member(expression, "row"); row.is_array()) {
        MathBox box{MathBox::Kind::Row, size, {}, {}};
        for (const auto& token : row) box.children.push_back(mathToken(token, size));
        return box;
    }
    return mathToken(expression, size);
}

std::optional<FormulaData> readFormula(const Json& block) {
    const BlockFields f(block);
    FormulaData out;
    out.title = f.str("title");
    out.caption = f.str("caption");
    const Json& math = member(block, "math");
    if (!math.is_object()) return std::nullopt;
    const Json row = BlockFields(math).list("row");
    if (row.empty()) return std::nullopt;
    // Top-level tokens go through mathToken, not mathExpr, so an object here other than frac, sub
    // or sup falls through to textOf.
    for (const auto& token : row) out.tokens.push_back(mathToken(token, kFormulaSize));
    return out;
}

QString mathText(const MathBox& box) {
    // Children that are not plain text are wrapped in parentheses. A fraction with the row "a + b"
    // over "2" reads "(a + b)/2".
    auto part = [](const MathBox& b) {
        const QString t = mathText(b);
        return b.kind == MathBox::Kind::Text ? t : QLatin1Char('(') + t + QLatin1Char(')');
    };
    switch (box.kind) {
    case MathBox::Kind::Text: return box.text;
    case MathBox::Kind::Row: {
        QStringList parts;
        for (const MathBox& c : box.children) parts << mathText(c);
        return parts.join(QLatin1Char(' '));
    }
    // Indexing children 0 and 1 relies on mathToken always pushing exactly two children for Frac,
    // Sub and Sup.
    case MathBox::Kind::Frac: return part(box.children[0]) + QLatin1Char('/') + part(box.children[1]);
    case MathBox::Kind::Sub: return part(box.children[0]) + QLatin1Char('_') + part(box.children[1]);
    case MathBox::Kind::Sup: return part(box.children[0]) + QLatin1Char('^') + part(box.children[1]);
    }
    return {};
}

VisualItem readVisualItem(const Json& item) {
    const BlockFields f(item);
    VisualItem out;
    // An unknown kind keeps its defaults and gets only size and content.
    out.kind = f.str("kind", QStringLiteral("text"));
    out.size = f.number("size").value_or(1.0);
    // A present "glyph" wins over "value", even when both are set.
    out.content = f.has("glyph") ? f.str("glyph") : f.str("value");
    if (out.kind == QLatin1String("shape")) {
        // Shape counts are held to 1 through 12, so 40 draws 12 and 0 draws 1.
        out.count = int(std::clamp<long long>(f.whole("count", 1), 1, 12));
        // Any shape name other than "circle" draws as a rectangle.
        out.circle = f.str("shape", QStringLiteral("rect")) == QLatin1String("circle");
    } else if (out.kind == QLatin1String("image")) {
        out.src = f.str("src");
    } else if (out.kind == QLatin1String("group")) {
        // Group members are read by this same function, so groups may nest.
        for (const Json& nested : objectsOf(f, "items")) out.items.push_back(readVisualItem(nested));
    }
    return out;
}

VisualExplanationData readVisualExplanation(const Json& block) {
    const BlockFields f(block);
    VisualExplanationData out;
    out.title = f.str("title");
    for (const Json& s : objectsOf(f, "scenes")) {
        const BlockFields scene(s);
        VisualScene vs;
        vs.caption = scene.str("caption");
        vs.narration = scene.str("narration");
        for (const Json& item : objectsOf(scene, "items")) vs.items.push_back(readVisualItem(item));
        out.scenes.push_back(std::move(vs));
    }
    return out;
}

std::optional<SourceCompareData> readSourceCompare(const Json& block) {
    const BlockFields f(block);
    SourceCompareData out;
    // An absent title falls back to this Spanish heading.
    out.title = f.str("title", QStringLiteral("Compara las fuentes"));
    out.prompt = f.str("prompt");
    out.caption = f.str("caption");
    for (const Json& s : objectsOf(f, "sources")) {
        const BlockFields source(s);
        const QString text = source.str("text");
        // A source without text is dropped even when it has a label.
        if (!text.isEmpty()) out.sources.push_back({source.str("label"), text});
    }
    // Nothing is returned when every source was dropped.
    if (out.sources.empty()) return std::nullopt;
    return out;
}

} // namespace corvessa

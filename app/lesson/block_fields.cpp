/*
 * Reads typed fields from a lesson block's JSON and turns some kinds of block into display data: a
 * video watch address, highlighted line numbers, padded table rows, reveal steps, a fallback text
 * and a callout tone. BlockFields holds a reference to the block, so the block must outlive it.
 * Every reader goes through find, which treats a missing key, a null value and a block that is not
 * an object alike. Only number and list, and the helpers built on them, throw BlockFieldError.
 */
#include "lesson/block_fields.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>
#include <limits>

namespace corvessa {

namespace {

[[noreturn]] void wrongKind(const char* key, const char* expected) {
    // Gives messages such as "passing_score" debe ser un número, with the key in quotes.
    throw BlockFieldError(std::string("\"") + key + "\" debe ser " + expected);
}

double asReal(const Json& v) { return v.get<double>(); }

// NaN becomes 0, and values are clamped to the int range before truncation so the cast cannot
// overflow: 1e300 gives the int maximum, -3.7 gives -3, and infinities clamp like large numbers.
long long truncated(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = double(std::numeric_limits<int>::min());
    constexpr double hi = double(std::numeric_limits<int>::max());
    return (long long)std::trunc(std::clamp(value, lo, hi));
}

} // namespace

const Json* BlockFields::find(const char* key) const {
    if (!m_block.is_object()) return nullptr;
    const auto it = m_block.find(key);
    // A null value counts as absent, so the caller's fallback applies to it.
    if (it == m_block.end() || it->is_null()) return nullptr;
    return &*it;
}

bool BlockFields::has(const char* key) const { return find(key) != nullptr; }

QString BlockFields::str(const char* key, const QString& fallback) const {
    const Json* v = find(key);
    return v ? textOf(*v) : fallback;
}

QString BlockFields::cuerpo() const {
    const QString text = str("text");
    // An empty "text", present or not, falls through to "content".
    return text.isEmpty() ? str("content") : text;
}

std::optional<double> BlockFields::number(const char* key) const {
    const Json* v = find(key);
    if (!v) return std::nullopt;
    // Only a JSON number passes; a string such as "5" throws instead of being read.
    if (!v->is_number()) wrongKind(key, "un número");
    return asReal(*v);
}

long long BlockFields::whole(const char* key, long long fallback) const {
    const auto v = number(key);
    return v ? truncated(*v) : fallback;
}

Json BlockFields::list(const char* key) const {
    const Json* v = find(key);
    if (!v) return Json::array();
    if (!v->is_array()) wrongKind(key, "una lista");
    return *v;
}

QStringList BlockFields::texts(const char* key) const {
    QStringList out;
    for (const auto& entry : list(key)) out << textOf(entry);
    return out;
}

QString videoWatchAddress(const QString& id) {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromLatin1(kVideoWatchHost));
    url.setPath(QStringLiteral("/watch"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), id);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

std::optional<QString> videoUrl(const Json& block) {
    const BlockFields f(block);
    const QString id = f.str("id").trimmed();
    // An explicit "id" wins over every address field.
    if (!id.isEmpty()) return videoWatchAddress(id);
    static const QRegularExpression videoId(QStringLiteral("(?:v=|embed/|shorts/)([\\w-]{6,})"));
    // Keys are tried in the order src, url, embed_url. In each, an id of six or more word
    // characters or hyphens after v=, embed/ or shorts/ becomes a watch address, so
    // ".../embed/abc123xyz" yields the watch page for abc123xyz. A value that has no id and does
    // not start with http is skipped for the next key.
    for (const char* key : {"src", "url", "embed_url"}) {
        const QString value = f.str(key).trimmed();
        if (value.isEmpty()) continue;
        const auto m = videoId.match(value);
        if (m.hasMatch()) return videoWatchAddress(m.captured(1));
        if (value.startsWith(QLatin1String("http"))) return value; // opened only when it is a web address
    }
    return std::nullopt;
}

QSet<int> highlightLines(const Json& block) {
    QSet<int> out;
    for (const auto& entry : BlockFields(block).list("highlight_lines"))
        if (entry.is_number()) out.insert(int(truncated(asReal(entry))));
    return out;
}

QList<QStringList> tableRows(const Json& block, int columnCount) {
    QList<QStringList> out;
    for (const auto& row : BlockFields(block).list("rows")) {
        if (!row.is_array()) continue;
        QStringList cells;
        for (int c = 0; c < columnCount; ++c)
            cells << (std::size_t(c) < row.size() ? textOf(row[std::size_t(c)]) : QString());
        out << cells;
    }
    return out;
}

std::vector<RevealStep> parseSteps(const Json& block) {
    std::vector<RevealStep> out;
    for (const auto& entry : BlockFields(block).list("steps")) {
        if (entry.is_object()) {
            const BlockFields step(entry);
            // A present "heading" is used even when it is empty, and then "title" is not
            // consulted.
            const QString heading = step.has("heading") ? step.str("heading") : step.str("title");
            const QString text = step.str("text");
            // Object steps with neither heading nor text are dropped, and their text is kept
            // untrimmed. Plain entries below are trimmed before the empty test.
            if (heading.isEmpty() && text.isEmpty()) continue;
            out.push_back({heading.isEmpty() ? std::nullopt : std::optional<QString>(heading), text});
        } else {
            const QString text = textOf(entry).trimmed();
            if (text.isEmpty()) continue;
            out.push_back({std::nullopt, text});
        }
    }
    return out;
}

QString fallbackText(const Json& block) {
    QStringList parts;
    if (block.is_object()) {
        for (auto it = block.begin(); it != block.end(); ++it) {
            // A block that is not an object gives an empty string. Each other field's value is
            // written with textOf.
            if (it.key() == "type") continue;
            parts << qs(it.key()) + QStringLiteral(": ") + textOf(it.value());
        }
    }
    return parts.join(QStringLiteral(" · "));
}

CalloutTone calloutTone(const QString& tone) {
    // Names compare exactly and case-sensitively, so "Tip" and any unlisted or empty tone fall
    // back to Info.
    if (tone == QLatin1String("tip")) return CalloutTone::Tip;
    if (tone == QLatin1String("reflection")) return CalloutTone::Reflection;
    if (tone == QLatin1String("success") || tone == QLatin1String("ok")) return CalloutTone::Success;
    if (tone == QLatin1String("important") || tone == QLatin1String("warning") || tone == QLatin1String("warn"))
        return CalloutTone::Warning;
    if (tone == QLatin1String("danger") || tone == QLatin1String("error")) return CalloutTone::Danger;
    if (tone == QLatin1String("note")) return CalloutTone::Note;
    return CalloutTone::Info;
}

} // namespace corvessa

/*
 * Rebuilds the lesson search text the QString way. searchText gathers meta fields, tags and block
 * texts into parts and joins them with " · ". stripMd then drops asterisks and backticks and turns
 * each literal backslash-n pair into a space, and the whole is lower-cased. normaliseSpace
 * collapses runs of white space for comparisons afterwards.
 */
#pragma once
// The search text as it was built before the byte-level version: parts joined as QString, regular
// expressions for white space, Qt's lower-casing of the whole text. Kept only to compare against.
#include "data/json.h"
#include "data/result.h"

#include <QRegularExpression>
#include <QStringList>

namespace reference {

using corvessa::Json;

inline QString stripMd(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char('*') && c != QLatin1Char('`')) out.append(c);
    // Compacts in place, with w trailing r: "a\nb" written as backslash and n becomes "a b", and
    // the string is then cut to w characters.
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

inline QString searchText(const Json& meta, const Json& document) {
    using corvessa::textOf;
    using corvessa::textOr;
    QStringList parts;
    // Missing or null fields add no part, so they leave no separator behind.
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
        // A blocks value that is present but not an array is an error rather than skipped. Blocks
        // that are not objects are passed over.
        if (!blocks->is_array())
            throw corvessa::UserError(QStringLiteral("\"blocks\" debe ser una lista, pero es %1.").arg(corvessa::kindName(*blocks)));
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

inline QString normaliseSpace(const QString& text) {
    // Static, so the pattern is compiled once. The Unicode option lets \s match non-ASCII spaces
    // too.
    static const QRegularExpression space(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QString out = text;
    out.replace(space, QStringLiteral(" "));
    return out.trimmed();
}

} // namespace reference

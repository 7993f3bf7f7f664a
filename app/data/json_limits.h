#pragma once
// Reading JSON that comes from outside (the content package): bounded nesting and size, and error
// texts that never quote more than a short piece of the offending input.
#include "data/json.h"

#include <QString>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace corvessa {

// Deeper documents are refused before they are decoded: the decoded value is copied, written and
// walked recursively, and a hostile nesting would exhaust the stack.
inline constexpr int kMaxJsonDepth = 512;
// One lesson line; the largest real lesson is a few kilobytes.
inline constexpr qsizetype kMaxLineBytes = 4 * 1024 * 1024;
// The manifest as a whole.
inline constexpr qsizetype kMaxManifestBytes = 16 * 1024 * 1024;
// Characters of outside input that an error text may quote.
inline constexpr qsizetype kMaxQuoted = 120;

// The text cut to at most max characters (never inside a surrogate pair), with "…" when cut.
QString clipped(const QString& text, qsizetype max = kMaxQuoted);

// Byte offset where the nesting of lists and objects first goes deeper than maxDepth, outside
// strings; nothing when it never does. A linear scan with no recursion.
std::optional<std::size_t> depthFault(std::string_view utf8, int maxDepth = kMaxJsonDepth);

// The parser's complaint in a bounded form: the part it last read is quoted short. It is the
// parser's own English; parseErrorSpanish says the same for people.
QString parseErrorText(const Json::parse_error& e);
// "hay un byte que no es UTF-8 válido en la columna 468" and the like; the column is counted in
// bytes within the line the fault is on.
QString parseErrorSpanish(const Json::parse_error& e);

// Outside JSON that cannot be used. detail() is Spanish and bounded ("no es JSON válido (…)",
// "anida más de 512 niveles …"); byte() is the offset of the fault, from 0.
class JsonInputError : public std::runtime_error {
public:
    JsonInputError(const QString& detail, std::size_t byte, const QString& technical = {})
        : std::runtime_error(detail.toStdString()), m_byte(byte), m_technical(technical) {}
    QString detail() const { return QString::fromUtf8(what()); }
    std::size_t byte() const { return m_byte; }
    // The parser's own words, for the small print; empty when detail says it all.
    const QString& technical() const { return m_technical; }

private:
    std::size_t m_byte;
    QString m_technical;
};

// Decodes outside JSON with the depth limit; throws JsonInputError.
Json parseOutsideJson(std::string_view utf8);

// The "línea N es demasiado larga" text for a line over kMaxLineBytes.
QString lineTooLongText(qsizetype bytes);

} // namespace corvessa

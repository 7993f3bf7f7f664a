/*
 * Guards and error texts for decoding JSON from the content package. parseOutsideJson first runs
 * depthFault, a linear scan that finds where nesting passes the limit without recursing. Only then
 * does it hand the text to nlohmann's parser. Parser and range failures are rethrown as
 * JsonInputError, carrying a Spanish reason from parseErrorSpanish, a byte offset and a shortened
 * English text from parseErrorText. clipped bounds every quoted piece, and lineTooLongText words
 * the per-line size limit.
 */
#include "data/json_limits.h"

#include <QRegularExpression>

#include <cstring>
#include <utility>

namespace corvessa {

QString clipped(const QString& text, qsizetype max) {
    if (text.size() <= max) return text;
    qsizetype cut = max;
    // A cut right after a high surrogate would split a pair, so it moves one earlier: with max 3
    // and an emoji at positions 2 and 3, only 2 characters are kept.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate()) --cut;
    // The ellipsis is added beyond max, so the result can be max + 1 characters long.
    return text.left(cut) + QStringLiteral("…");
}

std::optional<std::size_t> depthFault(std::string_view s, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (inString) {
            // Jump to the next quote; it closes the string unless an odd run of backslashes
            // escapes it. Lesson lines are mostly text, so this is where the bytes are.
            for (;;) {
                const void* q = std::memchr(s.data() + i, '"', s.size() - i);
                // An unclosed string ends the scan with no fault; the parser reports it
                // afterwards.
                if (!q) return std::nullopt;
                i = std::size_t(static_cast<const char*>(q) - s.data());
                std::size_t slashes = 0;
                while (s[i - 1 - slashes] == '\\') ++slashes;
                if (slashes % 2 == 0) break;
                // An escaped quote: the search resumes past it.
                ++i;
            }
            inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            // Reports the bracket that first passes the limit: with maxDepth 2, "[[[" gives offset
            // 2.
            if (++depth > maxDepth) return i;
            break;
        case ']':
        case '}':
            // Closers without a matching opener are clamped at zero; malformed structure is left
            // to the parser.
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return std::nullopt;
}

QString parseErrorText(const Json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error while
    // parsing value - invalid string: missing closing quote; last read: '"abc…'"
    QString text = QString::fromUtf8(e.what());
    // Drops the leading "[json.exception.parse_error.101] " tag.
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QStringLiteral("] "));
        if (close > 0) text = text.mid(close + 2);
    }
    const QString marker = QStringLiteral("; last read: '");
    if (const qsizetype at = text.indexOf(marker); at >= 0) {
        QString read = text.mid(at + marker.size());
        if (read.endsWith(QLatin1Char('\''))) read.chop(1);
        // The quoted input is cut to 40 characters, then the whole text to twice kMaxQuoted.
        text = text.left(at) + marker + clipped(read, 40) + QLatin1Char('\'');
    }
    return clipped(text, 2 * kMaxQuoted);
}

QString parseErrorSpanish(const Json::parse_error& e) {
    const QString raw = QString::fromUtf8(e.what());
    // The parser's reasons, most specific first.
    static const std::pair<const char*, const char*> kReasons[] = {
        {"ill-formed UTF-8", "hay un byte que no es UTF-8 válido"},
        {"invalid UTF-8", "hay un byte que no es UTF-8 válido"},
        {"missing closing quote", "falta la comilla que cierra un texto"},
        {"control character", "un texto lleva un carácter de control sin escapar (por ejemplo un salto de línea)"},
        {"invalid string: forbidden character after backslash", "un texto tiene una barra invertida seguida de un carácter no permitido"},
        {"surrogate", "un texto tiene un escape \\u incompleto"},
        {"'\\u' must be followed by 4 hex digits", "un escape \\u no va seguido de cuatro cifras hexadecimales"},
        {"unexpected end of input", "el texto termina antes de cerrar todas las listas y objetos"},
        {"invalid number", "hay un número mal escrito"},
        {"invalid literal", "hay una palabra que no es un valor JSON (los textos van entre comillas)"},
        {"expected end of input", "sobra texto después del final del documento"},
        {"expected '\"'", "falta un nombre de clave entre comillas"},
        {"expected ':'", "falta «:» después de una clave"},
        {"expected ']'", "falta «,» o «]» en una lista"},
        {"expected '}'", "falta «,» o «}» en un objeto"},
        {"syntax error", "hay un error de sintaxis"},
    };
    QString reason = QStringLiteral("no se puede leer");
    // Nearly every parser message contains "syntax error", so that entry is last and serves as the
    // catch-all; the first match wins.
    for (const auto& [english, spanish] : kReasons) {
        if (raw.contains(QLatin1String(english))) {
            reason = QString::fromUtf8(spanish);
            break;
        }
    }
    static const QRegularExpression column(QStringLiteral("column (\\d+)"));
    // The column is copied as the parser reports it, so "column 9" appends " en la columna 9".
    if (const auto m = column.match(raw); m.hasMatch()) reason += QStringLiteral(" en la columna %1").arg(m.captured(1));
    return reason;
}

Json parseOutsideJson(std::string_view utf8) {
    // Depth is checked before parsing, so the recursive decoder never sees the deep input.
    if (const auto fault = depthFault(utf8))
        throw JsonInputError(QStringLiteral("anida listas u objetos a más de %1 niveles (carácter %2).")
                                 .arg(kMaxJsonDepth).arg(*fault + 1),
                             *fault);
    try {
        return Json::parse(utf8.begin(), utf8.end());
    } catch (const Json::parse_error& e) {
        // e.byte is 1-based; subtracting one gives the 0-based offset that byte() promises, and 0
        // stays 0.
        throw JsonInputError(QStringLiteral("no es JSON válido: %1.").arg(parseErrorSpanish(e)), e.byte > 0 ? e.byte - 1 : 0,
                             parseErrorText(e));
    } catch (const Json::out_of_range& e) {
        // A number too large for a double (1e491): the parser reports it without a position.
        QString text = QString::fromUtf8(e.what());
        if (const qsizetype close = text.indexOf(QStringLiteral("] ")); text.startsWith(QLatin1Char('[')) && close > 0)
            text = text.mid(close + 2);
        // No position is known, so offset 0 is reported.
        throw JsonInputError(QStringLiteral("tiene un número fuera del intervalo que se puede leer (mayor que 1e308 o menor que -1e308)."),
                             0, clipped(text, 2 * kMaxQuoted));
    }
}

QString lineTooLongText(qsizetype bytes) {
    // Kilobytes are rounded up so any excess shows: 4194305 bytes gives 4097 KB against the 4096
    // KB limit.
    return QStringLiteral("la línea mide %1 KB; una lección no puede pasar de %2 KB.")
        .arg((bytes + 1023) / 1024)
        .arg(kMaxLineBytes / 1024);
}

} // namespace corvessa

/*
 * Text helpers over nlohmann ordered_json. doubleText writes doubles in a fixed style, and textOf
 * and textOr turn any JSON value into display text. parseJson decodes from three string types, and
 * compact serializes with no spaces. kindName names a value's kind in Spanish for error messages.
 */
#include "data/json.h"

#include <QLocale>
#include <cmath>

namespace corvessa {

QString doubleText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Zero is split by its sign bit, so negative zero keeps its sign as "-0.0".
    if (value == 0) return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    const double magnitude = std::fabs(value);
    // Exponent form applies outside [1e-6, 1e21): 1e21 and 0.0000005 switch to it, while 123456.0
    // does not.
    if (magnitude >= 1e21 || magnitude < 1e-6) {
        QString text = QString::number(value, 'e', QLocale::FloatingPointShortest);
        // Qt writes 1e+21 / 1e-07; drop the zero padding of the exponent.
        const int e = text.indexOf(QLatin1Char('e'));
        if (e >= 0) {
            QString mantissa = text.left(e);
            QString exponent = text.mid(e + 1);
            const QChar sign = exponent.at(0);
            QString digits = exponent.mid(1);
            while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
            text = mantissa + QLatin1Char('e') + sign + digits;
        }
        return text;
    }
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // Integral results gain ".0" so they read back as doubles: 3.0 gives "3.0", not "3".
    if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
    return text;
}

QString textOf(const Json& value) {
    switch (value.type()) {
    // Strings come out unquoted; integers keep their signed or unsigned range, so
    // 18446744073709551615 is not truncated.
    case Json::value_t::string: return qs(value.get_ref<const std::string&>());
    case Json::value_t::number_integer: return QString::number(value.get<std::int64_t>());
    case Json::value_t::number_unsigned: return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float: return doubleText(value.get<double>());
    case Json::value_t::boolean: return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::null: return QStringLiteral("null");
    // Arrays, objects and any other type fall back to compact JSON.
    default: return compact(value);
    }
}

QString textOr(const Json& object, const char* key, const QString& fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    // A null value counts as absent, so {"k": null} yields the fallback.
    if (it == object.end() || it->is_null()) return fallback;
    return textOf(*it);
}

Json parseJson(const std::string& utf8) { return Json::parse(utf8); }
Json parseJson(std::string_view utf8) { return Json::parse(utf8.begin(), utf8.end()); }
Json parseJson(const QString& text) { return Json::parse(text.toStdString()); }

QString compact(const Json& value) {
    // The replace handler substitutes invalid UTF-8 in strings with U+FFFD instead of throwing;
    // ensure_ascii false keeps non-ASCII characters as UTF-8.
    return qs(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString kindName(const Json& v) {
    switch (v.type()) {
    case Json::value_t::string: return QStringLiteral("un texto");
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return QStringLiteral("un número");
    case Json::value_t::boolean: return QStringLiteral("un valor lógico");
    case Json::value_t::array: return QStringLiteral("una lista");
    case Json::value_t::object: return QStringLiteral("un objeto");
    default: return QStringLiteral("null");
    }
}

} // namespace corvessa

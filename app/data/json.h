#pragma once
// JSON helpers shared by every content reader. ordered_json keeps key order and tells 3 from 3.0.
#include <QString>
#include <string_view>
#include <nlohmann/json.hpp>

namespace corvessa {

using Json = nlohmann::ordered_json;

inline QString qs(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string ss(const QString& s) { return s.toStdString(); }

// Shortest text that reads back as the same double, written the way the content tools expect:
// integral values keep ".0", very large or very small ones switch to exponent form.
QString doubleText(double value);

// The text form of any JSON value: a string as is, numbers in decimal, true/false, "null",
// lists and objects as compact JSON.
QString textOf(const Json& value);

// The text form of j[key], or fallback when the key is absent or null.
QString textOr(const Json& object, const char* key, const QString& fallback = {});

// Parses a whole text as JSON; throws nlohmann::json::parse_error.
Json parseJson(const QString& text);
Json parseJson(const std::string& utf8);
Json parseJson(std::string_view utf8);

// The kind of a JSON value as error messages name it: "un texto", "un número", "una lista",
// "un objeto", "un valor lógico" or "null".
QString kindName(const Json& value);

// Compact encoding (no spaces), as stored in the database.
QString compact(const Json& value);

} // namespace corvessa

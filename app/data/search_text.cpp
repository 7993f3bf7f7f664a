/*
 * Builds and normalises the text that lesson search matches against, working on UTF-8 bytes and
 * turning to QString only where the bytes leave no choice. searchTextUtf8 joins a lesson's
 * metadata and block texts with " · ", removes markdown marks and lower-cases the result.
 * normaliseSpaceUtf8 collapses white space as the regular expression \s sees it and trims as
 * QString::trimmed does. Lower-casing and the white-space test come from tables built once by
 * asking Qt itself, so the byte loops follow Qt's answers. Invalid UTF-8 sends the whole text down
 * the QString route instead.
 */
#include "data/search_text.h"

#include "data/result.h"
#include "data/utf8.h"

#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace corvessa {

namespace {

// Also used when the lower case is a character outside the BMP, since each table entry is read as
// one BMP character.
constexpr char32_t kSpecial = 0xFFFFFFFE; // lower-cases to more than one character

// Qt's own lower-casing of every BMP character, asked once: a single character, or kSpecial.
const std::vector<char32_t>& lowerTable() {
    static const std::vector<char32_t> table = [] {
        std::vector<char32_t> t(0x10000);
        for (char32_t cp = 0; cp < 0x10000; ++cp) {
            // Entries for ASCII and for lone surrogate halves are the character itself; neither is
            // asked of Qt.
            if (cp < 0x80 || (cp >= 0xD800 && cp <= 0xDFFF)) { t[cp] = cp; continue; }
            const QString lowered = QString(QChar(char16_t(cp))).toLower();
            t[cp] = lowered.size() == 1 && !lowered.at(0).isSurrogate() ? char32_t(lowered.at(0).unicode()) : kSpecial;
        }
        return t;
    }();
    return table;
}

// Whole-text fallback: decodes through qsKeepingMark so a leading byte-order mark survives,
// applies op, and encodes the result back to UTF-8.
std::string viaQString(std::string_view text, QString (*op)(const QString&)) {
    return op(qsKeepingMark(text)).toStdString();
}

void appendLowered(std::string& out, char32_t cp) {
    if (cp < 0x10000) {
        const char32_t lowered = lowerTable()[cp];
        if (lowered != kSpecial) { utf8::append(out, lowered); return; }
    }
    // Characters past the BMP, and those marked kSpecial, are lowered through QString, which may
    // give several characters.
    out += QString::fromUcs4(&cp, 1).toLower().toStdString();
}

// The characters that the regular expression \s (Unicode mode) calls white space, asked of the
// regular expression itself once, so that the byte loop below agrees with it exactly.
struct SpaceSets {
    std::array<bool, 128> asciiRegex{};
    std::vector<char32_t> otherRegex; // sorted
};

const SpaceSets& spaceSets() {
    static const SpaceSets sets = [] {
        SpaceSets s;
        // The anchors make the expression match only when the whole one-character string is space.
        const QRegularExpression space(QStringLiteral("^\\s$"), QRegularExpression::UseUnicodePropertiesOption);
        const auto matches = [&](char32_t cp) { return space.match(QString::fromUcs4(&cp, 1)).hasMatch(); };
        for (char32_t cp = 0; cp < 128; ++cp) s.asciiRegex[cp] = matches(cp);
        // Only characters Qt counts as space, separator, control or format are put to the
        // expression; any other character is taken as not space. The loop runs upward, so
        // otherRegex comes out sorted for the binary search in regexSpace.
        for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
            if (cp >= 0xD800 && cp <= 0xDFFF) continue;
            const QChar c{char16_t(cp)};
            const auto cat = c.category();
            const bool candidate = c.isSpace() || cat == QChar::Separator_Space || cat == QChar::Separator_Line
                                   || cat == QChar::Separator_Paragraph || cat == QChar::Other_Control
                                   || cat == QChar::Other_Format;
            if (candidate && matches(cp)) s.otherRegex.push_back(cp);
        }
        return s;
    }();
    return sets;
}

bool regexSpace(char32_t cp) {
    const SpaceSets& s = spaceSets();
    if (cp < 128) return s.asciiRegex[cp];
    return std::binary_search(s.otherRegex.begin(), s.otherRegex.end(), cp);
}

// QString::trimmed's notion of white space.
bool trimSpace(char32_t cp) { return QChar::isSpace(cp); }

// Parts are joined by " · "; an empty part still adds its separator.
void appendPart(std::string& out, bool& first, std::string_view part) {
    if (!first) out += " \xC2\xB7 "; // " · "
    first = false;
    out += part;
}

void appendTextOr(std::string& out, bool& first, const Json& object, const char* key) {
    const auto it = object.find(key);
    // A missing or null key still adds an empty part, so every object block always adds its title,
    // text and prompt parts, in that order.
    if (it == object.end() || it->is_null()) appendPart(out, first, {});
    else if (it->is_string()) appendPart(out, first, stringOf(*it));
    else appendPart(out, first, textOfUtf8(*it));
}

void appendTextOf(std::string& out, bool& first, const Json& value) {
    if (value.is_string()) appendPart(out, first, stringOf(value));
    else appendPart(out, first, textOfUtf8(value));
}

} // namespace

// Drops a leading UTF-8 byte-order mark. get_ref needs a string, and every call here checks
// is_string first.
std::string_view stringOf(const Json& string) {
    std::string_view s = string.get_ref<const std::string&>();
    if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    return s;
}

QString qsKeepingMark(std::string_view utf8) {
    // ConvertInitialBom turns a leading byte-order mark into U+FEFF instead of dropping it, so no
    // character is lost.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

std::string textOfUtf8(const Json& value) {
    if (value.is_string()) return std::string(stringOf(value));
    // Arrays and objects are written as compact JSON, with invalid UTF-8 replaced rather than
    // thrown on.
    if (value.is_array() || value.is_object()) return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return textOf(value).toStdString();
}

void stripMdUtf8(std::string& text) {
    // The marks are ASCII and never appear inside a multi-byte character, so bytes will do.
    std::size_t w = 0;
    for (const char c : text)
        if (c != '*' && c != '`') text[w++] = c;
    text.resize(w);
    w = 0;
    for (std::size_t r = 0; r < text.size(); ++r) {
        if (text[r] == '\\' && r + 1 < text.size() && text[r + 1] == 'n') {
            text[w++] = ' ';
            ++r;
        } else {
            text[w++] = text[r];
        }
    }
    text.resize(w);
}

std::string lowerUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (utf8::appendAsciiRunLower(out, text, i)) continue;
        const char32_t cp = utf8::decode(text, i);
        // One invalid sequence sends the whole text through QString from the start, discarding
        // what was already lowered.
        if (cp == utf8::kInvalid) return viaQString(text, [](const QString& s) { return s.toLower(); });
        appendLowered(out, cp);
    }
    return out;
}

// Meta title, objective, description and subject are skipped when missing or null, unlike block
// fields, which always leave a part. For meta {title: "Látex"} and one block {text: "Pintar
// **ya**"} the parts are "Látex", "", "Pintar **ya**", "", giving "látex ·  · pintar ya · ".
std::string searchTextUtf8(const Json& meta, const Json& document) {
    std::string out;
    bool first = true;
    for (const char* key : {"title", "objective", "description", "subject"}) {
        const auto it = meta.find(key);
        if (it != meta.end() && !it->is_null()) appendTextOf(out, first, *it);
    }
    // All tags make a single part, joined by single spaces; a tags value that is not an array is
    // ignored.
    if (const auto tags = meta.find("tags"); tags != meta.end() && tags->is_array()) {
        std::string words;
        bool firstWord = true;
        for (const auto& t : *tags) {
            if (!firstWord) words += ' ';
            firstWord = false;
            if (t.is_string()) words += stringOf(t);
            else words += textOfUtf8(t);
        }
        appendPart(out, first, words);
    }
    const auto blocks = document.find("blocks");
    if (blocks != document.end() && !blocks->is_null()) {
        // A blocks value that is neither null nor an array stops the build with an error fit for
        // the user; non-object blocks are only skipped.
        if (!blocks->is_array())
            throw UserError(QStringLiteral("\"blocks\" debe ser una lista, pero es %1.").arg(kindName(*blocks)));
        for (const auto& block : *blocks) {
            if (!block.is_object()) continue;
            appendTextOr(out, first, block, "title");
            appendTextOr(out, first, block, "text");
            appendTextOr(out, first, block, "prompt");
            if (const auto items = block.find("items"); items != block.end() && items->is_array()) {
                for (const auto& item : *items) {
                    // Object items give their text key; any other item gives its own text.
                    if (item.is_object()) appendTextOr(out, first, item, "text");
                    else appendTextOf(out, first, item);
                }
            }
        }
    }
    stripMdUtf8(out);
    return lowerUtf8(out);
}

// Each run of characters that \s counts as space becomes one ASCII space, and other characters are
// copied byte for byte; then both ends are trimmed. "  a", two tabs, "b  " gives " a b " from the
// loop and "a b" after trimming.
std::string normaliseSpaceUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inRun = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t start = i;
        char32_t cp;
        if (b < 0x80) {
            cp = b;
            ++i;
        } else {
            cp = utf8::decode(text, i);
            // Invalid UTF-8 anywhere hands the whole text to the regular expression and
            // QString::trimmed, discarding the partial output.
            if (cp == utf8::kInvalid) {
                static const QRegularExpression space(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
                QString s = qsKeepingMark(text);
                s.replace(space, QStringLiteral(" "));
                return s.trimmed().toStdString();
            }
        }
        if (regexSpace(cp)) {
            if (!inRun) out += ' ';
            inRun = true;
        } else {
            out.append(text.data() + start, i - start);
            inRun = false;
        }
    }
    // Trim by QString::trimmed's rules, which may count a few more characters as space.
    std::size_t begin = 0;
    // out is valid UTF-8 here, since invalid input has already returned above.
    while (begin < out.size()) {
        std::size_t next = begin;
        const auto b = static_cast<unsigned char>(out[begin]);
        const char32_t cp = b < 0x80 ? char32_t(out[next++]) : utf8::decode(out, next);
        if (!trimSpace(cp)) break;
        begin = next;
    }
    std::size_t end = out.size();
    while (end > begin) {
        // Steps back over continuation bytes to the lead byte of the last character before end.
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(out[start]) & 0xC0) == 0x80) --start;
        std::size_t next = start;
        const auto b = static_cast<unsigned char>(out[start]);
        const char32_t cp = b < 0x80 ? char32_t(out[next++]) : utf8::decode(out, next);
        if (!trimSpace(cp)) break;
        end = start;
    }
    return out.substr(begin, end - begin);
}

} // namespace corvessa

/*
 * Folds text for search one character at a time, keeping the character count. ASCII runs go
 * through a lower-casing fast path, other BMP characters through a table built once, and
 * characters past the BMP through foldChar directly. ensureLessonFold adds the side table for
 * folded texts to a database that lacks it.
 */
#include "data/search_fold.h"

#include "data/search_text.h"
#include "data/utf8.h"

#include <QChar>
#include <vector>

namespace corvessa {

namespace {

// Lower-cases, then walks at most four canonical decomposition steps, keeping only the first
// character each time, so the result is always one code point. A decomposition that is empty, or
// that starts with the character itself, ends the walk.
char32_t foldChar(char32_t cp) {
    char32_t c = QChar::toLower(cp);
    // Canonical decompositions start with the base letter; follow them down (ǖ → ü → u).
    for (int depth = 0; depth < 4 && QChar::decompositionTag(c) == QChar::Canonical; ++depth) {
        const QString d = QChar::decomposition(c);
        if (d.isEmpty()) break;
        // A base past the BMP comes as a surrogate pair and is joined back into one code point.
        const char32_t base = d.at(0).isHighSurrogate() && d.size() > 1
                                  ? QChar::surrogateToUcs4(d.at(0), d.at(1))
                                  : char32_t(d.at(0).unicode());
        if (base == c) break;
        c = QChar::toLower(base);
    }
    return c;
}

const std::vector<char32_t>& foldTable() {
    static const std::vector<char32_t> table = [] {
        std::vector<char32_t> t(0x10000);
        // Surrogate halves are never folded; the table maps them to themselves.
        for (char32_t cp = 0; cp < 0x10000; ++cp)
            t[cp] = (cp >= 0xD800 && cp <= 0xDFFF) ? cp : foldChar(cp);
        return t;
    }();
    return table;
}

} // namespace

std::string foldForSearch(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const std::vector<char32_t>* table = nullptr;
    for (std::size_t i = 0; i < text.size();) {
        if (utf8::appendAsciiRunLower(out, text, i)) continue;
        const std::size_t start = i;
        const char32_t cp = utf8::decode(text, i);
        // Bytes that do not decode are copied through unchanged, so the output keeps them as they
        // were.
        if (cp == utf8::kInvalid) {
            out.append(text.data() + start, i - start); // not ours to repair
            continue;
        }
        // The table is built only when the first non-ASCII character appears, so ASCII-only text
        // never builds it.
        if (!table) table = &foldTable();
        utf8::append(out, cp < 0x10000 ? (*table)[cp] : foldChar(cp));
    }
    return out;
}

QString foldForSearch(const QString& text) {
    const std::string utf8 = text.toStdString();
    // qsKeepingMark keeps a leading byte-order mark as a character, so the result has as many
    // characters as the input.
    return qsKeepingMark(foldForSearch(std::string_view(utf8)));
}

void ensureLessonFold(Connection& db) {
    {
        // The check's statement is closed by its scope before the transaction runs.
        auto exists = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'lesson_fold'");
        if (exists.step()) return;
    }
    db.transaction([&] {
        db.exec("CREATE TABLE lesson_fold (id INTEGER PRIMARY KEY, course TEXT NOT NULL, position INTEGER NOT NULL,"
                " title TEXT NOT NULL, folded_title TEXT NOT NULL, folded_text TEXT NOT NULL)");
        db.exec("DELETE FROM meta WHERE key = 'content_stamp'");
    });
}

} // namespace corvessa

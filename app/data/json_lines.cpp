/*
 * Maps each value in a JSON text to the line it starts on, keyed by JSON Pointer, so a fault found
 * in the decoded value can be reported by line. LineWalker scans the text once and counts newlines
 * as it skips whitespace and strings. It records each value's pointer before descending into it.
 * On malformed input it sets broken and unwinds, keeping the lines found so far. lineOfPointer
 * looks up a pointer and falls back to its nearest recorded ancestor.
 */
#include "data/json_lines.h"

#include "data/json.h"
#include "data/json_limits.h"

namespace corvessa {

namespace {

// A forgiving walk over JSON text that records where each value starts. It stops quietly at the
// first thing that is not JSON: the parser reports that fault itself.
class LineWalker {
public:
    // s is held by reference, so the byte array must outlive the walker, as it does inside
    // jsonValueLines.
    explicit LineWalker(const QByteArray& text) : s(text) {}

    QHash<QString, int> run() {
        skip();
        value(QString());
        return lines;
    }

private:
    const QByteArray& s;
    qsizetype i = 0;
    int line = 1;
    // Setting broken makes atEnd true, which ends every loop at once.
    bool broken = false;
    int depth = 0;
    QHash<QString, int> lines;

    bool atEnd() const { return broken || i >= s.size(); }

    void skip() {
        while (i < s.size()) {
            const char c = s[i];
            if (c == '\n') { ++line; ++i; }
            else if (c == ' ' || c == '\t' || c == '\r') ++i;
            else break;
        }
    }

    // Applies JSON Pointer escaping, with '~' first so the "~1" written for '/' is not escaped
    // again: "a/b~c" becomes "a~1b~0c".
    static QString escape(QString key) {
        key.replace(QLatin1Char('~'), QStringLiteral("~0"));
        key.replace(QLatin1Char('/'), QStringLiteral("~1"));
        return key;
    }

    // At an opening quote: the decoded string.
    QString string() {
        const qsizetype start = i;
        ++i;
        while (i < s.size() && s[i] != '"') {
            // A backslash skips the next byte, so an escaped quote does not end the string; raw
            // newlines inside still advance line.
            if (s[i] == '\\') ++i;
            else if (s[i] == '\n') ++line;
            ++i;
        }
        if (i >= s.size()) { broken = true; return {}; }
        ++i;
        try {
            // The raw quoted slice goes through the parser, so the key is decoded, escapes
            // included, just as in the decoded value.
            return qs(Json::parse(s.mid(start, i - start).toStdString()).get<std::string>());
        } catch (const Json::exception&) {
            broken = true;
            return {};
        }
    }

    void value(const QString& pointer) {
        if (atEnd()) return;
        // The recursion follows the nesting of the text: stop where the parser would refuse it.
        if (++depth > kMaxJsonDepth) { broken = true; return; }
        // Leave restores depth on every return path.
        struct Leave { int& d; ~Leave() { --d; } } leave{depth};
        // The root value is recorded under the empty pointer.
        lines.insert(pointer, line);
        const char c = s[i];
        if (c == '{') {
            ++i;
            skip();
            while (!atEnd() && s[i] != '}') {
                if (s[i] != '"') { broken = true; return; }
                const QString key = string();
                skip();
                if (atEnd() || s[i] != ':') { broken = true; return; }
                ++i;
                skip();
                value(pointer + QLatin1Char('/') + escape(key));
                skip();
                // Commas are not required here; a wrong separator is left for the parser to
                // report.
                if (!atEnd() && s[i] == ',') { ++i; skip(); }
            }
            if (!atEnd()) ++i;
        } else if (c == '[') {
            ++i;
            skip();
            int index = 0;
            while (!atEnd() && s[i] != ']') {
                value(pointer + QLatin1Char('/') + QString::number(index++));
                skip();
                if (!atEnd() && s[i] == ',') { ++i; skip(); }
            }
            if (!atEnd()) ++i;
        } else if (c == '"') {
            string();
        } else {
            // Numbers, true, false and null are skipped up to a delimiter without checking; an
            // empty run means an unexpected character.
            const qsizetype start = i;
            while (i < s.size() && !QByteArrayView(" \t\r\n,]}").contains(s[i])) ++i;
            if (i == start) broken = true;
        }
    }
};

} // namespace

QHash<QString, int> jsonValueLines(const QByteArray& utf8) { return LineWalker(utf8).run(); }

// Walks up the pointer: "/a/3/b" tries "/a/3/b", "/a/3", "/a" and then the root "", and gives 0
// when even the root was not recorded.
int lineOfPointer(const QHash<QString, int>& lines, QString pointer) {
    while (true) {
        if (const auto it = lines.find(pointer); it != lines.end()) return *it;
        if (pointer.isEmpty()) return 0;
        pointer.truncate(pointer.lastIndexOf(QLatin1Char('/')));
    }
}

} // namespace corvessa

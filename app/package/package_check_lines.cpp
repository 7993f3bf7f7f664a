// Locating JSON values by line, so that every problem can name the line an author has to open.
#include "package/package_check.h"

#include "data/json_limits.h"

#include <QFile>

namespace corvessa::pkg {

namespace {

// A forgiving walk over JSON text that records where each value starts. It stops quietly at the
// first thing that is not JSON: the parser reports that fault itself.
class LineWalker {
public:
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
            if (s[i] == '\\') ++i;
            else if (s[i] == '\n') ++line;
            ++i;
        }
        if (i >= s.size()) { broken = true; return {}; }
        ++i;
        try {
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
        struct Leave { int& d; ~Leave() { --d; } } leave{depth};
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
            const qsizetype start = i;
            while (i < s.size() && !QByteArrayView(" \t\r\n,]}").contains(s[i])) ++i;
            if (i == start) broken = true;
        }
    }
};

} // namespace

QHash<QString, int> jsonValueLines(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return LineWalker(utf8).run();
}

int lineOfByte(const QByteArray& utf8, std::size_t byte) {
    const qsizetype end = qMin<qsizetype>(qsizetype(byte), utf8.size());
    int line = 1;
    for (qsizetype i = 0; i < end; ++i)
        if (utf8[i] == '\n') ++line;
    return line;
}

QSet<QString> readNameList(const QString& file) {
    QSet<QString> out;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        out.insert(line);
    }
    return out;
}

QString imageName(const QString& src) {
    static const QString prefix = QStringLiteral("assets/");
    return src.startsWith(prefix) ? src.mid(prefix.size()) : src;
}

} // namespace corvessa::pkg

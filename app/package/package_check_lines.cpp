// Locating JSON values by line, so that every problem can name the line an author has to open.
#include "package/package_check.h"

#include "data/json_lines.h"

#include <QFile>

namespace corvessa::pkg {

// Converts to UTF-8 and hands the text to the program's shared locator.
QHash<QString, int> jsonValueLines(const QString& text) { return corvessa::jsonValueLines(text.toUtf8()); }

// Gives a 1-based line: one more than the number of '\n' bytes before byte. An offset past the end
// is clamped to the size, for example "a\nb" at byte 2 gives 2.
int lineOfByte(const QByteArray& utf8, std::size_t byte) {
    const qsizetype end = qMin<qsizetype>(qsizetype(byte), utf8.size());
    int line = 1;
    for (qsizetype i = 0; i < end; ++i)
        if (utf8[i] == '\n') ++line;
    return line;
}

// An unreadable file gives an empty set. Lines are trimmed, and blank lines and lines starting
// with '#' are skipped.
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

// Strips one leading "assets/": "assets/x.webp" becomes "x.webp". Other sources are returned
// unchanged.
QString imageName(const QString& src) {
    static const QString prefix = QStringLiteral("assets/");
    return src.startsWith(prefix) ? src.mid(prefix.size()) : src;
}

} // namespace corvessa::pkg

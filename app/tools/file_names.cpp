#include "tools/file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace corvessa {

namespace {

constexpr qsizetype kMaxBytes = 180;
constexpr qsizetype kMaxKeptExtension = 12; // ".xxxx" kept when a long name is shortened

bool isForbidden(QChar c) {
    static const QString reserved = QStringLiteral("<>:\"/\\|?*");
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control || reserved.contains(c);
}

// Invisible marks that reorder text on screen: "txt.exe" can be made to read as "exe.txt".
bool isBidiControl(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

bool isReservedDevice(const QString& name) {
    static const QSet<QString> devices = [] {
        QSet<QString> out{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL"),
                          QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
        for (const QString& port : {QStringLiteral("COM"), QStringLiteral("LPT")}) {
            for (char d = '0'; d <= '9'; ++d) out.insert(port + QLatin1Char(d));
            // Windows also reserves the superscript digits.
            for (const char16_t d : {u'\u00B9', u'\u00B2', u'\u00B3'}) out.insert(port + QChar(d));
        }
        return out;
    }();
    // The device name is reserved whatever follows its first dot, and blanks before that dot.
    QString stem = name.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' '))) stem.chop(1);
    return devices.contains(stem.toUpper());
}

// Blanks at both ends and final dots go; Windows would drop the final ones itself.
QString trimEnds(QString s) {
    s = s.trimmed();
    while (!s.isEmpty() && (s.endsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char(' ')) || s.back().isSpace())) s.chop(1);
    return s;
}

// Cuts the text to at most `bytes` UTF-8 bytes without splitting a character.
QString cutToBytes(const QString& s, qsizetype bytes) {
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype step = s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
        const qsizetype size = s.mid(i, step).toUtf8().size();
        if (used + size > bytes) break;
        used += size;
        i += step;
    }
    return s.left(i);
}

QString shorten(const QString& name) {
    if (name.toUtf8().size() <= kMaxBytes) return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot > 0 && name.size() - dot <= kMaxKeptExtension ? name.mid(dot) : QString();
    const QString stem = name.left(name.size() - ext.size());
    return trimEnds(cutToBytes(stem, kMaxBytes - ext.toUtf8().size())) + ext;
}

} // namespace

QString safeFileName(const QString& name, const QString& fallback) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (isBidiControl(c)) {
            continue;
        } else if (isForbidden(c)) {
            out += QLatin1Char('_');
        } else if (c == QLatin1Char('.') && out.endsWith(QLatin1Char('.'))) {
            continue; // runs of dots shrink to one
        } else {
            out += c;
        }
    }
    out = trimEnds(out);
    if (out.startsWith(QLatin1Char('.'))) out.prepend(QLatin1Char('_'));
    if (out.isEmpty()) out = fallback;
    // Shortening can leave a bare device name ("CON" + blanks + "x.txt" becomes "CON.txt"), so the
    // device test looks at the shortened name; the "_" it adds may need one more cut.
    out = shorten(out);
    if (isReservedDevice(out)) out = shorten(QLatin1Char('_') + out);
    return out;
}

QString generatorFileName(const ToolSpec& tool, const ToolTemplate& tmpl) {
    const QString ext = tool.outputExt.isEmpty() ? QStringLiteral("txt") : tool.outputExt;
    return safeFileName(tool.code + QLatin1Char('-') + tmpl.slug + QLatin1Char('.') + ext, QStringLiteral("documento.txt"));
}

QString sheetFileName(const ToolSpec& tool) {
    return safeFileName(tool.code + QStringLiteral(".csv"), QStringLiteral("hoja.csv"));
}

QString numberedFileName(const QString& name, int n) {
    const QString suffix = QStringLiteral(" (%1)").arg(n);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return name + suffix; // no extension, or a leading dot only
    return name.left(dot) + suffix + name.mid(dot);
}

QString freeCopyName(const QString& folder, const QString& name) {
    const QDir dir(folder);
    for (int n = 2;; ++n) {
        const QString candidate = numberedFileName(name, n);
        if (!QFileInfo::exists(dir.filePath(candidate))) return candidate;
    }
}

} // namespace corvessa

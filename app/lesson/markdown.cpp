#include "lesson/markdown.h"

#include <QRegularExpression>

namespace corvessa {

QString unescapeNewlines(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\\r\\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return out;
}

QList<MdRun> md(const QString& text) {
    // "Any character but a line break" is spelt out rather than left to '.', whose meaning
    // depends on how the regular expression library was built.
    static const QRegularExpression token(QStringLiteral(
        "\\*\\*([^\\n\\r\\x{2028}\\x{2029}]+?)\\*\\*"
        "|__([^\\n\\r\\x{2028}\\x{2029}]+?)__"
        "|\\*([^\\n\\r\\x{2028}\\x{2029}]+?)\\*"
        "|_([^\\n\\r\\x{2028}\\x{2029}]+?)_"
        "|`([^`]+)`"));
    const QString source = unescapeNewlines(text);
    QList<MdRun> runs;
    qsizetype at = 0;
    auto it = token.globalMatch(source);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.capturedStart() > at) runs.append({source.mid(at, m.capturedStart() - at), MdKind::Plain});
        static constexpr MdKind kinds[] = {MdKind::Plain, MdKind::Bold, MdKind::Bold, MdKind::Italic, MdKind::Italic, MdKind::Code};
        for (int group = 1; group <= 5; ++group) {
            if (m.capturedStart(group) >= 0) {
                runs.append({m.captured(group), kinds[group]});
                break;
            }
        }
        at = m.capturedEnd();
    }
    if (at < source.size()) runs.append({source.mid(at), MdKind::Plain});
    for (MdRun& run : runs) run.text = withBreakOpportunities(run.text);
    return runs;
}

QString withBreakOpportunities(const QString& text) {
    constexpr qsizetype kLongest = 64; // longer than any real word, chemical name or code
    constexpr qsizetype kEvery = 32;
    auto breaks = [](QChar c) { return c.isSpace() || c == QChar(0x200B); };
    QString out;
    qsizetype copied = 0; // text before this is in out (once out is in use)
    for (qsizetype i = 0; i < text.size();) {
        if (breaks(text.at(i))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !breaks(text.at(end))) ++end;
        if (end - i > kLongest) {
            if (out.isEmpty()) out.reserve(text.size() + text.size() / kEvery + 1);
            out += QStringView(text).mid(copied, i - copied);
            for (qsizetype k = i; k < end; ++k) {
                // Never between the halves of a surrogate pair.
                if (k > i && (k - i) % kEvery == 0 && !text.at(k).isLowSurrogate()) out += QChar(0x200B);
                out += text.at(k);
            }
            copied = end;
        }
        i = end;
    }
    if (copied == 0) return text;
    out += QStringView(text).mid(copied);
    return out;
}

QString mdPlainText(const QString& text) {
    QString out;
    for (const MdRun& run : md(text)) out += run.text;
    return out;
}

} // namespace corvessa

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
    return runs;
}

QString mdPlainText(const QString& text) {
    QString out;
    for (const MdRun& run : md(text)) out += run.text;
    return out;
}

} // namespace corvessa

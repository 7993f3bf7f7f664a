/*
 * Builds document text from templates and typed values. compose makes three substitution passes
 * over the body, in order: tone markers, conditional blocks, then placeholders. Each pass uses
 * replaceEach, so text inserted in a pass is not scanned again by that pass, but later passes see
 * it; a chosen tone alternative or a kept block can therefore contain {field} placeholders that
 * still get filled. The result is tidied by detail::squeeze. documentHeader and documentText add a
 * title line with the first name-like value and a Spanish long date; the overloads without a date
 * use today.
 */
#include "tools/text_generator.h"

#include <QRegularExpression>
#include <functional>

namespace corvessa {

namespace {

// Ids are spelled out as ASCII: an accented letter, a blank or a hyphen ends a marker's id.
const QRegularExpression& reTono() {
    // The content stops at the first "]", so an alternative cannot contain "]".
    static const QRegularExpression re(QStringLiteral("\\[\\[([^\\]]*)\\]\\]"));
    return re;
}

// Block content is a run of whole {id} placeholders and characters other than braces; nested
// blocks or stray braces stop the match, and the block then stays as written.
const QRegularExpression& reBloque() {
    static const QRegularExpression re(
        QStringLiteral("\\{\\{([A-Za-z0-9_]+):\\s*((?:\\{[A-Za-z0-9_]+\\}|[^{}])*)\\}\\}"));
    return re;
}

const QRegularExpression& reMarcador() {
    static const QRegularExpression re(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    return re;
}

// Strips everything up to the first colon plus the blanks after it; at least one non-colon
// character must come before that colon.
const QRegularExpression& reLabel() {
    static const QRegularExpression re(QStringLiteral("^[^:]+:\\s*"));
    return re;
}

// Replaces every match in one left-to-right pass; inserted text is never scanned again.
QString replaceEach(const QString& text, const QRegularExpression& re,
                    const std::function<QString(const QRegularExpressionMatch&)>& with) {
    // Copies the gap before each match, then the replacement, then the tail; for "a{x}b" with x →
    // "1" the pieces are "a", "1", "b".
    QString out;
    qsizetype last = 0;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += with(m);
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// A value of only blanks counts as blank, and so does an id with no entry, for which value() gives
// the empty text.
bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

bool isSpaceOrTab(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Trailing spaces and tabs go; a run of two or more becomes one space, while a single tab stays a
// tab: "a\t b  " becomes "a b", and "a\tb" is unchanged.
QString squeezeLine(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && isSpaceOrTab(line.at(end - 1))) --end;
    QString out;
    out.reserve(end);
    for (qsizetype i = 0; i < end;) {
        if (isSpaceOrTab(line.at(i))) {
            qsizetype j = i;
            while (j < end && isSpaceOrTab(line.at(j))) ++j;
            out += j - i >= 2 ? QString(QLatin1Char(' ')) : QString(line.at(i));
            i = j;
        } else {
            out += line.at(i++);
        }
    }
    return out;
}

} // namespace

ComposedText compose(const ToolTemplate& tmpl, const FieldValues& values, const QString& tone) {
    ComposedText out;
    for (const ToolField& field : tmpl.campos) {
        // A blank required field is reported by its label, or by its id when the label is empty.
        if (field.requerido && isBlank(values.value(field.id)))
            out.missing << (field.etiqueta.isEmpty() ? field.id : field.etiqueta);
    }

    QString body = replaceEach(tmpl.cuerpo, reTono(),
                               [&](const QRegularExpressionMatch& m) { return pickTone(m.captured(1), tone); });
    body = replaceEach(body, reBloque(), [&](const QRegularExpressionMatch& m) {
        // A blank field removes the whole block; otherwise only its content remains, and its
        // placeholders are filled by the next pass.
        return isBlank(values.value(m.captured(1))) ? QString() : m.captured(2);
    });
    body = replaceEach(body, reMarcador(), [&](const QRegularExpressionMatch& m) {
        const QString id = m.captured(1);
        const QString value = values.value(id);
        if (!isBlank(value)) return value;
        // A blank date field leaves nothing rather than its id in capitals.
        for (const ToolField& field : tmpl.campos)
            if (field.id == id && field.tipo == QLatin1String("date")) return QString();
        // A blank field shows its id in capitals, so the document itself says what is missing.
        return id.toUpper();
    });
    out.text = detail::squeeze(body);
    return out;
}

QString pickTone(const QString& alternatives, const QString& tone) {
    QStringList pieces;
    // Splits on "|", trims each piece and drops empty ones: "a| |b" gives a and b.
    for (const QString& piece : alternatives.split(QLatin1Char('|'))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty()) pieces << trimmed;
    }
    if (pieces.isEmpty()) return {};
    // With one piece there is no choice to make, so its label, if any, is kept.
    if (pieces.size() == 1) return pieces.first();

    // The match is case-sensitive and needs the colon right after the tone: tone "formal" picks
    // "formal: Estimado".
    const QString labelled = tone + QLatin1Char(':');
    const QString* chosen = nullptr;
    for (const QString& p : pieces) {
        if (p.startsWith(labelled)) {
            chosen = &p;
            break;
        }
    }
    if (!chosen) {
        for (const QString& p : pieces) {
            // Any colon after the first character counts as a label here.
            if (p.indexOf(QLatin1Char(':'), 1) >= 1) {
                chosen = &p;
                break;
            }
        }
    }
    if (!chosen) chosen = &pieces.first();
    QString result = *chosen;
    // For "formal: Estimado|cercano: Hola" and tone "neutro", no piece starts with "neutro:", the
    // first labelled one is "formal: Estimado", and the result is "Estimado".
    const auto m = reLabel().match(result);
    if (m.hasMatch()) result.remove(0, m.capturedLength());
    return result;
}

namespace detail {

QString squeeze(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // Each line is tidied separately, so line feeds never merge with blanks.
    for (QString& line : lines) line = squeezeLine(line);
    QString out = lines.join(QLatin1Char('\n'));
    // Exactly two passes: runs of three or four line feeds end as two, longer runs keep more.
    for (int pass = 0; pass < 2; ++pass) out.replace(QStringLiteral("\n\n\n"), QStringLiteral("\n\n"));
    // trimmed also removes leading and trailing empty lines.
    return out.trimmed();
}

QString fechaLarga(const QDate& date) {
    static const char* const months[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                         "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
    const int m = date.month();
    // A month outside 1…12 gives an empty month name instead of reading outside the table.
    const QString month = m >= 1 && m <= 12 ? QString::fromLatin1(months[m - 1]) : QString();
    // The day has no leading zero: 5 March 2025 gives "5 de marzo de 2025".
    return QStringLiteral("%1 de %2 de %3").arg(date.day()).arg(month).arg(date.year());
}

} // namespace detail

QString documentHeader(const ToolTemplate& tmpl, const FieldValues& values, const QDate& date) {
    QString who;
    // isEmpty, not isBlank: a value of only spaces still counts and is shown.
    for (const char* key : {"nombre", "remitente", "solicitante"}) {
        const QString v = values.value(QString::fromLatin1(key));
        if (!v.isEmpty()) {
            who = v;
            break;
        }
    }
    QString first = tmpl.titulo.isEmpty() ? QStringLiteral("Documento") : tmpl.titulo;
    if (!who.isEmpty()) first += QStringLiteral(" · ") + who;
    return first + QStringLiteral("\nGenerado en Ostrevo · ") + detail::fechaLarga(date);
}

QString documentHeader(const ToolTemplate& tmpl, const FieldValues& values) {
    return documentHeader(tmpl, values, QDate::currentDate());
}

QString documentText(const ToolTemplate& tmpl, const FieldValues& values, const QString& tone, const QDate& date) {
    // Only the composed text is used; the list of missing fields from compose is dropped here.
    return documentHeader(tmpl, values, date) + QStringLiteral("\n\n") + compose(tmpl, values, tone).text;
}

QString documentText(const ToolTemplate& tmpl, const FieldValues& values, const QString& tone) {
    return documentText(tmpl, values, tone, QDate::currentDate());
}

} // namespace corvessa

// Answer keys that would grade a careful learner wrong, caught mechanically: blanks that share
// one answer list but expect different answers, a numeric question asking for N decimals whose
// key refuses the N-decimal answer, and marks that are single words of a longer quantity or of a
// phrase the prompt quotes. Also numeric prompts that still tell the learner to strip units or
// separators, which the activity now reads as people write them.
#include "package/package_check_blocks.h"

#include "data/json_limits.h"
#include "lesson/activity_rules.h"
#include "lesson/markdown.h"
#include "lesson/normalize_answer.h"
#include "lesson/number_reading.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <optional>

namespace corvessa::pkg {

namespace {

// How much of the learner-visible text a warning quotes.
constexpr qsizetype kQuoted = 40;

void reviewFillBlank(const BlockCheck& c) {
    QString text = c.str("text");
    if (text.isEmpty()) text = c.str("prompt");
    static const QRegularExpression blank(QStringLiteral("_{3,}"));
    const qsizetype blanks = unescapeNewlines(text).split(blank).size() - 1;
    if (blanks < 2) return;
    QStringList answers;
    if (const Json* list = c.list("answers"); list && !list->empty())
        for (const auto& a : *list) answers << textOf(a);
    else
        answers << c.str("answer");
    QStringList distinct;
    QSet<QString> seen;
    for (const QString& a : answers) {
        const QString n = normalizeAnswer(a);
        if (!n.isEmpty() && !seen.contains(n)) { seen << n; distinct << a; }
    }
    if (distinct.size() < 2) return;
    c.warning(QStringLiteral("los %1 huecos comparten una sola lista de respuestas (%2): cualquiera se acepta en "
                             "cualquier hueco. Si los huecos esperan respuestas distintas, usa un bloque por hueco.")
                  .arg(blanks)
                  .arg(clipped(distinct.join(QStringLiteral(", ")), kQuoted)));
}

// Decimals a prompt asks for: "con un decimal", "2 decimales", "sin decimales", "número entero".
std::optional<int> decimalsAsked(const QString& prompt) {
    const QString p = normalizeAnswer(prompt);
    static const QRegularExpression none(QStringLiteral("\\bsin decimales\\b|\\bnumero entero\\b|\\bredondea(?:do|da)? al entero\\b"));
    if (none.match(p).hasMatch()) return 0;
    static const QRegularExpression some(QStringLiteral("\\b(\\d|un|una|uno|dos|tres|cuatro)\\s+decimal(?:es)?\\b"));
    const auto m = some.match(p);
    if (!m.hasMatch()) return std::nullopt;
    static const QMap<QString, int> words{{QStringLiteral("un"), 1}, {QStringLiteral("una"), 1}, {QStringLiteral("uno"), 1},
                                          {QStringLiteral("dos"), 2}, {QStringLiteral("tres"), 3}, {QStringLiteral("cuatro"), 4}};
    const QString n = m.captured(1);
    return words.contains(n) ? words.value(n) : n.toInt();
}

// The words of a prompt that ask for a bare number: "Escribe solo el número", "sin signo $",
// "sin puntos de miles", "sin unidades". Empty when it asks for none.
QString bareNumberRequest(const QString& prompt) {
    static const QRegularExpression request(
        QStringLiteral("\\b(?:escribe\\s+)?s[oó]lo\\s+(?:el\\s+)?n[uú]mero\\b"
                       "|\\bs[oó]lo\\s+la\\s+cifra\\b"
                       "|\\bsin\\s+(?:el\\s+|los\\s+)?(?:signos?|s[ií]mbolos?)\\b(?:\\s+(?:de\\s+)?(?:\\$|€|%|pesos|euros|porcentaje))?"
                       "|\\bsin\\s+(?:el\\s+)?[$€%]"
                       "|\\bsin\\s+(?:los\\s+)?puntos?\\b(?:\\s+de\\s+miles?)?"
                       "|\\bsin\\s+(?:las?\\s+)?unidad(?:es)?\\b"
                       "|\\bsin\\s+(?:los\\s+)?(?:separador(?:es)?|espacios)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return request.match(prompt).captured(0);
}

void reviewNumeric(const BlockCheck& c) {
    const QString prompt = c.str("prompt");
    if (const QString asked = bareNumberRequest(prompt); !asked.isEmpty())
        c.warning(QStringLiteral("la consigna pide escribir el número sin unidades, signos o separadores («%1»), pero la "
                                 "respuesta se lee tal como se escribe (con $, %, unidades y puntos de miles): quita esa indicación.")
                      .arg(asked));
    const Json* answer = c.field("answer");
    if (!answer || !answer->is_number()) return;
    const auto decimals = decimalsAsked(prompt);
    if (!decimals) return;
    const double expected = answer->get<double>();
    const Json* tol = c.field("tolerance");
    const double tolerance = tol && tol->is_number() ? tol->get<double>() : 0.0;
    const double scale = std::pow(10.0, *decimals);
    const double rounded = std::round(expected * scale) / scale;
    // The learner's rounded answer, typed with a decimal comma, must pass the activity's own
    // reading and comparison.
    QString typed = QString::number(rounded, 'f', *decimals);
    typed.replace(QLatin1Char('.'), QLatin1Char(','));
    if (activity::numberAccepted(activity::readNumber(typed), expected, tolerance + 1e-9)) return;
    c.warning(QStringLiteral("la consigna pide %1 decimal(es), pero la respuesta %2 con tolerancia %3 rechaza %4, "
                             "que es esa respuesta redondeada como se pide.")
                  .arg(*decimals)
                  .arg(expected)
                  .arg(tolerance)
                  .arg(QString::number(rounded, 'f', *decimals)));
}

bool isNumberWord(const QString& w) {
    static const QRegularExpression number(QStringLiteral("^[$€]?\\d[\\d.,]*%?[.,;:]?$"));
    return number.match(w).hasMatch();
}

// Words that belong to the number next to them: whoever marks the quantity marks them too.
bool isUnitWord(const QString& w) {
    static const QSet<QString> units{QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("%"), QStringLiteral("m²"),
                                     QStringLiteral("m2"), QStringLiteral("m"), QStringLiteral("cm"), QStringLiteral("mm"),
                                     QStringLiteral("l"), QStringLiteral("litros"), QStringLiteral("kg"), QStringLiteral("g"),
                                     QStringLiteral("ml"), QStringLiteral("°c"), QStringLiteral("h"), QStringLiteral("min"),
                                     QStringLiteral("horas"), QStringLiteral("días")};
    QString bare = w.toLower();
    while (!bare.isEmpty() && QStringLiteral(".,;:").contains(bare.back())) bare.chop(1);
    return units.contains(bare);
}

void reviewHighlight(const BlockCheck& c) {
    QString text = c.str("text");
    if (text.isEmpty()) text = c.str("prompt");
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QStringList words = text.split(space, Qt::SkipEmptyParts);
    QSet<int> marked;
    if (const Json* answer = c.list("answer"))
        for (const auto& entry : *answer) {
            const Json* matches = entry.is_object() ? presentField(entry, "matches") : nullptr;
            if (!matches || !matches->is_array()) continue;
            for (const auto& m : *matches)
                if (m.is_number()) {
                    const double d = m.get<double>();
                    if (d >= 0 && d < words.size()) marked << int(d);
                }
        }
    if (marked.isEmpty()) return;
    // A prompt that asks for single words settles which word of a quantity counts.
    static const QRegularExpression singleWords(QStringLiteral("\\buna sola palabra\\b|\\bpalabras sueltas\\b|\\buna palabra por\\b|\\bsolo la cifra\\b"));
    const bool asksSingleWords = singleWords.match(normalizeAnswer(c.str("prompt"))).hasMatch();

    // Phrases the prompt quotes, folded to compare with the words of the text.
    QList<QStringList> quoted;
    static const QRegularExpression quotes(QStringLiteral("[«“\"]([^»”\"]+)[»”\"]"));
    for (auto it = quotes.globalMatch(c.str("prompt")); it.hasNext();) {
        const QStringList phrase = normalizeAnswer(it.next().captured(1)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (phrase.size() > 1) quoted << phrase;
    }
    auto inQuotedPhrase = [&](int at) {
        for (const QStringList& phrase : quoted)
            for (int start = at - int(phrase.size()) + 1; start <= at; ++start) {
                if (start < 0 || start + phrase.size() > words.size()) continue;
                bool same = true;
                for (int k = 0; k < phrase.size() && same; ++k) same = normalizeAnswer(words.at(start + k)) == phrase.at(k);
                if (!same) continue;
                for (int k = 0; k < phrase.size(); ++k)
                    if (!marked.contains(start + k)) return true; // part of the phrase is not expected
            }
        return false;
    };

    QList<int> sorted(marked.begin(), marked.end());
    std::sort(sorted.begin(), sorted.end());
    for (int at : sorted) {
        const QString& w = words.at(at);
        const bool boundUnit = !asksSingleWords && isNumberWord(w) && ((at > 0 && !marked.contains(at - 1) && isUnitWord(words.at(at - 1))) ||
                                                   (at + 1 < words.size() && !marked.contains(at + 1) && isUnitWord(words.at(at + 1))));
        if (boundUnit || inQuotedPhrase(at)) {
            c.warning(QStringLiteral("la marca esperada «%1» (palabra %2) es parte de una frase más larga (%3): quien marque "
                                     "la frase entera quedaría mal. Pide en la consigna marcar una sola palabra, o espera la frase.")
                          .arg(w)
                          .arg(at)
                          .arg(clipped(words.mid(std::max(0, at - 2), 5).join(QLatin1Char(' ')), kQuoted)));
        }
    }
}

} // namespace

void reviewAnswerKeys(const BlockCheck& c) {
    const QString& t = c.ref.type;
    if (t == QLatin1String("fill_blank")) reviewFillBlank(c);
    else if (t == QLatin1String("numeric_answer")) reviewNumeric(c);
    else if (t == QLatin1String("text_highlight")) reviewHighlight(c);
}

} // namespace corvessa::pkg

/*
 * Reduces a typed answer to a canonical string by lower-casing, trimming, folding accents,
 * deleting marks and collapsing white space, in that order.
 */
#include "lesson/normalize_answer.h"

#include <QRegularExpression>

namespace corvessa {

QString normalizeAnswer(const QString& text) {
    // The two tables line up by position, so the accented letter at index k folds to the plain
    // letter at index k. Lower-casing comes first, so only lower-case forms are needed.
    static const QString accented = QStringLiteral("áàäâãéèëêíìïîóòöôõúùüûñç");
    static const QString plain = QStringLiteral("aaaaaeeeeiiiiooooouuuunc");
    static const QRegularExpression marks(QStringLiteral("[.,;:!¡?¿\"'()\\[\\]]"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);

    QString out = text.toLower().trimmed();
    for (QChar& c : out) {
        const qsizetype k = accented.indexOf(c);
        if (k >= 0) c = plain.at(k);
    }
    // Marks go before spaces collapse, so "a , b" becomes "a  b" and then "a b".
    out.remove(marks);
    out.replace(spaces, QStringLiteral(" "));
    return out;
}

} // namespace corvessa

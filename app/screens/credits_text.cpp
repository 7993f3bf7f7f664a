/*
 * Text helpers for the credits screen: they label authors, shorten image titles, count the
 * credited images and order the authors. None of them keeps state.
 */
#include "screens/credits_text.h"

#include <QRegularExpression>
#include <algorithm>

namespace corvessa::credits {

bool isAccountNumber(const QString& author) {
    // The pattern is compiled once; an empty author does not match, since at least one digit is
    // required.
    static const QRegularExpression numeric(QStringLiteral("^\\d+$"));
    return numeric.match(author).hasMatch();
}

QString shownAuthor(const QString& author) {
    return isAccountNumber(author) ? QStringLiteral("Pixabay · ") + author : author;
}

QString imagesText(long long n) { return n == 1 ? QStringLiteral("1 imagen") : QStringLiteral("%1 imágenes").arg(n); }

QString titleOf(const CreditEntry& entry) {
    const QString title = entry.value(QStringLiteral("title")).trimmed();
    // A title that is empty after trimming gives way to the entry's file value.
    if (title.isEmpty()) return entry.value(QStringLiteral("file"));
    QStringList pieces;
    for (const QString& piece : title.split(QLatin1Char(',')))
        if (const QString t = piece.trimmed(); !t.isEmpty()) pieces << t;
    const QChar ellipsis(0x2026);
    // A single piece is kept as written and cut only past 76 characters, e.g. an 80-character
    // title becomes its first 75 characters plus the ellipsis.
    if (pieces.size() <= 1) return title.size() > 76 ? title.left(75) + ellipsis : title;
    // Several pieces are rejoined with ", " after dropping empty ones; more than four pieces, or a
    // title over 72 characters, keeps the first four, e.g. "a, b, c, d, e" gives "a, b, c, d…".
    if (pieces.size() > 4 || title.size() > 72) return pieces.mid(0, 4).join(QStringLiteral(", ")) + ellipsis;
    return pieces.join(QStringLiteral(", "));
}

QString detailLine(const CreditEntry& entry) {
    return entry.value(QStringLiteral("src")) + QStringLiteral(" · ") + entry.value(QStringLiteral("license")) +
           QStringLiteral(" · lección ") + entry.value(QStringLiteral("lesson"));
}

CreditsIndex sortedByAuthor(CreditsIndex index) {
    // The sort is stable, so authors that differ only in case keep their input order.
    std::stable_sort(index.begin(), index.end(),
                     [](const auto& a, const auto& b) { return a.first.toLower() < b.first.toLower(); });
    return index;
}

long long total(const CreditsIndex& index) {
    long long n = 0;
    for (const auto& author : index) n += author.second.size();
    return n;
}

QString firstLine(long long total) {
    if (total > 0) return QStringLiteral("%1 fotografías e ilustraciones, agrupadas por autor.").arg(total);
    return QStringLiteral("Este paquete no tiene imágenes externas con crédito registrado.");
}

QString secondLine(long long total) {
    if (total > 0)
        return QStringLiteral("Licencias de Pixabay y Wikimedia Commons (CC BY, CC BY-SA y dominio público). Toca un "
                              "crédito para abrir la lección donde aparece la imagen.");
    return QStringLiteral("Las ilustraciones de las lecciones vienen incluidas en el propio material del curso.");
}

} // namespace corvessa::credits

#pragma once
// How the credits screen names authors and images and orders the authors. Plain functions.
#include "data/models.h"

#include <QString>

namespace corvessa::credits {

// The whole text is one or more decimal digits: an account number of the photo site.
bool isAccountNumber(const QString& author);
// The author's name as a picture's credit line gives it (creditName): for an account number,
// the site of the author's first entry that names one, then the number.
QString shownAuthor(const QString& author, const QList<CreditEntry>& entries);
// "1 imagen", otherwise the count + " imágenes".
QString imagesText(long long n);
// The displayed title of one image: its subjects, shortened; the file path when it has none.
QString titleOf(const CreditEntry& entry);
// src · license · lección slug
QString detailLine(const CreditEntry& entry);
// The authors sorted by their lower-cased text, in plain character order.
CreditsIndex sortedByAuthor(CreditsIndex index);
// The number of credited images.
long long total(const CreditsIndex& index);
// The licences the entries name, each once, in case-blind alphabetical order.
QStringList licencesOf(const CreditsIndex& index);
// The two lines above the author cards; the second names the licences given.
QString firstLine(long long total);
QString secondLine(long long total, const QStringList& licences);

} // namespace corvessa::credits

#pragma once
// How the credits screen names authors and images and orders the authors. Plain functions.
#include "data/models.h"

#include <QString>

namespace corvessa::credits {

// The whole text is one or more decimal digits: an account number of the photo site.
bool isAccountNumber(const QString& author);
// "Pixabay · " + the author for an account number; the author unchanged otherwise.
QString shownAuthor(const QString& author);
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
// The two lines above the author cards.
QString firstLine(long long total);
QString secondLine(long long total);

} // namespace corvessa::credits

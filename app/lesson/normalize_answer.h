#pragma once
// The canonical form of a typed answer: both the expected answers and what the learner typed go
// through it before they are compared, so case, accents, punctuation and spacing do not matter.
#include <QString>

namespace corvessa {

// Lower case (full Unicode mapping), trimmed, the 24 accented letters of the Spanish keyboard
// folded to their base letter, the marks . , ; : ! ¡ ? ¿ " ' ( ) [ ] deleted and every run of
// white space turned into one space. No second trim: a mark deleted at an end may leave a space,
// which is harmless because both sides of a comparison are normalised alike.
QString normalizeAnswer(const QString& text);

} // namespace corvessa

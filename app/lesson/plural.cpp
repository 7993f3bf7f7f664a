/*
 * conteo puts the decimal count before the word countedWord picks. Only exactly 1 takes the
 * singular; 0 and -1 take the plural.
 */
#include "lesson/plural.h"

namespace corvessa {

QString countedWord(long long n, const QString& singular, const QString& plural) { return n == 1 ? singular : plural; }

QString conteo(long long n, const QString& singular, const QString& plural) {
    return QString::number(n) + QLatin1Char(' ') + countedWord(n, singular, plural);
}

} // namespace corvessa

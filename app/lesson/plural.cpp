#include "lesson/plural.h"

namespace corvessa {

QString palabra(long long n, const QString& singular, const QString& plural) { return n == 1 ? singular : plural; }

QString cuenta(long long n, const QString& singular, const QString& plural) {
    return QString::number(n) + QLatin1Char(' ') + palabra(n, singular, plural);
}

} // namespace corvessa

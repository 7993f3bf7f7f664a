#pragma once
// Counted words in Spanish: the singular form when the count is exactly 1.
#include <QString>

namespace corvessa {

// singular when n is 1, plural otherwise ("actividad" / "actividades").
QString countedWord(long long n, const QString& singular, const QString& plural);
// The count, a space and the word: "1 etapa", "3 etapas", "0 etapas".
QString conteo(long long n, const QString& singular, const QString& plural);

} // namespace corvessa

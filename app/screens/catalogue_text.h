#pragma once
// The texts that the catalogue screens build from counts and records. Plain functions, so they
// are checked without a screen.
#include "data/models.h"

#include <QString>

namespace corvessa::texts {

// Section heading over the area grid: "El área", or "Las " + numeral + " áreas".
QString tituloAreas(long long areaCount);
// "El portal se ordena en … áreas. …", under the Áreas section's title.
QString academiaTexto(long long areaCount);
// Summary pills: the words stay plural whatever the count.
QString pastillaAreas(long long areas, long long routes);
QString pastillaMaterial(long long minutes);
QString pastillaHerramientas(long long tools);
// "lección" for one, "lecciones" otherwise (the count is drawn apart, in bold).
QString palabraLecciones(long long n);
// "<done> de <count> completadas"
QString completadas(long long done, long long count);
// "<n> etapas": the plural stays for one stage.
QString etapas(long long n);
// The Herramientas section's summary sentence.
QString resumenHerramientas(long long total, long long sheets, long long generators);
QString resumenHerramientas(const QList<ToolSpec>& tools);

// Search screen
QString sinResultados(const QString& lastQuery);
QString resultadoCurso(const QString& courseName, long long position);

} // namespace corvessa::texts

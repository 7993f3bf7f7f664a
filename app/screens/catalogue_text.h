#pragma once
// The texts that the catalogue screens build from counts and records. Plain functions, so they
// are checked without a screen.
#include "data/models.h"

#include <QString>

namespace corvessa::texts {

// Section heading over the area grid: "El área", or "Las " + numeral + " áreas".
QString areasHeading(long long areaCount);
// "El portal se ordena en … áreas. …", under the Áreas section's title.
QString areasIntro(long long areaCount);
// Summary pills: the words stay plural whatever the count.
QString areasPill(long long areas, long long routes);
QString materialPill(long long minutes);
QString toolsPill(long long tools);
// "lección" for one, "lecciones" otherwise (the count is drawn apart, in bold).
QString lessonsWord(long long n);
// "<done> de <count> completadas"
QString completedOf(long long done, long long count);
// "<n> etapas": the plural stays for one stage.
QString stageCount(long long n);
// The Herramientas section's summary sentence.
QString toolsSummary(long long total, long long sheets, long long generators);
QString toolsSummary(const QList<ToolSpec>& tools);

// Search screen
QString noResults(const QString& lastQuery);
QString courseResult(const QString& courseName, long long position);

} // namespace corvessa::texts

#pragma once
// The team report as a printable PDF: title, store, date, the table of the CSV export and a bar
// chart of route completion per learner, with "Página N de M" on every page. The text is real text
// in the shipped face, so it can be searched and copied.
#include "data/team_report.h"

#include <QString>

namespace corvessa {

// Writes the PDF to path (replacing a file there only once the new one is complete). On failure
// returns false and, when error is given, says why in Spanish ("sin permiso para escribir …").
// Call it on the GUI thread: it registers the shipped faces it draws with when they are missing.
// About 40 ms for 50 learners.
bool writeTeamReportPdf(const TeamReport& report, const QString& storeName, const QString& path, QString* error);

namespace reportpdf {
// "75 %": whole percent, never 100 % before the whole and never 0 % once something counts.
QString percent(double fraction);
// "17/12/2026" from a stored local date-time; empty when the text is not one.
QString date(const QString& localIso);
} // namespace reportpdf

} // namespace corvessa

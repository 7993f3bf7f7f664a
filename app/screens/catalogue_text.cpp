/*
 * Builds the Spanish display strings of the catalogue screens from counts and records, using the
 * counting and duration helpers of lesson/plural.h. The functions keep no state; the list form of
 * toolsSummary reduces its tools to counts and hands them to the count form.
 */
#include "screens/catalogue_text.h"

#include "app_theme.h"
#include "lesson/plural.h"

#include <QStringList>

namespace corvessa::texts {

QString areasHeading(long long areaCount) {
    // Only a count of exactly one takes the singular; zero and negatives fall to the plural
    // wording.
    if (areaCount == 1) return QStringLiteral("El área");
    return QStringLiteral("Las %1 áreas").arg(numeral(areaCount));
}

QString areasIntro(long long areaCount) {
    if (areaCount == 1)
        return QStringLiteral("El portal se ordena en un área, que agrupa los cursos de una misma rama del saber y "
                              "guarda su propia paleta.");
    return QStringLiteral("El portal se ordena en %1 áreas. Cada una agrupa los cursos de una misma rama del saber y "
                          "guarda su propia paleta.")
        .arg(numeral(areaCount));
}

QString areasPill(long long areas, long long routes) {
    const QString a = conteo(areas, QStringLiteral("área"), QStringLiteral("áreas"));
    // With no routes the pill shows the areas alone, e.g. areas 5 and routes 0 give only the area
    // count.
    if (routes == 0) return a;
    return a + QStringLiteral(" · ") + conteo(routes, QStringLiteral("ruta"), QStringLiteral("rutas"));
}

QString materialPill(long long minutes) { return duracion(minutes) + QStringLiteral(" de material"); }

QString toolsPill(long long tools) {
    return conteo(tools, QStringLiteral("herramienta"), QStringLiteral("herramientas"));
}

QString lessonsWord(long long n) { return countedWord(n, QStringLiteral("lección"), QStringLiteral("lecciones")); }

QString completedOf(long long done, long long count) { return QStringLiteral("%1 de %2 completadas").arg(done).arg(count); }

QString stageCount(long long n) { return conteo(n, QStringLiteral("etapa"), QStringLiteral("etapas")); }

QString toolsSummary(long long total, long long sheets, long long generators) {
    // Each kind is listed only when its count is positive: with total 3, sheets 1 and generators 2
    // the sentence reads "3 herramientas de trabajo: 1 hoja de cálculo y 2 generadores de
    // documentos." and then the fixed closing sentence.
    QStringList parts;
    if (sheets > 0)
        parts << QStringLiteral("%1 %2").arg(sheets).arg(sheets == 1 ? QStringLiteral("hoja de cálculo")
                                                                     : QStringLiteral("hojas de cálculo"));
    if (generators > 0)
        parts << QStringLiteral("%1 %2").arg(generators).arg(generators == 1 ? QStringLiteral("generador de documentos")
                                                                             : QStringLiteral("generadores de documentos"));
    const QString head = total == 1 ? QStringLiteral("Una herramienta") : QStringLiteral("%1 herramientas").arg(total);
    return head + QStringLiteral(" de trabajo: ") + parts.join(QStringLiteral(" y ")) +
           QStringLiteral(". Nada se guarda en el portal: el borrador vive en tu equipo.");
}

QString toolsSummary(const QList<ToolSpec>& tools) {
    long long sheets = 0;
    // Every tool that is not a sheet counts as a generator, so sheets plus generators always
    // equals the list size.
    for (const ToolSpec& t : tools)
        if (t.esHoja()) ++sheets;
    return toolsSummary(tools.size(), sheets, tools.size() - sheets);
}

// The query is inserted as given, between angle quotation marks.
QString noResults(const QString& lastQuery) { return QStringLiteral("Sin resultados para «%1»").arg(lastQuery); }

QString courseResult(const QString& courseName, long long position) {
    return QStringLiteral("%1 · lección %2").arg(courseName).arg(position);
}

} // namespace corvessa::texts

#include "screens/catalogue_text.h"

#include "app_theme.h"
#include "lesson/plural.h"

#include <QStringList>

namespace corvessa::texts {

QString tituloAreas(long long areaCount) {
    if (areaCount == 1) return QStringLiteral("El área");
    return QStringLiteral("Las %1 áreas").arg(numeral(areaCount));
}

QString academiaTexto(long long areaCount) {
    if (areaCount == 1)
        return QStringLiteral("El portal se ordena en un área, que agrupa los cursos de una misma rama del saber y "
                              "guarda su propia paleta.");
    return QStringLiteral("El portal se ordena en %1 áreas. Cada una agrupa los cursos de una misma rama del saber y "
                          "guarda su propia paleta.")
        .arg(numeral(areaCount));
}

QString pastillaAreas(long long areas, long long routes) {
    const QString a = cuenta(areas, QStringLiteral("área"), QStringLiteral("áreas"));
    if (routes == 0) return a;
    return a + QStringLiteral(" · ") + cuenta(routes, QStringLiteral("ruta"), QStringLiteral("rutas"));
}

QString pastillaMaterial(long long minutes) { return duracion(minutes) + QStringLiteral(" de material"); }

QString pastillaHerramientas(long long tools) {
    return cuenta(tools, QStringLiteral("herramienta"), QStringLiteral("herramientas"));
}

QString palabraLecciones(long long n) { return palabra(n, QStringLiteral("lección"), QStringLiteral("lecciones")); }

QString completadas(long long done, long long count) { return QStringLiteral("%1 de %2 completadas").arg(done).arg(count); }

QString etapas(long long n) { return cuenta(n, QStringLiteral("etapa"), QStringLiteral("etapas")); }

QString resumenHerramientas(long long total, long long sheets, long long generators) {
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

QString resumenHerramientas(const QList<ToolSpec>& tools) {
    long long sheets = 0;
    for (const ToolSpec& t : tools)
        if (t.esHoja()) ++sheets;
    return resumenHerramientas(tools.size(), sheets, tools.size() - sheets);
}

QString sinResultados(const QString& lastQuery) { return QStringLiteral("Sin resultados para «%1»").arg(lastQuery); }

QString resultadoCurso(const QString& courseName, long long position) {
    return QStringLiteral("%1 · lección %2").arg(courseName).arg(position);
}

} // namespace corvessa::texts

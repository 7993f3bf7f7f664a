#pragma once
// Everything the home screen's Inicio section shows, read in one job.
#include "data/library.h"

namespace corvessa {

struct ResumenDatos {
    QList<Area> areas;
    QList<LearningRoute> routes;
    QList<ToolSpec> tools;
    std::optional<LessonSummary> next;
    long long lessonCount = 0;
    long long completedCount = 0;
    long long totalMinutes = 0;
};

// Areas, routes, tools, the next upcoming lesson and the lesson, completed and minute totals,
// as the separate Library operations read them, in one round trip to the database thread.
DbTask<ResumenDatos> readHomeSummary(const Library& library);

} // namespace corvessa

#pragma once
// The first item of the lesson column: lesson chip, title, objective panel and tag chips.
#include "app_theme.h"
#include "data/models.h"

#include <optional>

class QWidget;

namespace corvessa {

// "Lección " + position + " · " + the module name, or the course name when there is none.
QString lessonChipText(const Lesson& lesson, const Course& course, const std::optional<QString>& moduleName);

QWidget* buildLessonHeader(const Lesson& lesson, const Course& course, const AreaStyle& style,
                           const std::optional<QString>& moduleName, QWidget* parent);

} // namespace corvessa

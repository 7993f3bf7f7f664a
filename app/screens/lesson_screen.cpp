/*
 * Hosts a single LessonReader with no margins, styled from the course's area; the reader's
 * neighbour buttons open other lessons through openLesson, and its completion callback does
 * nothing.
 */
#include "screens/lesson_screen.h"

#include "app_theme.h"
#include "screens/lesson_reader.h"
#include "screens/screen_links.h"

#include <QVBoxLayout>

namespace corvessa {

LessonScreen::LessonScreen(std::shared_ptr<Library> library, Lesson lesson, Course course,
                           std::optional<QString> moduleName, QWidget* parent)
    : QWidget(parent), m_library(std::move(library)), m_current(std::move(lesson)) {
    setObjectName(QStringLiteral("LessonScreen"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const AreaStyle style = AreaStyle::of(course.area);
    m_reader = new LessonReader(
        m_library, m_current, std::move(course), style, std::move(moduleName),
        [this](std::int64_t id) {
            // An id equal to the current lesson's is ignored, so the same lesson is not pushed
            // again.
            if (id != m_current.id) openLesson(this, m_library, id);
        },
        [] {}, this);
    v->addWidget(m_reader);
}

} // namespace corvessa
